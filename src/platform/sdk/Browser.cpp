/*
 * Checks addresses against a short list of schemes and a character filter, then records the
 * accepted ones in a process-wide list instead of launching anything. OpenURL is the only way into
 * that list, and a refusal leaves it unchanged.
 */
#include "platform/sdk/Browser.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace platform::sdk {
namespace {
std::vector<std::string>& BrowserOpened() {
    static std::vector<std::string> opened;
    return opened;
}

bool BrowserAddressIsSafe(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};
    const auto scheme = std::find_if(kSchemes.begin(), kSchemes.end(),
                                     [url](std::string_view s) { return url.starts_with(s); });
    if (scheme == kSchemes.end() || url.size() == scheme->size()) return false;
    // Printable ASCII only: no spaces, quotes or control characters ride along into the address.
    return std::all_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so bytes of 0x80 and above compare as large values and fail the upper bound;
        // non-ASCII text must arrive percent-encoded.
        const unsigned char u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`';
    });
}
}  // namespace

bool Browser::OpenURL(std::string_view url) {
    if (url.empty()) {
        Log::Warning("Browser: no address to open");
        return false;
    }
    if (!BrowserAddressIsSafe(url)) {
        std::string shown;
        // At most 200 bytes are shown, with control characters replaced, so a refused address
        // cannot break the log line.
        for (char c : url.substr(0, 200))
            shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        Log::Error("Browser: refused to open '" + shown + "': not a web or store page address");
        return false;
    }
    BrowserOpened().emplace_back(url);
    Log::Info("Open link '" + std::string(url) + "'");
    return true;
}

const std::vector<std::string>& Browser::Opened() { return BrowserOpened(); }

// The id is inserted as it is; one containing a space gives an address that OpenURL refuses.
std::string Browser::StorePage(std::string_view appId) { return "market://details?id=" + std::string(appId); }

void Browser::Reset() { BrowserOpened().clear(); }

}  // namespace platform::sdk
