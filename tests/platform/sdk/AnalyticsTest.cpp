/*
 * Checks what the analytics service records in memory and what it writes to disk. Each event gets
 * a sequence number and the time of the current clock, goes into the list and to the listeners,
 * and is appended as one JSON line if there is a file. Initialize picks that file from the
 * installed preference store or from a path it is given; with neither, or with a path that cannot
 * be written, recording still works. The fixture resets the process-wide service around each test
 * and fixes the clock so that times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

using platform::Json;
using platform::sdk::Analytics;
using platform::sdk::AnalyticsEvent;
using platform::sdk::AnalyticsEventKind;
using platform::sdk::ProgressionStatus;
using platform::sdk::ResourceFlow;

// Reads one JSON value per line. A line that does not parse fails the test and is left out, and a
// file that cannot be opened gives an empty list, so the size checks of the callers catch that
// case.
std::vector<Json> ReadLines(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto parsed = platform::ParseJson(line);
        EXPECT_TRUE(parsed.has_value()) << line;
        if (parsed) lines.push_back(*parsed);
    }
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::ResetCurrent();
        platform::Clock::SetCurrent(&clock_);
    }
    // The clock and the directory are fixture members, and the service and the store pointer are
    // global. Clearing them here keeps one test's state from reaching the next, even when an
    // ASSERT ends the body early.
    void TearDown() override {
        platform::Clock::SetCurrent(nullptr);
        platform::PreferenceStore::SetCurrent(nullptr);
        Analytics::ResetCurrent();
    }
    platform::ManualClock clock_{platform::DateTime{2026, 3, 4, 5, 6, 7}};
    testsupport::TempDir dir_;
};

TEST_F(AnalyticsTest, EnumerationNamesAndCodes) {
    EXPECT_EQ(platform::EnumName(ResourceFlow::Source), "Source");
    EXPECT_EQ(platform::EnumName(ResourceFlow::Sink), "Sink");
    // The numbers are pinned as well as the names, so reordering the enumerators would fail here.
    EXPECT_EQ(static_cast<int>(ResourceFlow::Source), 1);
    EXPECT_EQ(static_cast<int>(ResourceFlow::Sink), 2);
    EXPECT_EQ(platform::EnumName(ProgressionStatus::Start), "Start");
    EXPECT_EQ(platform::EnumName(ProgressionStatus::Complete), "Complete");
    EXPECT_EQ(platform::EnumName(ProgressionStatus::Fail), "Fail");
    EXPECT_EQ(static_cast<int>(ProgressionStatus::Fail), 3);
    // A value-initialised status is zero, which has a name of its own apart from the real results.
    EXPECT_EQ(platform::EnumName(ProgressionStatus{}), "Undefined");
}

TEST_F(AnalyticsTest, EventsGoToTheFileBesideTheStoreInOrder) {
    // The store is installed before Initialize, which takes the directory of prefs.db and puts
    // analytics.jsonl in it.
    auto opened = platform::PreferenceStore::Open(dir_ / "prefs.db");
    ASSERT_TRUE(opened) << opened.error;
    platform::PreferenceStore::SetCurrent(opened.store.get());

    Analytics& analytics = Analytics::Current();
    analytics.Initialize();
    EXPECT_EQ(analytics.eventsFile(), dir_ / "analytics.jsonl");
    analytics.AddDesignEvent("Splash");
    // One second moves the time from 05:06:07 to 05:06:08, which shows that the time is taken when
    // an event is added, not when the service starts.
    clock_.Advance(1);
    analytics.AddResourceEvent(ResourceFlow::Source, "金币", 50.0f, "LevelComplete", "LevelComplete");
    analytics.AddResourceEvent(ResourceFlow::Sink, "Stars", 0.1f, "LevelUnlock", "LevelUnlock");
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "Neighbour", "Episode1", "Mission3", 0);

    const std::vector<Json> lines = ReadLines(dir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], Json::parse(R"({"seq":1,"time":"2026-03-04 05:06:07","kind":"Design","id":"Splash"})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"seq":2,"time":"2026-03-04 05:06:08","kind":"Resource","flow":"Source",
        "currency":"金币","amount":50.0,"itemType":"LevelComplete","itemId":"LevelComplete"})"));
    // The amount is a float, and 0.1f widened directly to double would be about 0.100000001. The
    // exact comparison requires the file to hold the short form 0.1.
    EXPECT_EQ(lines[2]["amount"].get<double>(), 0.1);
    EXPECT_EQ(lines[2]["flow"], "Sink");
    EXPECT_EQ(lines[3], Json::parse(R"({"seq":4,"time":"2026-03-04 05:06:08","kind":"Progression",
        "status":"Complete","progression01":"Neighbour","progression02":"Episode1","progression03":"Mission3",
        "score":0})"));

    // A later run appends to the same file.
    Analytics::ResetCurrent();
    Analytics::Current().Initialize();
    Analytics::Current().AddDesignEvent("Splash");
    // Four lines from the first run and one from the second; a file truncated on opening would
    // hold only 1.
    EXPECT_EQ(ReadLines(dir_ / "analytics.jsonl").size(), 5u);
}

TEST_F(AnalyticsTest, WithoutAFileStoreEventsAreOnlyRecorded) {
    struct Case {
        const char* name;
        std::function<void()> install;
    };
    auto memory = platform::PreferenceStore::OpenInMemory();
    const std::vector<Case> cases = {
        {"no store", [] { platform::PreferenceStore::SetCurrent(nullptr); }},
        {"in-memory store", [&] { platform::PreferenceStore::SetCurrent(memory.get()); }},
    };
    // The store is switched before the reset, so each case starts a new service that sees only
    // that store. The empty directory at the end shows that no file was made on the side.
    for (const Case& c : cases) {
        c.install();
        Analytics::ResetCurrent();
        Analytics::Current().Initialize();
        EXPECT_TRUE(Analytics::Current().IsInitialized()) << c.name;
        EXPECT_TRUE(Analytics::Current().eventsFile().empty()) << c.name;
        Analytics::Current().AddDesignEvent("Menu");
        EXPECT_EQ(Analytics::Current().Events().size(), 1u) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << c.name;
    }
}

TEST_F(AnalyticsTest, TheRecorderKeepsEveryFieldAndCanBeCleared) {
    Analytics& analytics = Analytics::Current();
    EXPECT_FALSE(analytics.IsInitialized());
    // Before initialisation the service still records; it only has no file yet.
    analytics.AddResourceEvent(ResourceFlow::Sink, "金币", 2.5f, "InventoryItem", "LOCKPICK");
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "Neighbour", "Episode2", "Mission5", 7);
    ASSERT_EQ(analytics.Events().size(), 2u);
    const AnalyticsEvent& r = analytics.Events()[0];
    EXPECT_EQ(r.kind, AnalyticsEventKind::Resource);
    EXPECT_EQ(r.sequence, 1);
    EXPECT_EQ(r.time, "2026-03-04 05:06:07");
    EXPECT_EQ(r.flow, ResourceFlow::Sink);
    EXPECT_EQ(r.currency, "金币");
    EXPECT_EQ(r.amount, 2.5f);
    EXPECT_EQ(r.itemType, "InventoryItem");
    EXPECT_EQ(r.itemId, "LOCKPICK");
    const AnalyticsEvent& p = analytics.Events()[1];
    EXPECT_EQ(p.status, ProgressionStatus::Fail);
    EXPECT_EQ(p.progression02, "Episode2");
    EXPECT_EQ(p.progression03, "Mission5");
    EXPECT_EQ(p.score, 7);

    analytics.ClearEvents();
    EXPECT_TRUE(analytics.Events().empty());
    analytics.AddDesignEvent("x");
    // Clearing empties the list but does not restart the numbering: two events came before, so the
    // next is number 3. Only a new service, as after the reset below, starts again from 1.
    EXPECT_EQ(analytics.Events()[0].sequence, 3);

    Analytics::ResetCurrent();
    EXPECT_TRUE(Analytics::Current().Events().empty());
    Analytics::Current().AddDesignEvent("y");
    EXPECT_EQ(Analytics::Current().Events()[0].sequence, 1);
}

TEST_F(AnalyticsTest, ListenersHearEachEventAndMayUnsubscribeWhileCalled) {
    Analytics& analytics = Analytics::Current();
    std::vector<std::string> heard;
    // The listener needs its own number to remove itself, but that is known only after AddListener
    // returns. It is therefore captured by reference and filled in before the first event.
    int second = 0;
    const int first = analytics.AddListener([&](const AnalyticsEvent& e) { heard.push_back("1:" + e.eventId); });
    second = analytics.AddListener([&](const AnalyticsEvent& e) {
        heard.push_back("2:" + e.eventId);
        analytics.RemoveListener(second);
        // Removing the running listener and emptying the list in the middle of a delivery must
        // both be harmless to the service.
        analytics.ClearEvents();
    });
    analytics.AddDesignEvent("a");
    analytics.AddDesignEvent("b");
    analytics.RemoveListener(first);
    analytics.AddDesignEvent("c");
    // Both listeners hear "a", in the order they were added. The second is then gone, so "b"
    // reaches only the first, and "c" comes after both have left.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:a", "1:b"}));
}

TEST_F(AnalyticsTest, AnUnwritableFileLeavesTheRecorderWorking) {
    // A plain file stands where the path below needs a directory, so the events file cannot be
    // created there.
    testsupport::WriteBytes(dir_ / "blocker", "x");
    Analytics& analytics = Analytics::Current();
    analytics.Initialize(dir_ / "blocker" / "analytics.jsonl");
    // An empty path is how the service reports that it has no file; the event added next is still
    // recorded in memory.
    EXPECT_TRUE(analytics.eventsFile().empty());
    analytics.AddDesignEvent("Splash");
    EXPECT_EQ(analytics.Events().size(), 1u);
}

}  // namespace
