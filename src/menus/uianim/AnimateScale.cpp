/*
 * Restarts a half-second bouncing scale on each enable, dropping the earlier tween first so that
 * two never drive the scale together.
 */
#include "menus/uianim/AnimateScale.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(AnimateScale)

void AnimateScale::OnEnable() {
    pop_.Kill();
    transform().SetLocalScale(StartScale);
    pop_ = platform::Tween::ScaleTo(transform(), ScaleToAnimate, 0.5f).SetEase(platform::Ease::OutBounce);
}

void AnimateScale::OnDisable() { pop_.Pause(); }
