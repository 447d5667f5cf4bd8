#include <string>
#include <vector>

#include "platform/core/Register.h"
#include "services/AdmobGA_Helper.h"
#include "services/MediationHandler.h"
#include "support/GamePlayScene.h"

/// A provider that keeps one pending reward callback and is told when to load and reward.
class ScriptedAds : public MediationHandler {
    PL_COMPONENT(ScriptedAds, MediationHandler)

    bool loaded = false;
    RewardUserDelegate pending;
    bool IsInterstitialAdReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsRewardedAdReady() override { return loaded; }
    void LoadInterstitial() override {}
    void LoadVideo() override {}
    void LoadRewardedVideo() override { loaded = true; }
    void ShowInterstitial() override {}
    void ShowVideo() override {}
    void ShowRewardedVideo(RewardUserDelegate callback) override {
        pending = std::move(callback);
        if (loaded) loaded = false;
    }
    void Reward() {
        if (pending) pending();
    }
};
PL_REGISTER(ScriptedAds)

namespace {

std::size_t DesignCount(const std::vector<platform::sdk::AnalyticsEvent>& events, const std::string& id) {
    std::size_t n = 0;
    for (const auto& e : events) n += e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id;
    return n;
}

class AdInterface : public GamePlayScene {
protected:
    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        GameObject* object = world().CreateGameObject("Ads");
        ads = object->AddComponent<ScriptedAds>();
        ads->smallCP = world().CreateGameObject("SmallCP", &object->transform());
        ads->smallCP->SetActive(false);
    }
    ScriptedAds* ads = nullptr;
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
    ads->ShowRewardedVideo([&] { rewarded.push_back("first"); });
    ads->ShowRewardedVideo([&] { rewarded.push_back("second"); });
    ads->Reward();
    EXPECT_EQ(rewarded, (std::vector<std::string>{"second"}));
}

TEST_F(AdInterface, TheAnalyticsHelperForwardsTheTextUnchanged) {
    AdmobGA_Helper::LogGAEvent("Admob:rAd:Loaded");
    EXPECT_EQ(DesignCount(events(), "Admob:rAd:Loaded"), 1u);
}

}  // namespace
