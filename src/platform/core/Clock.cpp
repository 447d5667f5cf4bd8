/*
 * Converts between calendar dates and seconds since 1970-01-01, parses and prints date text, and
 * supplies the current time. The conversions use integer arithmetic on 400-year cycles of 146097
 * days, with years that begin in March so that a leap day comes last. No time zone enters them,
 * while the system clock returns local time. A replacement clock can be installed; otherwise one
 * shared system clock answers.
 */
#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1, where plain division would give 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 holds 584388 days and doe is 135080; their sum is 719468, so the
    // result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing: doe 135080 loses 92 and regains 3, and 134991 / 365
    // gives year 369 of the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

SystemClock& SystemInstance() {
    static SystemClock clock;
    return clock;
}

Clock* g_currentClock = nullptr;

}  // namespace

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rem = seconds % 86400;
    // Division rounds toward zero, so -1 second is corrected to day -1 with 86399 left, which is
    // 1969-12-31 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Exactly "yyyy-MM-dd HH:mm:ss": digits where digits stand, no signs, blanks or other widths.
    static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kForm.size()) return std::nullopt;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
    }
    const auto number = [&](std::size_t at, std::size_t width) {
        int n = 0;
        for (std::size_t i = at; i < at + width; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const DateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    // The month is checked before the day because DaysInMonth uses it as an array index.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

DateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Clock& Clock::Current() { return g_currentClock ? *g_currentClock : SystemInstance(); }

// The clock is not owned: it must outlive its use here or be replaced first, and null brings the
// system clock back.
void Clock::SetCurrent(Clock* clock) { g_currentClock = clock; }

}  // namespace platform
