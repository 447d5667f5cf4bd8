#include <cctype>
#include <string>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/screens/LevelComplete.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/StoreMenu.h"
#include "platform/ui/Button.h"
#include "player/energy/EnergyManager.h"
#include "services/AdmobAdsManager.h"
#include "support/LevelScene.h"
#include "support/SimulatedAds.h"

namespace {

/// Level 1 of episode 1 reached the way a run reaches it: the first scene (with the shipped ad
/// object, kept across loads) and then the gameplay scene, past the level's start. The network
/// is scripted for the case before anything starts, so the HUD's first request at its start
/// meets a case of no fill, and the first video shown plays out as the case says (1 s long).
class RewardedVideo : public LevelScene, public ::testing::WithParamInterface<testsupport::RewardCase> {
public:
    void SetUp() override {
        LevelScene::SetUp();
        if (HasFatalFailure()) return;
        testsupport::ScriptRewardCase(GetParam());
        LevelEntry::ChooseLevel(1, 1);
        world_ = std::make_unique<platform::World>(content_);
        ConsentAnsweredEarlier();
        ASSERT_TRUE(world_->LoadSceneNow("Splash"));
        ASSERT_TRUE(world_->LoadSceneNow("GamePlay")) << LoadErrors();
        TakeHub();
        LevelEntry::RunFirstFrameAndContinue(*world_);
        PastLevelStart();
        ads = world().FindObjectOfType<AdmobAdsManager>();
        ASSERT_NE(ads, nullptr) << "the first scene places the ad object";
        ASSERT_EQ(ads->IsRewardedAdReady(), GetParam().fill);
    }
    void Press(const std::string& path) {
        GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::Button>()->Click();
    }
    /// Long enough for any scripted video to play out and report.
    void Watch() { world().Step(3.0); }
    int Coins() { return PreferenceManager::GetCurrentBalance(); }

    AdmobAdsManager* ads = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Cases, RewardedVideo, ::testing::ValuesIn(testsupport::RewardCases()),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST_P(RewardedVideo, TheScreensFindTheKeptAdObject) {
    EXPECT_EQ(hud->mediationHandler.get(), ads);
    ASSERT_NE(StoreMenu::Instance.get(), nullptr);
    EXPECT_EQ(StoreMenu::Instance->mediationHandler.get(), ads);
}

TEST_P(RewardedVideo, TheHintStarPaysOncePerWatchedVideo) {
    PreferenceManager::CurrentStarsBalance(2);
    PastIntroCutaway();  // the hint button is away while it runs
    Press("HUD/HUDItems/HintsButton");
    Press("HUD/HintPanel/FreeStarsButton");
    Watch();
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 2 + GetParam().pays);
}

TEST_P(RewardedVideo, TheStoresFreeCoinsPayOncePerWatchedVideo) {
    StoreMenu* store = StoreMenu::Instance.get();
    ASSERT_NE(store, nullptr);
    PreferenceManager::SetCurrentBalance(10);
    store->ShowStoreMenu(MenuTab::COINS_MENU);
    store->WatchVideoForFreeReward(0);
    Watch();
    EXPECT_EQ(Coins(), 10 + 50 * GetParam().pays);
    int shown = 0, notAvailable = 0;
    for (const auto& e : events()) {
        shown += e.eventId == "Store:CoinsTab:Free:DisplayRad";
        notAvailable += e.eventId == "Store:CoinsTab:Free:rAdNotAvailable";
    }
    EXPECT_EQ(shown, GetParam().fill ? 1 : 0);
    EXPECT_EQ(notAvailable, GetParam().fill ? 0 : 1);
}

TEST_P(RewardedVideo, TheLevelEndDoublingPaysOncePerWatchedVideo) {
    hud->ShowLevelWin();
    ASSERT_NE(hud->levelWinScreenCopy.get(), nullptr);
    auto* screen = hud->levelWinScreenCopy->GetComponent<LevelComplete>();
    ASSERT_NE(screen, nullptr);
    world().Step(1.0);
    EXPECT_EQ(screen->FreeCoinButton->activeSelf(), GetParam().fill) << "the double button shows with a video";
    const int before = Coins();
    screen->DoubleReward();
    Watch();
    EXPECT_EQ(Coins(), before + 50 * GetParam().pays);
}

TEST_P(RewardedVideo, TheFreeCoinsPanelPaysOncePerWatchedVideoWhileTheGameIsPaused) {
    PreferenceManager::SetCurrentBalance(10);
    hud->ShowRewardedPanel();
    EXPECT_EQ(Shown("HUD/RewardedPanel/DefaultView"), GetParam().fill);
    // The watch button as it would be pressed even without a video: nothing may pay then.
    hud->ShowRewardedVideoEvent();
    Watch();
    EXPECT_EQ(platform::Time::timeScale(), 0) << "the video played while the level stood still";
    EXPECT_EQ(Coins(), 10 + 50 * GetParam().pays);
}

TEST_P(RewardedVideo, TheEnergyRefillPanelRefillsOnlyForAWatchedVideo) {
    EnergyManager* energy = EnergyManager::Instance.get();
    ASSERT_NE(energy, nullptr) << "the first scene keeps the energy manager";
    energy->currentEnergy = 10;
    hud->ShowEnergyRefillOnRadPanel(true);
    Press("HUD/EnergyRefillPanelOnRad/WatchButton");
    Watch();
    EXPECT_EQ(energy->Energy() > 50, GetParam().pays > 0) << energy->Energy();
    EXPECT_EQ(Shown("HUD/EnergyRefillPanelOnRad"), GetParam().pays == 0) << "a refill closes the panel";
}

}  // namespace
