/*
 * Looks up the requested kind in the clip table and either plays it once or loads it into the
 * source as a looping clip.
 */
#include "player/pupil/PlayerSoundsHaandler.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(PlayerSoundsHaandler)

void PlayerSoundsHaandler::Start() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void PlayerSoundsHaandler::PlaySound(SoundType type) {
    AudioSource* source = audioSource.get();
    if (source && !source->clip.empty()) source->clip = {};
    currentSound = type;
    if (!source) return;
    // The search does not stop at the first match: several one-shot entries of a kind are each
    // played, and of several looping ones the last stays as the clip.
    for (const AudioClipType& entry : playerAudioClips) {
        if (entry._clipType != type) continue;
        if (entry._audioPlayType == AudioPlayType::PLAY_ONE_SHOT) {
            source->loop = false;
            if (!entry._audioClip.empty()) source->PlayOneShot(entry._audioClip);
        } else {
            source->clip = entry._audioClip;
            source->loop = true;
        }
    }
}

void PlayerSoundsHaandler::Toggle_Sprint_Audio(bool b) {
    if (sprintAudioObject && sprintAudioObject->activeSelf() != b) sprintAudioObject->SetActive(b);
}

}  // namespace Pranklore_5
