#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/loading/LoadingScreen.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/energy/EnergyExtensive.h"
#include "player/energy/EnergyManager.h"
#include "services/MediationHandler.h"
#include "support/LevelScene.h"

namespace {

/// Episode 1 level 1 reached from the splash scene, whose persistent catalog, energy manager and
/// sound manager the level uses, as a new player meets it.
class InLevelHudScreens : public LevelScene {
public:
    InLevelHudScreens() { shippedHouse = true; }
    void SetUp() override {
        LevelScene::SetUp();
        if (HasFatalFailure()) return;
        BuildAfterSplash(1, 1);
        if (HasFatalFailure()) return;
        ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)");
    }
};

// The level-end screens show it while the next scene loads: in the level, it types nothing of
// the objective and loads nothing, but shows the balances, offers what the stock lacks and puts
// the tray away; its title types itself with its typing sound, which stops at the end.
TEST_F(InLevelHudScreens, TheObjectiveScreenInTheLevelShowsTheBalancesOffersTheItemsAndTypesItsTitle) {
    PreferenceManager::SetCurrentBalance(320);
    world().Step(2);
    auto* tray = Object("HUD/InventoryTrayCanvas")->GetComponent<platform::Canvas>();
    ASSERT_NE(tray, nullptr);
    tray->SetEnabled(true);  // as it stands once the intro cutaway is over
    GameObject* screen = Object("HUD/ObjectiveScreen");
    ASSERT_NE(screen, nullptr);
    auto* objective = screen->GetComponent<LoadingScreen>();
    ASSERT_NE(objective, nullptr);
    EXPECT_TRUE(objective->isFake);

    screen->SetActive(true);
    Frames(1);
    EXPECT_FALSE(tray->enabled()) << "the tray is put away";
    EXPECT_EQ(Object("HUD/ObjectiveScreen/Header/Coins")->GetComponent<platform::Text>()->text, "320");
    EXPECT_FALSE(Shown("HUD/ObjectiveScreen/RecommendedItems/Slot0/BuyButton")) << "the first slot stays empty";
    ASSERT_EQ(objective->itemsToBuy.size(), 4u);
    EXPECT_EQ(objective->itemsToBuy[2], ItemName::LOCKPICK);
    EXPECT_EQ(Object("HUD/ObjectiveScreen/RecommendedItems/Slot2/Price")->GetComponent<platform::Text>()->text, "200");
    EXPECT_EQ(objective->percentage, 0) << "no progress runs in the level";

    auto* title = Object("HUD/ObjectiveScreen/ObjectivePanel/Title")->GetComponent<platform::Text>();
    auto* typing = title->gameObject().GetComponent<platform::AudioSource>();
    const std::string whole = "Getting the house ready for the next prank...";
    world().Step(0.5);
    EXPECT_GT(title->text.size(), 2u);
    EXPECT_LT(title->text.size(), whole.size()) << "typed letter by letter";
    EXPECT_TRUE(typing->enabled());
    world().Step(3);
    EXPECT_EQ(title->text, whole);
    EXPECT_FALSE(typing->enabled()) << "the typing sound ends with the typing";

    // Bought from its slot: the button goes, the coins go.
    Object("HUD/ObjectiveScreen/RecommendedItems/Slot2/BuyButton")->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 120);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::LOCKPICK), 1);
    EXPECT_FALSE(Shown("HUD/ObjectiveScreen/RecommendedItems/Slot2/BuyButton"));
}

// The HUD's energy bar is the extended one: each time it shows it offers the video refill only
// at low energy, with a video ready and the energy tutorial done.
TEST_F(InLevelHudScreens, TheHudsEnergyBarOffersTheVideoRefillOnlyAtLowEnergyWithAVideoReadyAfterItsTutorial) {
    world().Step(6);  // the rewarded video the HUD asks for at start has loaded
    Object("HUD/EnergyPanel")->SetActive(true);  // as it stands once the intro cutaway is over
    GameObject* bar = Object("HUD/EnergyPanel/EnergyBar");
    ASSERT_NE(bar, nullptr);
    auto* meter = bar->GetComponent<EnergyExtensive>();
    ASSERT_NE(meter, nullptr);
    auto* mediation = platform::FindObjectOfType<MediationHandler>(true);
    ASSERT_TRUE(mediation && mediation->IsRewardedAdReady());
    EnergyManager* energy = EnergyManager::Instance.get();
    ASSERT_NE(energy, nullptr);
    struct Case {
        float energy;
        bool tutorialDone, offered;
    };
    const Case cases[] = {{25, true, true}, {25, false, false}, {31, true, false}, {100, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.energy) + (c.tutorialDone ? " after" : " before") + " the tutorial");
        energy->Energy(c.energy);
        PreferenceManager::IsEnergyTutorialPlayed(c.tutorialDone);
        bar->SetActive(false);
        bar->SetActive(true);
        EXPECT_EQ(Shown("HUD/EnergyPanel/EnergyBar/RefillEnergyByVideoButton"), c.offered);
    }
}

}  // namespace
