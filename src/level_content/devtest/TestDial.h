#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Animator;
}

/// Scrubs the animator state "Dial" round and round, forward or backward.
class TestDial : public Behaviour {
    PL_COMPONENT(TestDial, Behaviour)
    PL_FIELDS(speed, direction, anim, time)

    float speed = 1;
    /// 1 forward, -1 backward.
    float direction = 1;
    Ref<platform::Animator> anim;
    /// Normalised time of the state, 0 to 1.
    float time = 0;

    void Update() override;
};
