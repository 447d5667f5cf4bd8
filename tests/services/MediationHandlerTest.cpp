/*
 * Exercises the ad object through the interface the game's screens use, inside a running level
 * with simulated ads. The fixture places the ad manager and hangs a hidden cross-promotion banner
 * under it. The tests then change the level's state, call the banner or video methods, and read
 * the outcome from the banner's active flag and the recorded analytics events.
 */
#include <string>
#include <vector>

#include "services/AdmobAdsManager.h"
#include "services/AdmobGA_Helper.h"
#include "services/MediationHandler.h"
#include "support/GamePlayScene.h"
#include "support/SimulatedAds.h"

namespace {

// Counts exact matches: the comparison yields a bool, which adds 0 or 1.
std::size_t DesignCount(const std::vector<platform::sdk::AnalyticsEvent>& events, const std::string& id) {
    std::size_t n = 0;
    for (const auto& e : events) n += e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id;
    return n;
}

class AdInterface : public GamePlayScene {
protected:
    void SetUp() override {
        GamePlayScene::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the code below would run without a level.
        if (HasFatalFailure()) return;
        ads = testsupport::PlaceSimulatedAds<AdmobAdsManager>(world());
        // The banner is a child of the ad object, so it is carried across scene loads along with
        // its parent.
        ads->smallCP = world().CreateGameObject("SmallCP", &ads->gameObject().transform());
        ads->smallCP->SetActive(false);
    }
    AdmobAdsManager* ads = nullptr;
};

TEST_F(AdInterface, IsFoundByTypeAndKeptAcrossSceneLoads) {
    EXPECT_EQ(platform::FindObjectOfType<MediationHandler>(), ads);
    ASSERT_TRUE(world().LoadSceneNow("GamePlay"));
    EXPECT_EQ(platform::FindObjectOfType<MediationHandler>(), ads);
    EXPECT_NE(ads->smallCP.get(), nullptr) << "the banner lives with the ad object";
}

TEST_F(AdInterface, TheBannerShowsOnlyOnlineInALevel) {
    hud->isInternetAvailableInGame = false;
    ads->ShowCrossPromotion();
    EXPECT_FALSE(ads->smallCP->activeSelf());
    EXPECT_EQ(DesignCount(events(), "CrossPromotion:SmallCP:Show"), 0u);

    hud->isInternetAvailableInGame = true;
    ads->ShowCrossPromotion();
    EXPECT_TRUE(ads->smallCP->activeSelf());
    EXPECT_EQ(DesignCount(events(), "CrossPromotion:SmallCP:Show"), 1u);

    ads->CloseCrossPromotion();
    EXPECT_FALSE(ads->smallCP->activeSelf());
    const std::size_t count = events().size();
    ads->CloseCrossPromotion();
    EXPECT_EQ(events().size(), count) << "closing a hidden banner sends nothing";
}

TEST_F(AdInterface, WithoutALevelHubTheBannerStaysHidden) {
    // Destroying the hub takes away the place where the banner looks for the online state.
    platform::Destroy(&hub->gameObject());
    ads->ShowCrossPromotion();
    EXPECT_FALSE(ads->smallCP->activeSelf());
    EXPECT_EQ(DesignCount(events(), "CrossPromotion:SmallCP:Show"), 0u);
}

TEST_F(AdInterface, AClickWithTheEmptyLinkStillSendsItsEventAndHidesTheBanner) {
    ads->smallCP->SetActive(true);
    ads->ClickCrossPromotion();
    EXPECT_FALSE(ads->smallCP->activeSelf());
    EXPECT_EQ(DesignCount(events(), "CrossPromotion:SmallCP:Click"), 1u);
}

TEST_F(AdInterface, OnlyTheLastRewardCallbackRuns) {
    std::vector<std::string> rewarded;
    ads->LoadRewardedVideo();
    world().Step(1.0);
    ads->ShowRewardedVideo([&] { rewarded.push_back("first"); });
    // Asked for while the first video has not yet reported, so the second callback replaces the
    // first and a single reward is paid.
    ads->ShowRewardedVideo([&] { rewarded.push_back("second"); });
    world().Step(6.0);
    EXPECT_EQ(rewarded, (std::vector<std::string>{"second"}));
}

TEST_F(AdInterface, TheAnalyticsHelperForwardsTheTextUnchanged) {
    AdmobGA_Helper::LogGAEvent("Admob:rAd:Loaded");
    EXPECT_EQ(DesignCount(events(), "Admob:rAd:Loaded"), 1u);
}

}  // namespace
