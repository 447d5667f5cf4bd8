#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

/// The platform's browser and store app. The headless engine has neither: an address it would
/// open is checked, kept for tests and the timeline, and written to the log. Nothing is ever
/// handed to a shell or another program.
class Browser {
public:
    /// Opens `url` when it is a web page ("http://", "https://") or a store page ("market://")
    /// of printable characters without spaces; anything else is refused with an error in the
    /// log. Returns whether the address was opened.
    static bool OpenURL(std::string_view url);
    /// The addresses opened so far, oldest first.
    static const std::vector<std::string>& Opened();
    /// The store page of the application `appId`.
    static std::string StorePage(std::string_view appId);
    /// Nothing opened.
    static void Reset();
};

}  // namespace platform::sdk
