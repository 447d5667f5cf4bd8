/*
 * Chains the prank through timed calls: OnEnable starts it, Apply brings the reaction, and
 * DisableObject queues the inherited DestroyObject.
 */
#include "teaser/props/DefibrillatorAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DefibrillatorAction)

void DefibrillatorAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    Speak(takeAShotNerd, "takeAShotNerd");
    PlayHitSource();
    Invoke("Apply", kReactionDelay);
    IsObjectHit = true;
    // With a body time of 3 s the children go at 3 s and the prop at 5.5 s.
    Invoke("DisableObject", destroyTimeForBodyHit);
}

void DefibrillatorAction::Apply() {
    SpeakRandom(propHitOnBodyDialogue, "defibrillator");
    PlayReaction("Body", kReactionIndex);
}

void DefibrillatorAction::DisableObject() {
    for (std::size_t i = 0; i < 2; ++i)
        if (Transform* child = transform().GetChild(i)) child->gameObject().SetActive(false);
    Invoke("DestroyObject", kEndAfterDisable);
}
