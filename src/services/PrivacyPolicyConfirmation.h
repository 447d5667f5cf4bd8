#pragma once

#include "platform/ComponentBase.h"

/// Marks the menu's privacy-policy confirmation popup; it has no behaviour.
class PrivacyPolicyConfirmation : public Behaviour {
    PL_COMPONENT(PrivacyPolicyConfirmation, Behaviour)
};
