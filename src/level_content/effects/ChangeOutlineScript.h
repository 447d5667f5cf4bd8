#pragma once

#include "platform/ComponentBase.h"

/// While animating: its material's outline pulses between 0 and a limit.
class ChangeOutlineScript : public Behaviour {
    PL_COMPONENT(ChangeOutlineScript, Behaviour)
    PL_FIELDS(shouldAnimate, magnitude, speed, limit)

    bool shouldAnimate = false;
    float magnitude = 0;
    float speed = 0;
    /// [Limit: > 0]
    float limit = 0.1f;

    void Update() override;

    /// `t` run back and forth between 0 and `length`.
    static float PingPong(float t, float length);
};
