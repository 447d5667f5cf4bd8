// The week's reminders scheduled when the game goes to the background and cancelled when it
// comes back, read from the phone's scheduler on this machine.
#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "platform/Engine.h"
#include "platform/core/World.h"
#include "platform/sdk/LocalNotifications.h"
#include "services/LocalNotificationManager.h"
#include "support/TestWorld.h"

namespace {

using platform::DateTime;
using platform::sdk::LocalNotifications;
using platform::sdk::ScheduledNotification;

// Must stay above the table of cases: namespace-scope objects in one source file are initialised
// in order of definition, and the table's strings are built from this one.
const std::string kDaily = "Collect your daily reward!";

// Holds a small world with one manager in it. Leaving and returning are simulated by sending the
// pause message, and the results are read from the scheduler's static list, so what one leave has
// scheduled stays visible until a return cancels it.
class Reminders : public GameCoreFixture {
protected:
    // The frame after adding the component lets the manager start before a test sends it a pause.
    void SetUp() override {
        GameCoreFixture::SetUp();
        manager = tw->CreateGameObject("Notifications")->AddComponent<LocalNotificationManager>();
        tw.Frame();
    }
    // The clock is set before the pause, because the manager works out its delays from the time at
    // which the pause reaches it.
    void LeaveAt(DateTime when) {
        clock_.Set(when);
        tw->SendApplicationPause(true);
    }
    // Turns each reminder into one string such as "2026-05-17 09:00:00 Daily Reward: ..." and
    // keeps the scheduler's order, so a comparison checks times, titles, texts and order at once,
    // and a failure prints readably.
    static std::vector<std::string> Lines(const std::vector<ScheduledNotification>& pending) {
        std::vector<std::string> out;
        for (const auto& n : pending) out.push_back(n.due.ToString() + " " + n.request.title + ": " + n.request.text);
        return out;
    }
    testing_support::TestWorld tw;
    LocalNotificationManager* manager = nullptr;
};

// One moment of leaving with the full list expected for it. The name appears in the trace of a
// failure.
struct LeavingCase {
    const char* name;
    DateTime leftAt;
    std::vector<std::string> expected;
};

/// The full set for each moment of leaving: the daily gift at 09:00 (today's only while it is
/// still ahead, never tomorrow's), then the teasing texts at the time of day the game was left.
const LeavingCase kLeavingCases[] = {
    {"OneMinuteBeforeNine",
     {2026, 5, 17, 8, 59, 0},
     {"2026-05-17 09:00:00 Daily Reward: " + kDaily, "2026-05-19 09:00:00 Daily Reward: " + kDaily,
      "2026-05-20 09:00:00 Daily Reward: " + kDaily, "2026-05-21 09:00:00 Daily Reward: " + kDaily,
      "2026-05-22 09:00:00 Daily Reward: " + kDaily, "2026-05-23 09:00:00 Daily Reward: " + kDaily,
      "2026-05-24 09:00:00 Daily Reward: " + kDaily, "2026-05-18 08:59:00 Pranklore 3D: Its time to tease Vexa.!",
      "2026-05-19 08:59:00 Pranklore 3D: Are You scared of Vexa ?",
      "2026-05-20 08:59:00 Pranklore 3D: Vexa is cranky right now. Check her!",
      "2026-05-21 08:59:00 Pranklore 3D: Its time to tease Vexa.!",
      "2026-05-22 08:59:00 Pranklore 3D: Are You scared of Vexa ?",
      "2026-05-23 08:59:00 Pranklore 3D: Vexa is cranky right now. Check her!",
      "2026-05-24 08:59:00 Pranklore 3D: Are You scared of Vexa "}},
    {"AtNine",
     {2026, 5, 17, 9, 0, 0},
     {"2026-05-19 09:00:00 Daily Reward: " + kDaily, "2026-05-20 09:00:00 Daily Reward: " + kDaily,
      "2026-05-21 09:00:00 Daily Reward: " + kDaily, "2026-05-22 09:00:00 Daily Reward: " + kDaily,
      "2026-05-23 09:00:00 Daily Reward: " + kDaily, "2026-05-24 09:00:00 Daily Reward: " + kDaily,
      "2026-05-18 09:00:00 Pranklore 3D: Its time to tease Vexa.!",
      "2026-05-19 09:00:00 Pranklore 3D: Are You scared of Vexa ?",
      "2026-05-20 09:00:00 Pranklore 3D: Vexa is cranky right now. Check her!",
      "2026-05-21 09:00:00 Pranklore 3D: Its time to tease Vexa.!",
      "2026-05-22 09:00:00 Pranklore 3D: Are You scared of Vexa ?",
      "2026-05-23 09:00:00 Pranklore 3D: Vexa is cranky right now. Check her!",
      "2026-05-24 09:00:00 Pranklore 3D: Are You scared of Vexa "}},
    {"HalfPastTenAtNightAtTheYearsEnd",
     {2026, 12, 28, 22, 30, 0},
     {"2026-12-30 09:00:00 Daily Reward: " + kDaily, "2026-12-31 09:00:00 Daily Reward: " + kDaily,
      "2027-01-01 09:00:00 Daily Reward: " + kDaily, "2027-01-02 09:00:00 Daily Reward: " + kDaily,
      "2027-01-03 09:00:00 Daily Reward: " + kDaily, "2027-01-04 09:00:00 Daily Reward: " + kDaily,
      "2026-12-29 22:30:00 Pranklore 3D: Its time to tease Vexa.!",
      "2026-12-30 22:30:00 Pranklore 3D: Are You scared of Vexa ?",
      "2026-12-31 22:30:00 Pranklore 3D: Vexa is cranky right now. Check her!",
      "2027-01-01 22:30:00 Pranklore 3D: Its time to tease Vexa.!",
      "2027-01-02 22:30:00 Pranklore 3D: Are You scared of Vexa ?",
      "2027-01-03 22:30:00 Pranklore 3D: Vexa is cranky right now. Check her!",
      "2027-01-04 22:30:00 Pranklore 3D: Are You scared of Vexa "}},
};

// The cases sit on both sides of nine o'clock. At 08:59 today's gift is one minute ahead and is
// scheduled; at 09:00 sharp it no longer counts as ahead and is left out. The third case carries
// the dates from December into January.
TEST_F(Reminders, LeavingTheGameSchedulesTheWeeksReminders) {
    for (const LeavingCase& c : kLeavingCases) {
        SCOPED_TRACE(c.name);
        LeaveAt(c.leftAt);
        EXPECT_EQ(Lines(LocalNotifications::Pending()), c.expected);
        for (const ScheduledNotification& n : LocalNotifications::Pending()) {
            EXPECT_EQ(n.request.smallIcon, platform::sdk::NotificationIcon::Star);
            EXPECT_EQ(n.request.smallIconColor, (platform::Color{0, 0.6f, 1, 1}));
            EXPECT_EQ(n.request.largeIcon, "app_icon");
            // Adding the stored delay to the time of leaving must give the due time again. Leaving
            // at 08:59:00, the gift at 09:00:00 has a delay of 60 seconds.
            EXPECT_EQ(n.due, c.leftAt.AddSeconds(n.delaySeconds)) << "each delay is the target less the time now";
        }
        // Returning cancels this case's set, so the next case is compared with its own reminders
        // alone.
        tw->SendApplicationPause(false);
    }
}

TEST_F(Reminders, ComingBackCancelsEveryReminderAndTheNextLeaveSchedulesAFreshSet) {
    LeaveAt({2026, 5, 17, 7, 0, 0});
    // Leaving at 07:00 gives the full 14: seven daily gifts, one today and six from the 19th to
    // the 24th, and seven teasing texts from the 18th to the 24th.
    ASSERT_EQ(LocalNotifications::Pending().size(), 14u);
    clock_.Advance(1);
    tw->SendApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::Pending().empty()) << "a moment back removes them all";
    // The scheduler counts cancellations, which tells reminders that were removed from reminders
    // that were never scheduled.
    EXPECT_EQ(LocalNotifications::CancelledCount(), 14u);

