/*
 * Checks the static LocalNotifications list: Schedule gives a request an id and a due time
 * reckoned from the current clock, Pending shows what waits, and CancelAll empties it. A manual
 * clock makes the due times exact. As list, listener, clock and log are all static, the fixture
 * sets them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/sdk/LocalNotifications.h"

namespace {

using platform::DateTime;
using platform::sdk::LocalNotifications;
using platform::sdk::NotificationIcon;
using platform::sdk::NotificationRequest;
using platform::sdk::ScheduledNotification;

class NotificationScheduler : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::SetCurrent(&clock);
        LocalNotifications::Reset();
        platform::Log::Clear();
    }
    void TearDown() override {
        // The listener goes first: it may hold references to locals of the test body, which are
        // gone by now.
        LocalNotifications::SetListener(nullptr);
        LocalNotifications::Reset();
        // The clock is a member of the fixture, so the static pointer to it must not outlive the
        // test.
        platform::Clock::SetCurrent(nullptr);
    }
    static NotificationRequest Request(std::string title) {
        NotificationRequest r;
        r.title = std::move(title);
        // Reads r.title, since the parameter has just been moved from.
        r.text = "text of " + r.title;
        r.smallIcon = NotificationIcon::Heart;
        return r;
    }
    // One hour before the end of February in a year that is not a leap year, so 3600 seconds reach
    // 1 March 00:00.
    platform::ManualClock clock{DateTime{2026, 2, 28, 23, 0, 0}};
};

TEST_F(NotificationScheduler, KeepsEachRequestWithItsDueLocalTimeInTheOrderAsked) {
    EXPECT_EQ(LocalNotifications::Schedule(3600, Request("first")), 1);
    clock.Advance(60);
    // Asked at 23:01, so two days lead to 2 March 23:01.
    EXPECT_EQ(LocalNotifications::Schedule(2 * 86400, Request("second")), 2);

    const std::vector<ScheduledNotification>& pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].request.title, "first");
    EXPECT_EQ(pending[0].request.text, "text of first");
    EXPECT_EQ(pending[0].request.smallIcon, NotificationIcon::Heart);
    EXPECT_EQ(pending[0].request.largeIcon, "app_icon");
    EXPECT_EQ(pending[0].delaySeconds, 3600);
    EXPECT_EQ(pending[0].due, (DateTime{2026, 3, 1, 0, 0, 0})) << "over the month's end";
    EXPECT_EQ(pending[1].due, (DateTime{2026, 3, 2, 23, 1, 0})) << "timed from its own request";
}

TEST_F(NotificationScheduler, RefusesADelayThatIsNotAheadAndSaysSo) {
    for (std::int64_t delay : {0LL, -5LL}) {
        EXPECT_EQ(LocalNotifications::Schedule(delay, Request("now")), 0) << delay;
    }
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    ASSERT_FALSE(platform::Log::Lines().empty());
    EXPECT_EQ(platform::Log::Lines().back().level, platform::LogLevel::Error);
    EXPECT_EQ(LocalNotifications::Schedule(1, Request("soon")), 1) << "a refused request takes no id";
}

TEST_F(NotificationScheduler, CancelAllEmptiesTheListAndIdsAreNotReused) {
    LocalNotifications::Schedule(10, Request("a"));
    LocalNotifications::Schedule(20, Request("b"));
    std::vector<std::string> heard;
    // The listener gets a null pointer for a cancellation, and only one however many notifications
    // were pending.
    LocalNotifications::SetListener([&](const ScheduledNotification* n) { heard.push_back(n ? n->request.title : "cancel"); });
    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_EQ(LocalNotifications::CancelledCount(), 2u);
    // Ids 1 and 2 were used before the cancellation, so counting goes on at 3.
    EXPECT_EQ(LocalNotifications::Schedule(30, Request("c")), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "c"}));
}

}  // namespace
