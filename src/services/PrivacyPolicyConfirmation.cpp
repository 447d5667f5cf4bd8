/*
 * Makes the popup's marker type known to the engine.
 */
#include "services/PrivacyPolicyConfirmation.h"

#include "platform/core/Register.h"

PL_REGISTER(PrivacyPolicyConfirmation)
