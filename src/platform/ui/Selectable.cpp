#include "platform/ui/Selectable.h"

#include "platform/core/Register.h"
#include "platform/ui/Canvas.h"

namespace platform {

PL_REGISTER(Selectable)
PL_REGISTER(Button)
PL_REGISTER(Toggle)

Image* Selectable::image() const { return targetGraphic ? targetGraphic.get() : GetComponent<Image>(); }

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllow(gameObject(), &CanvasGroup::interactable);
}

void Button::Click() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) { onPointerDown.Invoke(); }
void Button::OnPointerUp(const PointerEventData&) { onPointerUp.Invoke(); }
void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Click() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace platform
