/*
 * Times a voice line itself and hands the sound to an audio source when there is one. Play notes
 * the start on scaled time and the clip's length, and isPlaying compares them when asked, so
 * nothing runs per frame. Without a source, the operations go straight to the audio log.
 */
#include "platform/animation/LipSync.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Register.h"
#include "platform/core/TimeSlack.h"

namespace platform {

PL_REGISTER(LipSync)

void LipSync::Play(const AudioClip& clip) {
    AudioSystem& sound = world().GetOrAddSystem<AudioSystem>();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    current_ = clip;
    startTime_ = world().time();
    length_ = sound.clips().Length(clip.name);
    // An unknown clip has length 0, so its line never counts as playing, even on a looping source.
    playing_ = length_ > 0;
    if (AudioSource* source = audioSource.get()) {
        source->clip = clip;
        source->Play();
    } else {
        sound.Record(AudioOperation::Play, transform().Path(), clip.name, 1, transform().position());
    }
}

void LipSync::Stop() {
    if (!isPlaying()) return;
    playing_ = false;
    if (AudioSource* source = audioSource.get()) {
        source->Stop();
    } else {
        world().GetOrAddSystem<AudioSystem>().Record(AudioOperation::Stop, transform().Path(), current_.name, 1,
                                                     transform().position());
    }
}

bool LipSync::isPlaying() const {
    if (!playing_) return false;
    if (const AudioSource* source = audioSource.get(); source && source->loop) return true;
    return world().time() - startTime_ + kTimeSlack < length_;
}

}  // namespace platform
