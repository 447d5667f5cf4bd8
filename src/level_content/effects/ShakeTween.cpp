#include "level_content/effects/ShakeTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(ShakeTween)

void ShakeTween::OnEnable() {
    using platform::Tween;
    platform::TweenHandle shake;
    switch (shakeType) {
        case ShakeType::position: shake = Tween::ShakePosition(transform(), shakeMagnitude, time); break;
        case ShakeType::rotation: shake = Tween::ShakeRotation(transform(), shakeMagnitude, time); break;
        case ShakeType::scale: shake = Tween::ShakeScale(transform(), shakeMagnitude, time); break;
        default: return;
    }
    shake.SetEase(EaseType).SetDelay(waitForNextLoop).SetLoops(loopType);
}
