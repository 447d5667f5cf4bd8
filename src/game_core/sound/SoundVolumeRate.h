#pragma once

#include "platform/ComponentBase.h"

/// Sets a source's volume at start and changes it once after a delay.
class SoundVolumeRate : public Behaviour {
    PL_COMPONENT(SoundVolumeRate, Behaviour)
    PL_FIELDS(audioSource, soundLevelAtStart, soundLevelToAlterAfter, timeToAlterSoundLevel)
    PL_METHODS(AssignVolume, ChangeSoundLevel)

    Ref<AudioSource> audioSource;
    float soundLevelAtStart = 1;       // [Limit: 0..1]
    float soundLevelToAlterAfter = 1;  // [Limit: 0..1]
    float timeToAlterSoundLevel = 0;   // seconds

    void Start() override;
    void AssignVolume(float volume);
    void ChangeSoundLevel();
};
