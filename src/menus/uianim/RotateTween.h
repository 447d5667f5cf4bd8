#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Turns its object to `endRotation` each time it is enabled.
class RotateTween : public Behaviour {
    PL_COMPONENT(RotateTween, Behaviour)
    PL_FIELDS(shouldResetStartRotation, startRotation, endRotation, EaseType, loopType, time)

    bool shouldResetStartRotation = false;
    /// Local Euler angles in degrees.
    Vector3 startRotation{0.0f};
    Vector3 endRotation{0.0f};
    platform::Ease EaseType = platform::Ease::OutBounce;
    platform::LoopMode loopType = platform::LoopMode::None;
    /// [Limit: >= 0]
    float time = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle turn_;
};
