#pragma once

#include "level_content/reactions/ReactionRecords.h"
#include "platform/ComponentBase.h"

namespace platform {
class Animator;
}

/// Switched on, sends the iced pool's animator the trigger named after `triggerToSet` after `delay`.
class ChangeIcedPoolAnimation : public Behaviour {
    PL_COMPONENT(ChangeIcedPoolAnimation, Behaviour)
    PL_FIELDS(triggerToSet, poolAnimator, delay)
    PL_METHODS(ChangeAnimation)

    PoolAnimationTrigger triggerToSet = PoolAnimationTrigger::ShowCracksInIce;
    Ref<platform::Animator> poolAnimator;
    /// [Limit: >= 0]
    float delay = 0;

    void ChangeAnimation();
    void OnEnable() override;
};
