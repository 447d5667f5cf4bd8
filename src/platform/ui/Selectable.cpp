/*
 * Finds the image that shows a control's state, and decides whether the control can be used.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Register.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform {

PL_REGISTER(Selectable)

Image* Selectable::image() const { return targetGraphic ? targetGraphic.get() : GetComponent<Image>(); }

bool Selectable::IsInteractable() const {
    // A cleared flag settles the answer before the canvas groups are asked.
    return interactable && CanvasGroup::GroupsAllow(gameObject(), &CanvasGroup::interactable);
}

}  // namespace platform
