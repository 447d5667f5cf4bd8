/*
 * Spends, speaks, reacts and sounds in a single OnEnable call, then waits for the timed
 * DestroyObject.
 */
#include "teaser/props/RatsAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(RatsAction)

void RatsAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    SpeakRandom(propHitOnBodyDialogue, "rats");
    PlayReaction("Body", kReactionIndex);
    PlayHitSource();
    IsObjectHit = true;
    Invoke("DestroyObject", destroyTimeForFaceHit);
}
