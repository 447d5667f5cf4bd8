/*
 * Drives the store panel of a built play scene through its own methods, then checks what is on
 * screen, what was charged and granted, and which analytics events were recorded. Balances, stock
 * and tutorial flags are read back through PreferenceManager, while the open tab is read from the
 * static StoreMenu::storeOpenedTab. Two tests loop over cases and rebuild the whole scene for
 * each, because a tutorial handler or a stored flag left by one case would change the next. The
 * last fixture replays a level to check that the same panel object survives the reload.
 */
#include "game_core/hud/Toast.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/StoreMenu.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "player/energy/EnergyManager.h"
#include "player/items/ItemKinds.h"
#include "support/GamePlayScene.h"
#include "support/LevelScene.h"

namespace {

class StorePanel : public GamePlayScene {
protected:
    // The base set-up has to run first: the panel is taken from StoreMenu::Instance, which is
    // expected to be filled once the scene is built.
    void SetUp() override {
        GamePlayScene::SetUp();
        storeMenu = StoreMenu::Instance.get();
        ASSERT_NE(storeMenu, nullptr);
    }
    // Returns design event ids in the order they were recorded. Resource events are left out, so a
    // purchase does not shift the list that tests compare or read from the back.
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    StoreMenu* storeMenu = nullptr;
};

TEST_F(StorePanel, TheEnergyTabIsHiddenAtStartButOpensWhenAskedForByName) {
    EXPECT_FALSE(storeMenu->energyBtn->gameObject().activeSelf());
    storeMenu->ShowStoreMenu(MenuTab::ENERGY_MENU);
    EXPECT_TRUE(storeMenu->storeTabsMenu->activeSelf());
    EXPECT_TRUE(storeMenu->energyMenu->activeSelf());
    EXPECT_FALSE(storeMenu->coinsMenu->activeSelf());
    // Opening the tab by name shows its page but must not bring back the hidden tab button.
    EXPECT_FALSE(storeMenu->energyBtn->gameObject().activeSelf());
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Store:Show", "Store:EnergyTab:Show"}));
}

TEST_F(StorePanel, AnUnaffordableCoinPackReturnsToTheEnergyTabAndAStarPackClosesTheStore) {
    storeMenu->ShowStoreMenu(MenuTab::ENERGY_MENU);
    // No balance is set first, so this relies on the scene starting with fewer than the 500 coins
    // that pack 1 costs.
    storeMenu->BuyEnergyWithCoins(1);
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    EXPECT_TRUE(storeMenu->notEnoughCoinsPanel->activeSelf());
    // The first close goes back one step, from the popup to the tab the purchase was tried on; the
    // store itself stays open.
    storeMenu->HideStoreMenu();
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::ENERGY_MENU);
    EXPECT_TRUE(storeMenu->storeTabsMenu->activeSelf());
    EXPECT_FALSE(storeMenu->notEnoughCoinsPanel->activeSelf());

    storeMenu->BuyEnergyWithStars(0);
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_STARS_MENU);
    storeMenu->HideStoreMenu();
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NONE);
    EXPECT_FALSE(storeMenu->storeTabsMenu->activeSelf());
}

TEST_F(StorePanel, APopupOpenedDirectlyRemembersItselfSoClosingItClosesTheStore) {
    storeMenu->SpawnCoinsMenu();
    // A previous tab equal to the popup itself means there is nothing to return to, so one close
    // is enough.
    EXPECT_EQ(storeMenu->previousMenuTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    storeMenu->HideStoreMenu();
    EXPECT_FALSE(storeMenu->storeTabsMenu->activeSelf());
}

TEST_F(StorePanel, APackPaidWithTheExactBalanceAddsItsDrinks) {
    // Exactly the price of pack 1: a balance equal to the price must be accepted and leave 0.
    PreferenceManager::SetCurrentBalance(500);
    storeMenu->BuyEnergyWithCoins(1);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 0);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 10);
    EXPECT_EQ(storeMenu->coinsText->text, "0");
    storeMenu->BuyEnergyWithCoins(7);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 10);
}

