#include "game_core/state/PreferenceManager.h"
#include "menus/StoreMenu.h"
#include "platform/ui/Selectable.h"
#include "player/items/ItemKinds.h"
#include "support/GamePlayScene.h"

namespace {

class StorePanel : public GamePlayScene {
protected:
    void SetUp() override {
        GamePlayScene::SetUp();
        storeMenu = StoreMenu::Instance.get();
        ASSERT_NE(storeMenu, nullptr);
    }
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
    EXPECT_FALSE(storeMenu->energyBtn->gameObject().activeSelf());
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Store:Show", "Store:EnergyTab:Show"}));
}

TEST_F(StorePanel, AnUnaffordableCoinPackReturnsToTheEnergyTabAndAStarPackClosesTheStore) {
    storeMenu->ShowStoreMenu(MenuTab::ENERGY_MENU);
    storeMenu->BuyEnergyWithCoins(1);
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    EXPECT_TRUE(storeMenu->notEnoughCoinsPanel->activeSelf());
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
    EXPECT_EQ(storeMenu->previousMenuTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    storeMenu->HideStoreMenu();
    EXPECT_FALSE(storeMenu->storeTabsMenu->activeSelf());
}

TEST_F(StorePanel, APackPaidWithTheExactBalanceAddsItsDrinks) {
    PreferenceManager::SetCurrentBalance(500);
    storeMenu->BuyEnergyWithCoins(1);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 0);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 10);
    EXPECT_EQ(storeMenu->coinsText->text, "0");
    storeMenu->BuyEnergyWithCoins(7);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 10);
}

TEST_F(StorePanel, AFreebieKeepsThePreviousChoiceForAnUnknownIndex) {
    storeMenu->ShowStoreMenu(MenuTab::STARS_MENU);
    storeMenu->WatchVideoForFreeReward(1);
    storeMenu->WatchVideoForFreeReward(5);
    EXPECT_EQ(storeMenu->freeItemOnRewardedVideo, 1);
    EXPECT_EQ(DesignEvents().back(), "Store:StarTab:Free:rAdNotAvailable");
    storeMenu->RewardAfterRad();
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 1);
    EXPECT_EQ(DesignEvents().back(), "Store:StarTab:Free:rAdDisplayed");
}

}  // namespace
