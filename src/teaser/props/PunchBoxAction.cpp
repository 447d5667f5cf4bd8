/*
 * Plays the prank in one OnEnable call, leaving just the timed removal for later.
 */
#include "teaser/props/PunchBoxAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PunchBoxAction)

PunchBoxAction::PunchBoxAction() {
    // These three values equal the base class defaults.
    forceToHit = 200;
    destroyTimeForFaceHit = 2;
    destroyTimeForBodyHit = 2;
}

void PunchBoxAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    SpeakRandom(propHitOnBodyDialogue, "punch box");
    PlayReaction("Body", kReactionIndex);
    IsObjectHit = true;
    Invoke("DestroyObject", destroyTimeForFaceHit);
}
