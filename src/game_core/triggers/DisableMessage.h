#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Text;
}

/// Each time it is enabled, hides the object of a message text 2 s later.
class DisableMessage : public Behaviour {
    PL_COMPONENT(DisableMessage, Behaviour)
    PL_FIELDS(ToastMessage)

    Ref<platform::Text> ToastMessage;

    void OnEnable() override;

private:
    Routine HideMessage();
};
