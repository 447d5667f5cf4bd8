#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/SelectableRecords.h"

namespace platform {

class Image;

/// Something the player can press: it has an interactable flag, and the canvas groups above
/// it can lock it too.
class Selectable : public Behaviour {
    PL_COMPONENT(Selectable, Behaviour)
    PL_FIELDS(interactable, targetGraphic, spriteState)

    /// False: presses do nothing.
    bool interactable = true;
    /// The image that shows the state; the image on the same object when not set.
    Ref<Image> targetGraphic;
    SpriteState spriteState;

    /// The image that shows the state, or null.
    Image* image() const;
    /// Its own flag, and every enabled canvas group above it allows interaction.
    bool IsInteractable() const;
    /// Enabled, on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }

protected:
    Selectable() = default;
};

}  // namespace platform
