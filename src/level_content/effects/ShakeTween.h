#pragma once

#include "level_content/effects/EffectRecords.h"
#include "platform/ComponentBase.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

/// Each time it is enabled: shakes its object's position, rotation or scale.
class ShakeTween : public Behaviour {
    PL_COMPONENT(ShakeTween, Behaviour)
    PL_FIELDS(shakeType, time, waitForNextLoop, speed, shakeMagnitude, EaseType, loopType)

    ShakeType shakeType = ShakeType::position;
    /// Seconds of one shake. [Limit: > 0]
    float time = 1;
    /// Seconds before it starts. [Limit: >= 0]
    float waitForNextLoop = 0;
    /// Above 0, the pace of the shake in units (degrees for a rotation) of its amount per
    /// second, which then sets its length in place of `time`. [Limit: >= 0]
    float speed = 0;
    /// The amount per axis (degrees for a rotation).
    Vector3 shakeMagnitude{0.0f};
    platform::Ease EaseType = platform::Ease::OutBounce;
    platform::LoopMode loopType = platform::LoopMode::None;

    void OnEnable() override;
};
