/*
 * Forwards the listener's static pause and volume calls to the audio system of the current world,
 * so the component itself holds no state and the calls need no instance.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(AudioListener)

namespace {
AudioSystem& Sound() { return World::Current().GetOrAddSystem<AudioSystem>(); }
}  // namespace

bool AudioListener::pause() { return Sound().paused(); }
void AudioListener::SetPause(bool paused) { Sound().SetPaused(paused); }
float AudioListener::volume() { return Sound().volume(); }
void AudioListener::SetVolume(float volume) { Sound().SetVolume(volume); }

}  // namespace platform
