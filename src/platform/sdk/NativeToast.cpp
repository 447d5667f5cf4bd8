/*
 * Records toast texts in a process-wide list and passes each to one optional listener.
 */
#include "platform/sdk/NativeToast.h"

namespace platform::sdk {
namespace {
struct State {
    std::vector<std::string> shown;
    std::function<void(const std::string&)> listener;
};
State& Get() {
    static State s;
    return s;
}
}  // namespace

void NativeToast::ShowShort(const std::string& text) {
    // Stored first, so a listener that reads Shown finds its own text there.
    Get().shown.push_back(text);
    if (Get().listener) Get().listener(text);
}

const std::vector<std::string>& NativeToast::Shown() { return Get().shown; }
// Empties the history only; the listener stays.
void NativeToast::Clear() { Get().shown.clear(); }
void NativeToast::SetListener(std::function<void(const std::string&)> listener) { Get().listener = std::move(listener); }

}  // namespace platform::sdk
