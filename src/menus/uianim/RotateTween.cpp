/*
 * Each enable replaces the held turn with a new tween to endRotation, starting from the current
 * rotation unless shouldResetStartRotation is set; disabling pauses it.
 */
#include "menus/uianim/RotateTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(RotateTween)

void RotateTween::OnEnable() {
    turn_.Kill();
    if (shouldResetStartRotation) transform().SetLocalEulerAngles(startRotation);
    turn_ = platform::Tween::LocalRotateTo(transform(), endRotation, time).SetEase(EaseType).SetLoops(loopType);
}

void RotateTween::OnDisable() { turn_.Pause(); }
