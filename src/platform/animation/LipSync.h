#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace platform {

class AudioSource;

/// Speaks voice lines with mouth animation on a character, one clip at a time: a new line cuts
/// the one playing. A line lasts its clip's length on scaled time, or until stopped when the
/// audio source loops; it is heard through the audio source, which the audio log records.
class LipSync : public Behaviour {
    PL_COMPONENT(LipSync, Behaviour)
    PL_FIELDS(audioSource)

    /// The source the voice is heard through; when not set, the one on this object at the first line.
    Ref<AudioSource> audioSource;

    /// Hands the clip over and plays it from the start.
    void Play(const AudioClip& clip);
    /// Ends the line early.
    void Stop();
    /// The line is still within its clip's length, or the audio source loops it.
    bool isPlaying() const;
    /// The clip last handed over; it stays after the line ends.
    const AudioClip& currentClip() const { return current_; }

private:
    AudioClip current_;
    double startTime_ = 0;
    double length_ = 0;
    bool playing_ = false;
};

}  // namespace platform
