#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Plays one of its own clips through the sound manager; bound to animation events or buttons.
class SoundUtility : public Behaviour {
    PL_COMPONENT(SoundUtility, Behaviour)
    PL_FIELDS(Sounds)
    PL_METHODS(PlaySoundOneShot)

    std::vector<AudioClip> Sounds;
    void PlaySoundOneShot(int index);
};