TEST_F(StorePanel, TheSingleDrinkBoughtInTheStoreTutorialIsDrunkAndEndsTheTutorialsBlocking) {
    using Pranklore_5::TutorialType;
    // Both conditions are needed for the drink to be used at once: the store step must be running
    // and the pack must be the single drink. The second and third cases each break one of them.
    struct Case {
        const char* what;
        TutorialType running;
        int pack;
        bool drunk;
    };
    const std::vector<Case> cases = {
        {"a single drink in the store tutorial", TutorialType::STORE_TUTORIAL, 0, true},
        {"a single drink in another step", TutorialType::ENERGY_TUTORIAL, 0, false},
        {"ten drinks in the store tutorial", TutorialType::STORE_TUTORIAL, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp before the body and runs TearDown after it, so this
        // pair in the loop stays balanced and gives the case a fresh scene.
        TearDown();
        SetUp();
        auto* energy = world().CreateGameObject("EnergyManager")->AddComponent<EnergyManager>();
        energy->Energy(40);
        GameObject* holder = world().CreateGameObject("Tutorials");
        // The holder stays inactive until the step list and starting step are filled in, so the
        // handler first becomes active with its data complete.
        holder->SetActive(false);
        auto* tutorials = holder->AddComponent<Pranklore_5::TutorialsHandler>();
        Pranklore_5::Tutorial step;
        step.tutorialType = c.running;
        step.isCompleted = false;
        tutorials->tutorials = {step};
        tutorials->startingTutorial = c.running;
        holder->SetActive(true);
        ASSERT_TRUE(tutorials->CurrentTutorialIs(c.running));
        storeMenu->ShowStoreMenu(MenuTab::ENERGY_MENU);
        storeMenu->Toggle_TutorialBlock(true);
        storeMenu->tutorialInstructionBox->SetActive(true);
        // Gives exactly the pack's price, 100 for one drink or 500 for ten, so the balance must
        // end at 0 in all three cases.
        const int price = c.pack == 0 ? 100 : 500;
        PreferenceManager::SetCurrentBalance(price);

        storeMenu->BuyEnergyWithCoins(c.pack);

        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 0) << "the coins are taken either way";
        // The charge has to be the last event recorded; nothing may be reported after it, even
        // when the purchase ends the tutorial.
        EXPECT_EQ(events().back().kind, platform::sdk::AnalyticsEventKind::Resource);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), c.drunk ? 0 : (c.pack == 0 ? 1 : 10));
        // The drink adds 30 to the starting 40, giving 70; in the other cases it goes into stock
        // and energy stays at 40.
        EXPECT_FLOAT_EQ(energy->Energy(), c.drunk ? 70.0f : 40.0f);
        EXPECT_EQ(PreferenceManager::IsGivenTutorialPerformed(TutorialType::ENERGY_TUTORIAL), c.drunk);
        EXPECT_EQ(PreferenceManager::IsGivenTutorialPerformed(TutorialType::STORE_TUTORIAL), c.drunk)
            << "the store step ends with the purchase and stores its own flag";
        EXPECT_EQ(PreferenceManager::IsEnergyTutorialPlayed(), c.drunk);
        EXPECT_EQ(storeMenu->storeTabsMenu->activeSelf(), !c.drunk);
        EXPECT_EQ(Shown("StoreMenu/StoreTabsMenu/TutorialBlock"), !c.drunk);
        EXPECT_EQ(storeMenu->tutorialInstructionBox->activeSelf(), !c.drunk);
    }
}

// The back key is the store's close button, in the store step too, where it ends the step as the
// button does.
TEST_F(StorePanel, TheBackKeyClosesTheStoreAsItsCloseButtonDoesAlsoInTheStoreTutorial) {
    using Pranklore_5::TutorialType;
    for (const bool inTutorial : {true, false}) {
        SCOPED_TRACE(inTutorial ? "in the store tutorial" : "outside it");
        TearDown();
        SetUp();
        GameObject* holder = world().CreateGameObject("Tutorials");
        holder->SetActive(false);
        auto* tutorials = holder->AddComponent<Pranklore_5::TutorialsHandler>();
        Pranklore_5::Tutorial step;
        // A handler is present in both runs, so the difference tested is which step is running and
        // not whether tutorials exist.
        step.tutorialType = inTutorial ? TutorialType::STORE_TUTORIAL : TutorialType::ENERGY_TUTORIAL;
        step.isCompleted = false;
        tutorials->tutorials = {step};
        tutorials->startingTutorial = step.tutorialType;
        holder->SetActive(true);
        // Lets the activated handler run before the store is opened and the back key is pressed.
        Frames();
        storeMenu->ShowStoreMenu(MenuTab::COINS_MENU);
        PressBack();
        Frames();
        EXPECT_FALSE(storeMenu->storeTabsMenu->activeSelf());
        EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NONE);
        EXPECT_EQ(PreferenceManager::IsGivenTutorialPerformed(TutorialType::STORE_TUTORIAL), inTutorial)
            << "the store step ends with the store";
    }
}

TEST_F(StorePanel, AFreebieKeepsThePreviousChoiceForAnUnknownIndex) {
    storeMenu->ShowStoreMenu(MenuTab::STARS_MENU);
    storeMenu->WatchVideoForFreeReward(1);
    // Index 5 matches no freebie and must leave the earlier choice of 1 in place, so the reward
    // below still pays a star.
    storeMenu->WatchVideoForFreeReward(5);
    EXPECT_EQ(storeMenu->freeItemOnRewardedVideo, 1);
    EXPECT_EQ(DesignEvents().back(), "Store:StarTab:Free:rAdNotAvailable");
    // Calls the reward step directly, since no ad was available; the star comes from the choice
    // kept above.
    storeMenu->RewardAfterRad();
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 1);
    EXPECT_EQ(DesignEvents().back(), "Store:StarTab:Free:rAdDisplayed");
}

}  // namespace

namespace {

class StorePanelLife : public LevelScene {};

TEST_F(StorePanelLife, EveryPlayOfTheLevelKeepsTheOnePanelItStartedWith) {
    Build(1, 1);
    // Kept as a plain pointer so that identity can be compared after the replays: an equal but
    // newly made panel would fail.
    StoreMenu* first = StoreMenu::Instance.get();
    ASSERT_NE(first, nullptr);
    first->freeItemOnRewardedVideo = 2;  // a freebie chosen before the reload is still the panel's
    for (int play = 0; play < 2; ++play) {
        Replay();
        EXPECT_EQ(world().FindObjectsOfType<StoreMenu>(true).size(), 1u) << "play " << play;
        EXPECT_EQ(StoreMenu::Instance.get(), first);
    }
    EXPECT_EQ(first->freeItemOnRewardedVideo, 2);
    // Checks that the panel's link to its own child object also survived, before the next line
    // uses it.
    ASSERT_TRUE(first->storeTabsMenu);
    first->ShowStoreMenu(MenuTab::COINS_MENU);
    EXPECT_TRUE(first->coinsMenu->activeSelf()) << "the kept panel still works in the new scene";
}

}  // namespace
