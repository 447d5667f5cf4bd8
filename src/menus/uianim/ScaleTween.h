#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Scales its object to `endScale` each time it is enabled.
class ScaleTween : public Behaviour {
    PL_COMPONENT(ScaleTween, Behaviour)
    PL_FIELDS(shouldResetStartScale, startScale, endScale, EaseType, loopType, time)
    PL_METHODS(AdjustScale)

    bool shouldResetStartScale = false;
    Vector3 startScale{1.0f};
    Vector3 endScale{1.0f};
    platform::Ease EaseType = platform::Ease::OutBounce;
    platform::LoopMode loopType = platform::LoopMode::None;
    /// [Limit: >= 0]
    float time = 0;

    /// Replays the scale from `startScale` on unscaled time.
    void AdjustScale();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Request(bool unscaled);
    platform::TweenHandle scale_;
};
