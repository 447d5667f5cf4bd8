/*
 * Checks the enum name tables and the date and clock types by comparing literal inputs with
 * literal results. The enum tests go from value to name and back, and the date tests go through
 * seconds and text. The clock test swaps a process-wide clock pointer, so it has to put the system
 * clock back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Enum.h"

namespace {

PL_ENUM(Sample, NONE = -1, FIRST = 1, SECOND, TENTH = 10, ELEVENTH)

struct Holder {
    PL_NESTED_ENUM(Inner, a, b, c)
};

TEST(EnumTable, NamesFollowDeclaredAndImplicitValues) {
    EXPECT_EQ(platform::EnumName(Sample::NONE), "NONE");
    EXPECT_EQ(platform::EnumName(Sample::SECOND), "SECOND");
    // ELEVENTH has no initializer and counts on from TENTH = 10, and the name table has to follow
    // the same rule.
    EXPECT_EQ(static_cast<int>(Sample::ELEVENTH), 11);
    EXPECT_EQ(platform::EnumName(Sample::ELEVENTH), "ELEVENTH");
    // Zero falls in the gap between NONE = -1 and FIRST = 1, so with no name to give, the number
    // itself comes back as text.
    EXPECT_EQ(platform::EnumName(static_cast<Sample>(0)), "0");
    EXPECT_EQ(platform::EnumParse<Sample>("TENTH"), Sample::TENTH);
    EXPECT_FALSE(platform::EnumParse<Sample>("tenth").has_value());
    EXPECT_EQ(platform::EnumName(Holder::Inner::c), "c");
    EXPECT_EQ(platform::EnumValues<Holder::Inner>().size(), 3u);
}

TEST(DateTime, TextRoundTripsAndRejectsOtherForms) {
    // 2024 is a leap year, so February 29 is accepted here, while the same day in 2023 is refused
    // below.
    platform::DateTime t{2024, 2, 29, 23, 59, 58};
    EXPECT_EQ(t.ToString(), "2024-02-29 23:59:58");
    EXPECT_EQ(platform::DateTime::Parse(t.ToString()), t);
    for (const char* bad : {"", "Now", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01T00:00:00",
                            "2024-01-01 24:00:00", "2024-01-01 00:00:00x", "2024- 1-01 00:00:00",
                            "2024-+1-01 00:00:00", "-024-01-01 00:00:00", "2024-01-01  0:00:00",
                            "2024/01/01 00:00:00", "2024-01-00 00:00:00", "01/02/2024 10:00:00"})
        EXPECT_FALSE(platform::DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTime, ArithmeticCrossesMonthsAndYears) {
    platform::DateTime t{2026, 12, 31, 23, 0, 0};
    EXPECT_EQ(t.AddSeconds(3600).ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(platform::SecondsBetween(t, t.AddSeconds(86400 * 3)), 86400 * 3);
    EXPECT_EQ(platform::DateTime::FromSeconds(0).ToString(), "1970-01-01 00:00:00");
}

TEST(Clock, ManualClockReplacesTheSystemClock) {
    platform::ManualClock manual(platform::DateTime{2030, 5, 6, 7, 8, 9});
    platform::Clock::SetCurrent(&manual);
    EXPECT_EQ(platform::Clock::Current().Now().ToString(), "2030-05-06 07:08:09");
    manual.Advance(60);
    EXPECT_EQ(platform::Clock::Current().Now().minute, 9);
    // Null brings the system clock back. It must happen before `manual` leaves scope, as the
    // current clock is held by pointer.
    platform::Clock::SetCurrent(nullptr);
    EXPECT_GE(platform::Clock::Current().Now().year, 2024);
}

}  // namespace
