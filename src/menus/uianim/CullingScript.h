#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Button;
}  // namespace platform

/// Holds a parent and two buttons; its toggle does nothing.
class CullingScript : public Behaviour {
    PL_COMPONENT(CullingScript, Behaviour)
    PL_FIELDS(parentObject, staticButton, toggleButton)
    PL_METHODS(ToggleObject)

    Ref<GameObject> parentObject;
    Ref<platform::Button> staticButton;
    Ref<platform::Button> toggleButton;

    void ToggleObject() {}
};
