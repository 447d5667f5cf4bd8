/*
 * Stops scaled time when the popup is enabled and restores it when the player declines.
 */
#include "teaser/TeaserModeConfirmationExit.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TeaserModeConfirmationExit)

void TeaserModeConfirmationExit::OnEnable() { Time::SetTimeScale(0); }

void TeaserModeConfirmationExit::NoPressed() {
    Time::SetTimeScale(1);
    gameObject().SetActive(false);
}
