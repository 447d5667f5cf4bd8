#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::sdk {

/// The phone's own short toast. Headless, it keeps what was shown for tests and the timeline.
class NativeToast {
public:
    static void ShowShort(const std::string& text);
    static const std::vector<std::string>& Shown();
    static void Clear();
    /// Called with each text shown; one listener, replaced by the next.
    static void SetListener(std::function<void(const std::string&)> listener);
};

}  // namespace platform::sdk
