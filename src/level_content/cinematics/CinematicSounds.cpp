/*
 * Plays the assigned source when called, and does nothing without one.
 */
#include "level_content/cinematics/CinematicSounds.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"

PL_REGISTER(CinematicSounds)

void CinematicSounds::WorkingSound() {
    if (workingAudio) workingAudio->Play();
}
