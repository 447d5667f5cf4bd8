#include "level_content/effects/ShakeTween.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(ShakeTween)

void ShakeTween::OnEnable() {
    using platform::Tween;
    platform::TweenHandle shake;
    // A speed, when given, paces the shake; the tween then reads the seconds as that speed.
    const bool paced = speed > 0;
    const float seconds = paced ? speed : time;
    switch (shakeType) {
        case ShakeType::position: shake = Tween::ShakePosition(transform(), shakeMagnitude, seconds); break;
        case ShakeType::rotation: shake = Tween::ShakeRotation(transform(), shakeMagnitude, seconds); break;
        case ShakeType::scale: shake = Tween::ShakeScale(transform(), shakeMagnitude, seconds); break;
        default: return;
    }
    shake.SetSpeedBased(paced).SetEase(EaseType).SetDelay(waitForNextLoop).SetLoops(loopType);
}
