/*
 * Checks how a component on a world object switches the analytics service on and off, and how the
 * ad network remembers the user's consent. Deactivating the object makes the service drop events;
 * a scene load keeps the object, and the end of its world turns the service back on. The consent
 * test uses several network instances in turn to stand for separate starts sharing one preference
 * store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestWorld.h"

namespace {

using platform::sdk::Analytics;

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::ResetCurrent();
        platform::Clock::SetCurrent(&clock_);
    }
    void TearDown() override {
        // The clock is a member of the fixture, so the global pointer to it is cleared before the
        // fixture goes away.
        platform::Clock::SetCurrent(nullptr);
        Analytics::ResetCurrent();
    }
    std::size_t Sent() const { return Analytics::Current().Events().size(); }
    platform::ManualClock clock_{platform::DateTime{2026, 3, 4, 5, 6, 7}};
};

TEST_F(AnalyticsClientTest, ItsObjectSwitchedOffDropsEveryEventUntilSwitchedOnAgain) {
    testing_support::TestWorld w;
    platform::GameObject* object = w->CreateGameObject("GameAnalytics");
    object->AddComponent<platform::sdk::AnalyticsClient>();
    w.Frame();
    Analytics& analytics = Analytics::Current();
    analytics.AddDesignEvent("before");
    object->SetActive(false);
    analytics.AddDesignEvent("dropped");
    analytics.AddResourceEvent(platform::sdk::ResourceFlow::Source, "coins", 5, "a", "b");
    analytics.AddProgressionEvent(platform::sdk::ProgressionStatus::Start, "a", "b", "c", 0);
    EXPECT_EQ(Sent(), 1u);
    object->SetActive(true);
    analytics.AddDesignEvent("after");
    // Events sent while the object was off are lost, not queued: the new one takes index 1,
    // directly after "before".
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(analytics.Events()[1].eventId, "after");
}

TEST_F(AnalyticsClientTest, ItSurvivesSceneLoadsAndItsWorldsEndLeavesTheServiceSending) {
    {
        testing_support::TestWorld w;
        w.content->AddScene("Next", R"({"objects": [{"name": "Other"}]})");
        platform::GameObject* object = w->CreateGameObject("GameAnalytics");
        object->AddComponent<platform::sdk::AnalyticsClient>();
        w.Frame();
        ASSERT_TRUE(w->LoadSceneNow("Next"));
        EXPECT_NE(w->Find("GameAnalytics"), nullptr) << "kept across the load";
        // The service is left switched off on purpose, so that only the end of the world, at the
        // close of this block, can turn it back on.
        w->Find("GameAnalytics")->SetActive(false);
        EXPECT_FALSE(Analytics::Current().enabled());
    }
    EXPECT_TRUE(Analytics::Current().enabled()) << "a new world starts sending";
}

TEST(AdNetworkConsent, TheAnswerIsKeptInTheInstalledStoreForLaterStarts) {
    auto store = platform::PreferenceStore::OpenInMemory();
    platform::PreferenceStore::SetCurrent(store.get());
    {
        platform::sdk::AdNetwork net;
        // Consent has three states. An empty optional does not equal false, so the checks below
        // tell a refusal from never having been asked.
        EXPECT_FALSE(net.userConsent().has_value()) << "never asked";
        net.SetUserConsent(false);
        EXPECT_EQ(net.userConsent(), false);
    }
    platform::sdk::AdNetwork later;
    EXPECT_EQ(later.userConsent(), false) << "a later start reads the kept answer";
    later.SetUserConsent(true);
    EXPECT_EQ(store->GetInt(platform::sdk::AdNetwork::kConsentKey), 1);
    // The global pointer does not own the store, so it is cleared while the store is still alive.
    // The last network then has nowhere to keep its answer but itself.
    platform::PreferenceStore::SetCurrent(nullptr);

    platform::sdk::AdNetwork withoutStore;
    withoutStore.SetUserConsent(true);
    EXPECT_EQ(withoutStore.userConsent(), true) << "kept in memory for the run";
}

}  // namespace
