/*
 * Tracks playback by time alone: a play looks up the clip's length, and the clip is over once
 * enough unscaled time has been added. Starting a sound puts the source on the audio system's
 * list, and the system calls Advance each frame until it reports nothing left. One pause flag
 * holds the main clip and the one-shots together. Plays are logged before the clip is looked up,
 * so the log also shows names missing from the clip list.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/TimeSlack.h"

namespace platform {

PL_REGISTER(AudioSource)

AudioSystem& AudioSource::system() {
    // Set before the source can be listed, so a null pointer in OnDisable and OnDestroy means
    // there is no list to leave.
    if (!system_) system_ = &world().GetOrAddSystem<AudioSystem>();
    return *system_;
}

void AudioSource::Record(AudioOperation operation, const std::string& clipName, float recordedVolume) {
    system().Record(operation, transform().Path(), clipName, recordedVolume, transform().position());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + transform().Path());
        return;
    }
    Record(AudioOperation::Play, clip.name, volume);
    // Clearing the pause also releases one-shots that were held by it.
    paused_ = false;
    time_ = 0;
    mainLength_ = system().clips().Length(clip.name);
    mainPlaying_ = mainLength_ > 0;
    if (!clip.empty() && !mainPlaying_) Log::Warning("No audio clip named '" + clip.name + "'");
    KeepAdvancing();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty()) {
        Log::Warning("PlayOneShot was called without a clip on " + transform().Path());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + transform().Path());
        return;
    }
    Record(AudioOperation::PlayOneShot, oneShot.name, volume * volumeScale);
    const double length = system().clips().Length(oneShot.name);
    if (length <= 0) {
        Log::Warning("No audio clip named '" + oneShot.name + "'");
        return;
    }
    oneShots_.push_back(length);
    KeepAdvancing();
}

void AudioSource::Stop() {
    Record(AudioOperation::Stop, clip.name, volume);
    mainPlaying_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    Record(AudioOperation::Pause, clip.name, volume);
    paused_ = true;
}

void AudioSource::UnPause() {
    Record(AudioOperation::UnPause, clip.name, volume);
    paused_ = false;
}

void AudioSource::PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume) {
    World::Current().GetOrAddSystem<AudioSystem>().PlayClipAtPoint(clip, position, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, as the HUD's pause relies on.
    if (mainPlaying_ || !oneShots_.empty()) Stop();
    if (system_) system_->StopAdvancing(*this);
}

void AudioSource::OnDestroy() {
    // The system's list holds raw pointers, so a source must leave it before it goes away.
    if (system_) system_->StopAdvancing(*this);
}

void AudioSource::KeepAdvancing() {
    if (mainPlaying_ || !oneShots_.empty()) system().StartAdvancing(*this);
}

bool AudioSource::Advance(double seconds) {
    if (!paused_) {
        // The sign of pitch is dropped. At pitch 2 a 3 second clip ends after 1.5 seconds; at 0 it
        // does not move.
        const double step = seconds * std::fabs(pitch);
        if (mainPlaying_) {
            time_ += step;
            if (time_ + kTimeSlack >= mainLength_) {
                if (loop) {
                    // Drops all whole passes at once: length 2 and time 5 give 5 - 2 * 2 = 1. A
                    // time just under 4 can count as two passes through the slack and land
                    // slightly below 0, hence the reset.
                    time_ -= mainLength_ * std::floor((time_ + kTimeSlack) / mainLength_);
                    if (time_ < 0) time_ = 0;
                } else {
                    mainPlaying_ = false;
                    time_ = 0;
                }
            }
        }
        for (double& left : oneShots_) left -= step;
        std::erase_if(oneShots_, [](double left) { return left <= kTimeSlack; });
    }
    return mainPlaying_ || !oneShots_.empty();
}

}  // namespace platform
