/*
 * Plays a random piece on the prop's own source and schedules the source's switch-off.
 */
#include "player/props/PianoPlay.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(PianoPlay)

void PianoPlay::OnInteraction() {
    AudioSource* source = _audioSource.get();
    if (!source) return;
    // With no pieces, the source keeps the clip it has.
    if (const AudioClip* piece = animated_props::PickClip(PianoSounds)) source->clip = *piece;
    // The timed cut of an earlier piece leaves the source disabled, so it must be enabled before
    // Play.
    source->SetEnabled(true);
    if (audioType == AudioPlayType::LOOP_SOUND) {
        source->loop = true;
        // Called by name: a rename must change these strings and PL_METHODS too.
        Invoke("DisableSoundRangeCollider", LoopDisableSoundRange);
    } else {
        Invoke("DisableSoundRangeCollider", TimeToDisableSoundRange);
    }
    source->Play();
    animated_props::EnableCollider(*this, isIterative);
}

void PianoPlay::DisableSoundRangeCollider() {
    if (_audioSource) _audioSource->SetEnabled(false);
}

}  // namespace Pranklore_5
