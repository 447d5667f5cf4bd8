#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/World.h"

namespace platform {

class AudioSource;

/// The world's sound: the clip list, the listener's pause and volume, the audio log, and the
/// playback of every sounding source. Sound runs on unscaled time, as a player hears it:
/// the time scale does not slow it, the listener's pause holds it.
class AudioSystem : public WorldSystem {
public:
    /// Reads the content's clip list; its problems go to the log.
    explicit AudioSystem(World& world);

    /// Advances every sounding source and point sound by the unscaled frame time.
    void Animate(float dt, float unscaledDt) override;

    /// The clips and their lengths.
    const AudioClipLibrary& clips() const { return clips_; }
    /// Adds a clip (tests, tools) and makes its name a known asset of the content.
    void AddClip(const std::string& name, float length);

    /// Every operation on a sound so far.
    AudioLog& log() { return log_; }

    /// While paused no source advances or ends, and sources keep reporting that they play.
    bool paused() const { return paused_; }
    /// A change of the pause is recorded under the source "AudioListener".
    void SetPaused(bool paused);
    /// The global volume. [Limit: 0..1]
    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float volume);

    /// Plays `clip` once at a point of the world, with no source object.
    void PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume);
    /// Sounds started with PlayClipAtPoint that are still playing.
    std::size_t pointSoundCount() const { return pointSounds_.size(); }

    /// Writes one record stamped with the current frame and time.
    void Record(AudioOperation operation, std::string source, std::string clip, float volume, const Vector3& position);

private:
    friend class AudioSource;
    void StartAdvancing(AudioSource& source);
    void StopAdvancing(AudioSource& source);

    World& world_;
    AudioClipLibrary clips_;
    AudioLog log_;
    bool paused_ = false;
    float volume_ = 1;
    std::vector<AudioSource*> sounding_;  // null where a source stopped since the last compaction
    bool soundingDirty_ = false;
    std::vector<double> pointSounds_;     // seconds left of each sound played at a point
};

}  // namespace platform
