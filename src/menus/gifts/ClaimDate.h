#pragma once

// The once-a-calendar-day rule the daily gifts and the daily bonus share. A claim time is stored
// as DateTime::ToString writes it; "Now" means never claimed.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"

namespace claimdate {

/// The claim time stored under `key` as `text`; nothing for "Now", and nothing (with a log
/// line naming the key) for a text that is no date: both read as never claimed.
std::optional<platform::DateTime> Read(std::string_view key, const std::string& text);

/// The midnight that starts the day after the day of `claim`: the next claim is due from then.
platform::DateTime NextDue(const platform::DateTime& claim);

/// Nothing claimed yet, or `now` is at or past the midnight after the stored claim's day. A
/// clock set back before the claim only moves that moment further away.
bool Due(std::string_view key, const std::string& text, const platform::DateTime& now);

}  // namespace claimdate