    LeaveAt({2026, 5, 17, 12, 0, 0});
    // At noon today's gift has passed, leaving six gifts and seven texts. Had the first set
    // survived, 27 would be pending.
    EXPECT_EQ(LocalNotifications::Pending().size(), 13u) << "one set only, timed from the new leave";
    // The teasing texts are scheduled after the gifts, so the last entry is the text seven days
    // on, at the hour of the second leave rather than the first.
    EXPECT_EQ(LocalNotifications::Pending().back().due, (DateTime{2026, 5, 24, 12, 0, 0}));
}

TEST_F(Reminders, TheManagerIsTheOneInstanceAndOutlivesTheScene) {
    EXPECT_EQ(LocalNotificationManager::Instance(), manager);
    EXPECT_EQ(manager->gameName, "Pranklore 3D");
    // The new scene holds one unrelated object and no manager, so the manager found after the load
    // can only be the one that was carried over.
    tw.content->AddScene("Next", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(tw->LoadSceneNow("Next"));
    EXPECT_EQ(tw->FindObjectOfType<LocalNotificationManager>(), manager);
    // The manager must still react to a pause after the load, not merely exist. Ten o'clock is
    // past the gift's hour, hence 13.
    LeaveAt({2026, 5, 17, 10, 0, 0});
    EXPECT_EQ(LocalNotifications::Pending().size(), 13u);
}

/// The shipped splash places the one manager, which the menu still has.
TEST_F(GameCoreFixture, TheShippedSplashKeepsTheReminderManagerIntoTheMenu) {
    ConsentAnsweredEarlier();
    std::vector<platform::LoadError> errors;
    auto content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
    ASSERT_NE(content, nullptr);
    // Builds a world of its own on the shipped content, because the manager must come from the
    // splash scene's data and not from a test adding the component.
    auto world = std::make_unique<platform::World>(content, platform::WorldSettings{});
    ASSERT_TRUE(world->LoadSceneNow("Splash"));
    world->RunFrame();
    LocalNotificationManager* manager = world->FindObjectOfType<LocalNotificationManager>();
    ASSERT_NE(manager, nullptr);
    while (world->activeScene() != "Menu" && world->unscaledTime() < 10) world->RunFrame();
    // The wait above gives up after ten seconds of unscaled time, so a splash that gets stuck
    // fails here.
    ASSERT_EQ(world->activeScene(), "Menu");
    EXPECT_EQ(world->FindObjectOfType<LocalNotificationManager>(), manager);
    world->SendApplicationPause(true);
    // The half hour past nine rules out today's gift, so six gifts and seven texts remain.
    EXPECT_EQ(LocalNotifications::Pending().size(), 13u) << "left at 09:30";
    world->SendApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

}  // namespace
