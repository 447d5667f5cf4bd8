#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Animator;
}

/// Steps a story animation forward or back by its animator triggers.
class AnimationController : public Behaviour {
    PL_COMPONENT(AnimationController, Behaviour)
    PL_FIELDS(animator)
    PL_METHODS(PlayNextIteration, PlayPreviousIteration)

    Ref<platform::Animator> animator;

    /// The trigger "Next".
    void PlayNextIteration();
    /// The trigger "Previous".
    void PlayPreviousIteration();
};
