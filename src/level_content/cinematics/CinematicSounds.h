#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class AudioSource;
}

/// A sound a cinematic model's clip plays by animation event.
class CinematicSounds : public Behaviour {
    PL_COMPONENT(CinematicSounds, Behaviour)
    PL_FIELDS(workingAudio)
    PL_METHODS(WorkingSound)

    Ref<platform::AudioSource> workingAudio;

    void WorkingSound();
};
