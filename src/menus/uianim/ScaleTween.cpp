/*
 * Runs one scale tween at a time toward the end scale, through a single shared handle. Enabling
 * plays it on scaled time, while a direct replay uses unscaled time.
 */
#include "menus/uianim/ScaleTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(ScaleTween)

void ScaleTween::Request(bool unscaled) {
    // Ends the previous tween first, including one paused by OnDisable, so that two tweens never
    // drive the same scale.
    scale_.Kill();
    scale_ = platform::Tween::ScaleTo(transform(), endScale, time)
                 .SetEase(EaseType)
                 .SetLoops(loopType)
                 .SetIgnoreTimeScale(unscaled);
}

void ScaleTween::OnEnable() {
    if (shouldResetStartScale) transform().SetLocalScale(startScale);
    Request(false);
}

void ScaleTween::AdjustScale() {
    transform().SetLocalScale(startScale);
    Request(true);
}

void ScaleTween::OnDisable() { scale_.Pause(); }
