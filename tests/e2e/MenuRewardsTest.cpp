/*
 * Claims the shipped menu's rewards by pressing its real buttons or calling the paying method,
 * then compares the stored balances and stock with what the menu displays. SetUp opens the menu
 * scene and finds the prop inventory in it; TearDown drops the world before the base fixture. The
 * balance test calls both by hand between its cases, so that each payout starts from a newly
 * opened menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/gifts/DailyGifts.h"
#include "menus/rewards/GlobalInventory.h"
#include "menus/uianim/GiftBoxMoveTween.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// The inventory pointer belongs to the world and is valid only as long as that world; SetUp looks
// it up again whenever it builds a new one.
class ShippedMenu : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        world->StepFrames(1);
        inventory = world->FindObjectOfType<GlobalInventory>();
        ASSERT_NE(inventory, nullptr);
    }
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    GlobalInventory* inventory = nullptr;
};

TEST_F(ShippedMenu, TheFirstVisitStoresTheThirteenPropStockAndAPrizeAddsToIt) {
    // The stock is kept as JSON in the preferences and this is a parsed copy, so it has to be read
    // and parsed again after the merge to see the new quantity.
    auto stock = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
    ASSERT_TRUE(stock);
    ASSERT_EQ(stock->size(), 13u);
    EXPECT_EQ((*stock)[1].Name, "Cake");
    // The test adds to whatever the first visit stored: a start of 2 cakes and a prize of 3 must
    // give 5. The name check above makes sure that entry 1 is the cake.
    const int cakes = (*stock)[1].quantity;
    RewardItem prize;
    prize.name = RewardItemNames::Cake;
    prize.rewardQuantity = 3;
    inventory->MergeRewardInInventory(prize, "DailyGifts");
    stock = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
    ASSERT_TRUE(stock);
    EXPECT_EQ((*stock)[1].quantity, cakes + 3);
}

TEST_F(ShippedMenu, GiftsStandOnTheFirstSpawnPointsAndBob) {
    std::vector<GiftBoxMoveTween*> gifts = world->FindObjectsOfType<GiftBoxMoveTween>();
    ASSERT_FALSE(gifts.empty());
    GameObject* first = world->Find("GiftSpawner/Point1");
    ASSERT_NE(first, nullptr);
    bool onFirst = false;
    // One gift on Point1 is enough here, whichever position it has in the list. After 20 frames,
    // though, every gift found must have left its StartPos.
    for (auto* g : gifts) onFirst |= g->StartPos == first->transform().position();
    EXPECT_TRUE(onFirst);
    world->StepFrames(20);
    for (auto* g : gifts) EXPECT_NE(g->transform().localPosition(), g->StartPos);
}

TEST_F(ShippedMenu, AFirstVisitOffersTheDailyBonusAndTheFirstGift) {
    // Clicks without running a frame, so the balance and text checks that follow a press expect
    // the click itself to have done the work.
    auto press = [&](const char* path) {
        GameObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::Button>()->Click();
    };
    auto* menu = world->FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->CoinsValueInMenu.get(), nullptr);
    ASSERT_NE(menu->StarValueInMenu.get(), nullptr);
    auto* gifts = world->FindObjectOfType<DailyGifts>();
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->mainMenuObj.get(), menu);
    press("DailyGifts/SubscriptionDailyReward/Popup/ClaimButton");
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 100);
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 10);
    EXPECT_EQ(menu->CoinsValueInMenu->text, "100") << "the menu's balances are refreshed";
    EXPECT_EQ(menu->StarValueInMenu->text, "10");
    ASSERT_FALSE(gifts->rewards.empty());
    // The sums below add this reward's quantity to the coin balance, which is right only if the
    // first reward is coins. With a quantity of 50, for example, the balance and the text would
    // both read 150.
    ASSERT_EQ(gifts->rewards[0].name, RewardItemNames::Coin);
    press("DailyGifts/GiftButton");
    press("DailyGifts/FreeRewardPopup/ClaimButton");
    EXPECT_EQ(PreferenceManager::GetLatestDailyRewardIndex(), 1);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 100 + gifts->rewards[0].rewardQuantity);
    EXPECT_EQ(menu->CoinsValueInMenu->text, std::to_string(100 + gifts->rewards[0].rewardQuantity));
    world->Step(1.0);
    EXPECT_NE(world->Find("DailyGifts/FreeRewardPopup/ClaimNextButton"), nullptr) << "the next day, for a video";
}

// Whatever pays coins or stars in the menu, the front screen and the header strip above it show
// the same balances afterwards, and both show the stored ones.
TEST_F(ShippedMenu, EveryBalanceChangeShowsTheSameCountsOnTheFrontScreenAndTheHeaderStrip) {
    // Reaches the world through the fixture at the moment of the press, so it keeps working after
    // SetUp has replaced the world between cases.
    auto press = [&](const std::string& path) {
        GameObject* o = world->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::Button>()->Click();
    };
    struct Case {
        const char* what;
        std::function<void()> pay;
    };
    const std::vector<Case> cases = {
        {"the daily bonus", [&] { press("DailyGifts/SubscriptionDailyReward/Popup/ClaimButton"); }},
        {"the first daily gift",
         [&] {
             press("DailyGifts/GiftButton");
             press("DailyGifts/FreeRewardPopup/ClaimButton");
         }},
        {"the wheel's free spin",
         [&] {
             auto* wheel = world->FindObjectOfType<FortuneWheel>(true);
             ASSERT_NE(wheel, nullptr);
             // Slots count from 1, which leaves 0 free to mean "none found yet" and to keep the
             // loop going. A coin prize at index 2 gives slot 3.
             int coinSlot = 0;
             for (std::size_t i = 0; i < wheel->rewards.size() && !coinSlot; ++i)
                 if (wheel->rewards[i].name == RewardItemNames::Coin) coinSlot = static_cast<int>(i) + 1;
             ASSERT_GT(coinSlot, 0) << "the shipped wheel has a coin prize";
             // Each probability entry is left with the coin slot as its single result, so the spin
             // pays coins whichever entry the draw picks.
             for (Probabilty& p : wheel->wheelSpinProbability) p.indexesForResults = {coinSlot};
             press("FortuneWheelButton/WheelButton");
             wheel->freeSpinBtn->GetComponent<platform::Button>()->Click();
             // Runs past the end of the spin by 0.2 s, so that the prize has been paid before the
             // balances are read.
             world->Step(FortuneWheel::kSpinSeconds + 0.2);
         }},
        {"free coins for a watched video", [&] { world->FindObjectOfType<MainMenu>()->UpdateCoins(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A repeated case would find its bonus or free spin already claimed, and balances would
        // carry over; starting again gives each payout a first visit.
        TearDown();
        SetUp();
        auto* menu = world->FindObjectOfType<MainMenu>();
        auto* header = world->FindObjectOfType<MenuHeadeHandler>(true);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(header, nullptr) << "the menu's balance strip";
        ASSERT_NE(header->coinsText.get(), nullptr);
        ASSERT_NE(header->starsText.get(), nullptr);
        // Without a rise in the stored balance the four text comparisons could pass on unchanged
        // figures, so each case must first prove that it paid.
        const int coinsBefore = PreferenceManager::GetCurrentBalance();
        c.pay();
        world->RunFrame();
        const std::string coins = std::to_string(PreferenceManager::GetCurrentBalance());
        const std::string stars = std::to_string(PreferenceManager::CurrentStarsBalance());
        EXPECT_GT(PreferenceManager::GetCurrentBalance(), coinsBefore) << "the case pays coins";
        EXPECT_EQ(menu->CoinsValueInMenu->text, coins);
        EXPECT_EQ(header->coinsText->text, coins);
        EXPECT_EQ(menu->StarValueInMenu->text, stars);
        EXPECT_EQ(header->starsText->text, stars);
    }
}

}  // namespace
