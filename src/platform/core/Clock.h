#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A local calendar date and time, to the second.
struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    /// Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone is applied).
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);

    DateTime AddSeconds(std::int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    DateTime Date() const { return DateTime{year, month, day, 0, 0, 0}; }

    /// "yyyy-MM-dd HH:mm:ss", the form every stored date-time uses.
    std::string ToString() const;
    /// Parses what ToString writes; nothing else.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime& other) const = default;
};

/// Seconds from `from` to `to` (negative when `to` is earlier).
inline std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    return to.ToSeconds() - from.ToSeconds();
}

/// The wall clock. Replaceable so tests and recorded runs control the date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;

    /// The clock in use; the system clock unless one was installed.
    static Clock& Current();
    /// Installs `clock` (not owned) or, with nullptr, the system clock again.
    static void SetCurrent(Clock* clock);
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

/// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now = DateTime{2026, 1, 1, 12, 0, 0}) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(std::int64_t seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace platform
