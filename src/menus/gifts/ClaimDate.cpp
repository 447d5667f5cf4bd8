/*
 * Decides whether a once-a-day claim is open again: Due parses the stored text with Read and
 * compares the time now with the midnight from NextDue.
 */
#include "menus/gifts/ClaimDate.h"

#include "platform/core/Log.h"

namespace claimdate {

std::optional<platform::DateTime> Read(std::string_view key, const std::string& text) {
    if (text == "Now") return std::nullopt;
    std::optional<platform::DateTime> claim = platform::DateTime::Parse(text);
    if (!claim)
        platform::Log::Warning("\"" + std::string(key) + "\" holds \"" + text +
                               "\", which is no date: it reads as \"Now\" (never claimed)");
    return claim;
}

// Date() drops the time of day, so a claim at 23:50 is due again ten minutes later, not after 24
// hours.
platform::DateTime NextDue(const platform::DateTime& claim) { return claim.Date().AddSeconds(86400); }

bool Due(std::string_view key, const std::string& text, const platform::DateTime& now) {
    const std::optional<platform::DateTime> claim = Read(key, text);
    return !claim || now >= NextDue(*claim);
}

}  // namespace claimdate
