#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

/// Switched on: the saw cuts along a tween to `to` and is switched off 2 s later.
class SawImplementation : public Behaviour {
    PL_COMPONENT(SawImplementation, Behaviour)
    PL_FIELDS(from, to, duration, delay, Looptype, easing)
    PL_METHODS(StartCutting, DisableObject)

    /// Authored; not used.
    Vector3 from{0.0f};
    /// The local position the saw moves to.
    Vector3 to{0.0f};
    /// [Limit: > 0]
    float duration = 1;
    /// Seconds before the tween starts. [Limit: >= 0]
    float delay = 0;
    platform::LoopMode Looptype = platform::LoopMode::Restart;
    platform::Ease easing = platform::Ease::Linear;

    void StartCutting();
    void DisableObject();
    void OnEnable() override;
};
