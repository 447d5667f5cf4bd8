#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Behaviour.h"

namespace platform {

class AudioSystem;

/// Plays clips on its object: one main clip (looping or not) and any number of one-shots over it.
/// Every Play, PlayOneShot, Stop, Pause and UnPause goes to the audio log.
class AudioSource : public Behaviour {
    PL_COMPONENT(AudioSource, Behaviour)
    PL_FIELDS(clip, volume, pitch, loop, playOnAwake, mute)

    /// The main clip, played by Play.
    AudioClip clip;
    /// [Limit: 0..1]
    float volume = 1;
    /// Playback rate: a clip lasts its length divided by |pitch|. [Limit: -3..3]
    float pitch = 1;
    /// The main clip starts again at its end until stopped.
    bool loop = false;
    /// Play the main clip each time the source is enabled.
    bool playOnAwake = true;
    /// Silent, but still playing and advancing.
    bool mute = false;

    /// Plays the main clip from the start, cutting what it played (one-shots go on).
    /// A disabled source or one on an inactive object plays nothing.
    void Play();
    /// Plays `oneShot` once over whatever the source plays, without stopping it.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    /// Stops everything the source plays.
    void Stop();
    /// Holds everything the source plays; UnPause goes on from there.
    void Pause();
    /// Goes on from where Pause held the source.
    void UnPause();

    /// Something plays and the source is not paused. True for the clip's length divided by
    /// |pitch|, or until stopped when looping; the listener's pause holds it true.
    bool isPlaying() const { return (mainPlaying_ || !oneShots_.empty()) && !paused_; }
    /// Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }

    /// Plays `clip` once at a point of the world, with no source.
    static void PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1);

    /// Plays the main clip when `playOnAwake` is set.
    void OnEnable() override;
    /// A disabled source falls silent.
    void OnDisable() override;
    /// Leaves the system's list of sounding sources.
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem& system();
    void Record(AudioOperation operation, const std::string& clipName, float recordedVolume);
    /// Moves playback on by `seconds` of unscaled time; false once nothing is left to play.
    bool Advance(double seconds);
    void KeepAdvancing();

    bool mainPlaying_ = false;
    bool paused_ = false;
    double time_ = 0;
    double mainLength_ = 0;
    std::vector<double> oneShots_;  // clip seconds left of each one-shot
    int slot_ = -1;                 // index in the system's list of sounding sources
    AudioSystem* system_ = nullptr;
};

}  // namespace platform
