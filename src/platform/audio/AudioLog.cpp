/*
 * Keeps a world's sound operations in order, passes them on to listeners and formats them as text.
 * Add stores a record before telling anyone, so a listener that reads the log already finds it
 * there. Listeners run inside the call to Add.
 */
#include "platform/audio/AudioLog.h"

#include <algorithm>
#include <cstdio>

namespace platform {

std::string AudioRecord::ToString() const {
    // Only the numbers go through the fixed buffer, so a long path or clip name is not cut.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "frame %d t=%.3f ", frame, time);
    std::string out = numbers;
    out += EnumName(operation);
    out += " " + source;
    if (!clip.empty()) out += " clip=" + clip;
    std::snprintf(numbers, sizeof numbers, " volume=%g", static_cast<double>(volume));
    return out + numbers;
}

void AudioLog::Add(AudioRecord record) {
    if (listeners_.empty()) {
        records_.push_back(std::move(record));
        return;
    }
    records_.push_back(record);
    // A listener may add records, or add and remove listeners.
    auto listeners = listeners_;
    // Walking the copy, a listener removed by an earlier one still gets this record, and one just
    // added waits for the next.
    for (const auto& [id, listener] : listeners) listener(record);
}

std::size_t AudioLog::Count(AudioOperation operation, std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const AudioRecord& r) {
        return r.operation == operation && r.clip == clip;
    }));
}

int AudioLog::AddListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void AudioLog::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
