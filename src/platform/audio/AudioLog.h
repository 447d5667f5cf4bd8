#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Math.h"

namespace platform {

/// What was done to a sound.
PL_ENUM(AudioOperation, Play, PlayOneShot, Stop, Pause, UnPause)

/// One operation on a sound, as tests and the runner's timeline read it.
struct AudioRecord {
    int frame = 0;
    double time = 0;          // unscaled seconds since the world started
    AudioOperation operation = AudioOperation::Play;
    std::string source;       // path of the source's object; "AudioListener" for the global pause
    std::string clip;         // empty when none is involved
    float volume = 0;         // the source's volume, times the one-shot's scale
    Vector3 position{0, 0, 0};  // where the sound is in the world

    /// "frame 12 t=0.200 Play SoundManager/efx clip=Scream volume=1"
    std::string ToString() const;
};

/// Every play, one-shot, stop, pause and unpause of one world, in order.
class AudioLog {
public:
    using Listener = std::function<void(const AudioRecord&)>;

    /// Appends a record and tells the listeners.
    void Add(AudioRecord record);
    /// The records, oldest first.
    const std::vector<AudioRecord>& records() const { return records_; }
    /// Forgets the records; listeners stay.
    void Clear() { records_.clear(); }
    /// How many records have this operation and clip.
    std::size_t Count(AudioOperation operation, std::string_view clip) const;

    /// Called with each new record; returns an id for RemoveListener.
    int AddListener(Listener listener);
    /// Stops telling the listener added under `id`.
    void RemoveListener(int id);

private:
    std::vector<AudioRecord> records_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace platform
