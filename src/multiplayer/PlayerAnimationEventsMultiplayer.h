#pragma once

#include "platform/ComponentBase.h"

/// Receives the avatar's walking animation events; the match's avatars make no footstep sound
/// and spend no energy.
class PlayerAnimationEventsMultiplayer : public Behaviour {
    PL_COMPONENT(PlayerAnimationEventsMultiplayer, Behaviour)
    PL_METHODS(FootStepsSound, ConsumeWalkingEnergy)

    void FootStepsSound() {}
    void ConsumeWalkingEnergy() {}
};
