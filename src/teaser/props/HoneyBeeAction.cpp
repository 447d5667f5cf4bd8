/*
 * Plays the prank in stages: OnEnable speaks and sets the timers, OpenBox brings the reaction, and
 * the coroutine it starts turns the parts. The removal timer runs separately from the start.
 */
#include "teaser/props/HoneyBeeAction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(HoneyBeeAction)

void HoneyBeeAction::OnEnable() {
    BeginPrank(kHoldOff, kStockIndex);
    if (propHitOnFaceDialogue.empty()) platform::Log::Warning("HoneyBeeAction: no face line");
    else Speak(propHitOnFaceDialogue.front(), "face line");
    Invoke("OpenBox", kOpenDelay);
    IsObjectHit = true;
    // With a face time of 5 s, the parts turn from 3.5 s to 4 s and stay open for the last second.
    Invoke("DestroyObject", destroyTimeForFaceHit);
}

void HoneyBeeAction::OpenBox() {
    SpeakRandom(propHitOnBodyDialogue, "honey bee");
    PlayReaction("Body", kReactionIndex);
    StartCoroutine(OpenPartsAfter(kPartsDelay));
}

Routine HoneyBeeAction::OpenPartsAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    PlayHitSource();
    if (RightHand) platform::Tween::LocalRotateTo(RightHand->transform(), rightHandAngle, kPartSeconds);
    if (LeftHand) platform::Tween::LocalRotateTo(LeftHand->transform(), leftHandAngle, kPartSeconds);
}
