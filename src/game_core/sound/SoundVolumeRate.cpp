/*
 * Sets the source's volume in Start and queues one delayed call, by method name, that applies the
 * second volume; without a source, both do nothing.
 */
#include "game_core/sound/SoundVolumeRate.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SoundVolumeRate)

void SoundVolumeRate::Start() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    AssignVolume(soundLevelAtStart);
    Invoke("ChangeSoundLevel", timeToAlterSoundLevel);
}

void SoundVolumeRate::AssignVolume(float volume) {
    if (audioSource) audioSource->volume = volume;
}

void SoundVolumeRate::ChangeSoundLevel() { AssignVolume(soundLevelToAlterAfter); }
