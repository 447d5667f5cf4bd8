/*
 * Drives the simulated ad network by hand and checks the notifications it gives for starting,
 * loading and showing. Calls such as Load and Show only make requests; the answers come as time is
 * moved on with Advance, so a test controls exactly what has been heard. Answers come from scripts
 * queued per format first and from the profile afterwards. The pump test lets a world's frames
 * move the time instead, and the last test covers reading a profile from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdNetworkPump.h"
#include "support/TestWorld.h"

namespace {

using platform::Json;
using platform::sdk::AdDeviceProfile;
using platform::sdk::AdEvent;
using platform::sdk::AdEventKind;
using platform::sdk::AdFormat;
using platform::sdk::AdNetwork;
using platform::sdk::AdShowOutcome;

/// A network of its own with one rewarded unit whose notifications are kept.
class Network : public ::testing::Test {
protected:
    void SetUp() override {
        // The event is stored before the test's own handler runs, so a handler that calls back
        // into the network cannot disturb the recorded order.
        unit = net.CreateUnit(AdFormat::Rewarded, "rewarded-id", [this](const AdEvent& e) {
            heard.push_back(e);
            if (onEvent) onEvent(e);
        });
    }
    std::vector<AdEventKind> Kinds() const {
        std::vector<AdEventKind> out;
        for (const AdEvent& e : heard) out.push_back(e.kind);
        return out;
    }
    // Brings the unit to a loaded state and then forgets what was heard, so later checks see only
    // the show. One second covers both the start and the load. A failed ASSERT here leaves only
    // this helper, which is why callers test HasFatalFailure before going on.
    void StartAndLoad() {
        net.Initialize("app", nullptr);
        net.Load(unit);
        net.Advance(1.0);
        ASSERT_TRUE(net.IsLoaded(unit));
        heard.clear();
    }

    AdNetwork net;
    int unit = 0;
    std::vector<AdEvent> heard;
    std::function<void(const AdEvent&)> onEvent;
};

TEST_F(Network, InitialisesAfterItsLatencyAndAnswersALoadOnlyThen) {
    std::vector<std::string> adapters;
    net.Initialize("app", [&](const auto& status) {
        for (const auto& a : status) adapters.push_back(a.name);
    });
    net.Load(unit);
    // The start is not finished at 0.1 seconds but is at 0.1 + 0.15 = 0.25. The load asked for
    // above is held until then and has its own delay, so it is still running at 0.25 and done by
    // 0.75.
    net.Advance(0.1);
    EXPECT_TRUE(adapters.empty());
    EXPECT_TRUE(net.IsInitializing());
    net.Advance(0.15);
    EXPECT_EQ(adapters, std::vector<std::string>{"SimulatedNetwork"});
    EXPECT_TRUE(net.IsInitialized());
    EXPECT_FALSE(net.IsLoaded(unit)) << "a request made while starting is answered after the start";
    EXPECT_TRUE(net.IsLoading(unit));
    net.Advance(0.5);
    EXPECT_TRUE(net.IsLoaded(unit));
    ASSERT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::Loaded});
    EXPECT_EQ(heard[0].unitId, "rewarded-id");
}

TEST_F(Network, ALoadBeforeTheStartFailsAndRequestsWhileLoadedOrLoadingAreIgnored) {
    net.Load(unit);
    // No time passes, yet a failure that is already due is delivered, so an advance of zero is
    // enough to hear it.
    net.Advance(0);
    ASSERT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::FailedToLoad});
    EXPECT_EQ(heard[0].message, "The network is not initialized");
    heard.clear();
    net.Initialize("app", nullptr);
    net.Load(unit);
    // This request arrives while the first is loading, and the one after the advance arrives while
    // the ad is loaded. Neither starts a load or gives a notification.
    net.Load(unit);
    net.Advance(1.0);
    net.Load(unit);
    net.Advance(1.0);
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::Loaded}) << "one answer for three requests";
}

TEST_F(Network, ScriptedAnswersComeFirstOnePerRequestThenTheProfile) {
    net.Initialize("app", nullptr);
    net.Advance(1.0);
    // The scripted answer takes 0.2 seconds, inside the 0.3 advanced below. It is used up by one
    // request, so the second load falls back to the profile, which fills.
    net.ScriptLoad(AdFormat::Rewarded, {0.2, false, "No fill"});
    net.ScriptLoad(AdFormat::Interstitial, {0.2, false, "not this one"});
    net.Load(unit);
    net.Advance(0.3);
    ASSERT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::FailedToLoad});
    EXPECT_EQ(heard[0].message, "No fill");
    EXPECT_FALSE(net.IsLoaded(unit));
    net.Load(unit);
    net.Advance(1.0);
    EXPECT_TRUE(net.IsLoaded(unit)) << "the interstitial's script is not the rewarded unit's";
}

TEST_F(Network, EachShowOutcomePlaysItsNotificationsInOrder) {
    using K = AdEventKind;
    struct Case {
        AdShowOutcome outcome;
        std::vector<AdEventKind> kinds;
    };
    const std::vector<Case> cases = {
        {AdShowOutcome::Watched, {K::Opening, K::Started, K::Rewarded, K::Closed}},
        {AdShowOutcome::ClosedEarly, {K::Opening, K::Started, K::Closed}},
        {AdShowOutcome::Failed, {K::FailedToShow}},
        {AdShowOutcome::RewardAfterClose, {K::Opening, K::Started, K::Closed, K::Rewarded}},
        {AdShowOutcome::TwoRewards, {K::Opening, K::Started, K::Rewarded, K::Rewarded, K::Closed}},
        {AdShowOutcome::LeftApp, {K::Opening, K::Started, K::LeftApplication, K::Rewarded, K::Closed}},
    };
    // One network serves all the cases. Showing empties the unit, so StartAndLoad has to load it
    // again for each case, and a refused show leaves it empty as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumName(c.outcome));
        StartAndLoad();
        if (HasFatalFailure()) return;
        net.ScriptShow(AdFormat::Rewarded, {c.outcome, 2.0, "Internal error"});
        const int show = net.Show(unit);
        EXPECT_NE(show, 0);
        EXPECT_FALSE(net.IsLoaded(unit)) << "showing empties the unit";
        net.Advance(1.0);
        // After 1 of the 2 scripted seconds an ad that plays must still owe notifications, while a
        // failed show has already given its single one. For Failed the sizes are 1 and 1, so both
        // sides are false; for Watched fewer than 4 have come, so both are true.
        EXPECT_EQ(Kinds().size() < c.kinds.size(), c.outcome != AdShowOutcome::Failed) << "the ad plays over time";
        // Four seconds in total go past the end of the ad, which leaves room for a reward that
        // comes after the close.
        net.Advance(3.0);
        EXPECT_EQ(Kinds(), c.kinds);
        // The number returned by Show marks each notification of that show, including a reward
        // given after closing or a failure.
        for (const AdEvent& e : heard) EXPECT_EQ(e.show, show);
        EXPECT_FALSE(net.showing());
    }
}

TEST_F(Network, AShowWithNothingLoadedOrOverAnotherAdFails) {
    net.Initialize("app", nullptr);
    EXPECT_EQ(net.Show(unit), 0);
    // A refused show returns 0 and its failure carries show number 0, so it cannot be taken for a
    // show that began.
    net.Advance(0);
    ASSERT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::FailedToShow});
    EXPECT_EQ(heard[0].show, 0);

    const int other = net.CreateUnit(AdFormat::Interstitial, "i", nullptr);
    // The network is still starting, so this load waits. The second inside StartAndLoad completes
    // it together with the rewarded unit's load, and the clearing there removes the failure heard
    // above.
    net.Load(other);
    StartAndLoad();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(net.IsLoaded(other));
    EXPECT_NE(net.Show(other), 0);
    // No time has passed since the other ad was shown, so it is still on screen.
    EXPECT_EQ(net.Show(unit), 0) << "one ad on screen at a time";
    EXPECT_TRUE(net.IsLoaded(unit)) << "the refused show keeps its ad";
}

TEST_F(Network, AReEntrantLoadFromTheRewardHandlerIsAnsweredAfterTheShow) {
    StartAndLoad();
    if (HasFatalFailure()) return;
    onEvent = [this](const AdEvent& e) {
        // The reward arrives while the ad is still on screen. The unit was emptied when the show
        // began, so this load is accepted rather than ignored, and its answer comes after Closed.
        if (e.kind == AdEventKind::Rewarded) net.Load(unit);
    };
    net.Show(unit);
    net.Advance(10.0);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::Opening, AdEventKind::Started, AdEventKind::Rewarded,
                                                 AdEventKind::Closed, AdEventKind::Loaded}));
    EXPECT_TRUE(net.IsLoaded(unit));
}

TEST_F(Network, ADestroyedUnitHearsNothingMore) {
    StartAndLoad();
    if (HasFatalFailure()) return;
    net.Show(unit);
    // The unit goes before any time has passed, so even Opening is still waiting. It must be
    // dropped with the rest, and the pending count of 0 shows that nothing is left queued.
    net.DestroyUnit(unit);
    net.Advance(10.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(net.pending(), 0u);
}

TEST(AdNetworkPump, DeliversOnTheWorldsFrameInUnscaledTime) {
    // The pump works on the process-wide network, so the test starts from a fresh one. The reset
    // at the end also lets go of the callback, which refers to a local of this test.
    AdNetwork::ResetCurrent();
    testing_support::TestWorld w;
    w.world->GetOrAddSystem<platform::sdk::AdNetworkPump>();
    AdNetwork& net = AdNetwork::Current();
    int loaded = 0;
    const int unit = net.CreateUnit(AdFormat::Rewarded, "r", [&](const AdEvent& e) { loaded += e.kind == AdEventKind::Loaded; });
    net.Initialize("app", nullptr);
    net.Load(unit);
    // With the time scale at 0 scaled time stands still. The steps still add up to 0.5 and then
    // 0.8 seconds for the network, and the start and load together finish between the two.
    w.world->SetTimeScale(0);
    w.world->Step(0.5);
    EXPECT_EQ(loaded, 0);
    w.world->Step(0.3);
    EXPECT_EQ(loaded, 1) << "the game's pause does not stop the network";
    AdNetwork::ResetCurrent();
}

TEST(AdDeviceProfile, ReadsEveryPartAndRefusesWhatItCannotUse) {
    std::vector<platform::LoadError> errors;
    const Json good = Json::parse(R"({
        "initialize": {"seconds": 1, "adapters": [{"name": "A", "description": "first", "ready": false}]},
        "load": {"seconds": 0.1, "fill": false, "error": "offline"},
        "show": {"outcome": "ClosedEarly", "seconds": 3},
        "rewarded": {"loads": [{"fill": true}], "shows": [{"outcome": "TwoRewards"}], "show": {"outcome": "Failed"}}
    })");
    const auto profile = AdDeviceProfile::Parse(good, "p.json", errors);
    ASSERT_TRUE(profile) << (errors.empty() ? "" : errors[0].ToString());
    EXPECT_EQ(profile->initSeconds, 1);
    ASSERT_EQ(profile->adapters.size(), 1u);
    EXPECT_FALSE(profile->adapters[0].ready);
    EXPECT_FALSE(profile->load.fill);
    EXPECT_EQ(profile->show.outcome, AdShowOutcome::ClosedEarly);
    ASSERT_EQ(profile->rewarded.shows.size(), 1u);
    EXPECT_EQ(profile->rewarded.shows[0].outcome, AdShowOutcome::TwoRewards);

    AdNetwork net;
    net.SetProfile(*profile);
    const int unit = net.CreateUnit(AdFormat::Rewarded, "r", nullptr);
    const int other = net.CreateUnit(AdFormat::Interstitial, "i", nullptr);
    net.Initialize("app", nullptr);
    // The start takes 1 second, so 2 seconds cover it and both loads. The rewarded unit takes the
    // filled answer from its own list; the interstitial has no list and gets the profile's
    // unfilled one.
    net.Load(unit);
    net.Load(other);
    net.Advance(2);
    EXPECT_TRUE(net.IsLoaded(unit)) << "the rewarded list's first answer";
    EXPECT_FALSE(net.IsLoaded(other)) << "the profile's own answer";
    net.Load(unit);

    // Each text breaks one rule, and its partner need only appear somewhere in the first error, so
    // the rest of the wording may change.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {R"([])", "expected an object"},
        {R"({"lod": {}})", "unknown key"},
        {R"({"load": {"seconds": -1}})", "expected a number of seconds"},
        {R"({"load": {"fill": "yes"}})", "expected true or false"},
        {R"({"show": {"outcome": "Skipped"}})", "expected Watched"},
        {R"({"rewarded": {"shows": {}}})", "expected a list"},
        {R"({"initialize": {"adapters": [{"name": 3}]}})", "expected a text"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        errors.clear();
        EXPECT_FALSE(AdDeviceProfile::Parse(Json::parse(text), "p.json", errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].ToString().find(message), std::string::npos) << errors[0].ToString();
    }
    errors.clear();
    EXPECT_FALSE(AdDeviceProfile::Load("/nonexistent/profile.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "cannot read the file");
}

}  // namespace
