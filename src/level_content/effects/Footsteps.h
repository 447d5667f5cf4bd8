#pragma once

#include "platform/ComponentBase.h"

/// Footstep sounds played by the walk clip's events.
class Footsteps : public Behaviour {
    PL_COMPONENT(Footsteps, Behaviour)
    PL_FIELDS(footstep1, footstep2)
    PL_METHODS(playFootStepSound, FootStep02)

    Ref<AudioSource> footstep1, footstep2;

    void playFootStepSound();
    void FootStep02();
};
