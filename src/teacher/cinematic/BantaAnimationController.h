#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Animator;
}

/// Drives the secondary character's animator.
class BantaAnimationController : public Behaviour {
    PL_COMPONENT(BantaAnimationController, Behaviour)
    PL_FIELDS(animator)

    Ref<platform::Animator> animator;

    /// Sets the playback speed and the integer "BantaState".
    void ChangeAnimationState(int newState, float animationSpeed);
};
