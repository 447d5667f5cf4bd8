#pragma once

#include "platform/ComponentBase.h"

/// Her arrival schedules a step 4 s later that changes nothing.
class ChangeAnimation : public Behaviour {
    PL_COMPONENT(ChangeAnimation, Behaviour)
    PL_METHODS(AnimationChange)

    void AnimationChange() {}
    void OnTriggerEnter(platform::Collider& other) override;
};
