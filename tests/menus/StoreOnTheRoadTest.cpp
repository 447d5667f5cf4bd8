// The store panel and the coin store as a run meets them: the first scene (with its ad object and
// item catalog), then the menu, whose panel is kept for the rest of the run. Buttons are pressed
// by their paths in the shipped content; videos go through the ad network on this machine.

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/StoreMenu.h"
#include "menus/store/StoreScript.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemKinds.h"
#include "services/AdmobAdsManager.h"
#include "platform/core/Validate.h"
#include "support/SimulatedAds.h"
#include "support/TestWorld.h"

namespace {

using platform::sdk::AnalyticsEvent;
using platform::sdk::AnalyticsEventKind;
using platform::sdk::ResourceFlow;

// Both prefixes end in a slash, so a test appends the rest of the path. Together they must match
// the full path from the root that Object builds.
const std::string kPanel = "StoreMenu/StoreTabsMenu/";
const std::string kStunStore = "StunGunStore/";

/// From the splash into the menu, over a fresh install, with the menu's first rewarded request
/// asked for (as the menu controller does when it starts) unless a test scripts it first.
class StoreOnTheRoad : public GameCoreFixture {
protected:
    // The order matters. The ad network is scripted after the world exists but before the splash
    // loads, so the first request already meets the script. One more frame runs after the menu
    // becomes active, before its ad object and panel are looked up. A failed assertion leaves the
    // remaining pointers null.
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        world_ = std::make_unique<platform::World>(content_, platform::WorldSettings{});
        BeforeTheSplash();
        ConsentAnsweredEarlier();
        ASSERT_TRUE(world_->LoadSceneNow("Splash"));
        ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "Menu"; }));
        world().RunFrame();
        ads = world().FindObjectOfType<AdmobAdsManager>();
        ASSERT_NE(ads, nullptr);
        store = StoreMenu::Instance.get();
        ASSERT_NE(store, nullptr) << "the menu places the store panel";
    }
    void TearDown() override {
        // The world goes before the base fixture is torn down, the reverse of the order in SetUp.
        // The ads and store pointers must not be used after this.
        world_.reset();
        GameCoreFixture::TearDown();
    }
    /// Scripts the ad network before anything asks it for an ad.
    virtual void BeforeTheSplash() {}
    platform::World& world() { return *world_; }

    // The condition is tested before the first frame, so one that already holds costs no time. The
    // limit is measured in unscaled time, so a paused game with time scale 0 still runs into it
    // instead of looping forever.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = world().unscaledTime() + seconds;
        while (!done()) {
            if (world().unscaledTime() > end) return false;
            world().RunFrame();
        }
        return true;
    }
    /// An object by its full path, active or not.
    GameObject* Object(const std::string& path) {
        // Builds the path of each live object by walking up its parents and returns the first
        // match. A root object's path is just its name. If two objects share a path, the one
        // earlier in the world's list wins.
        for (const auto& o : world().objects()) {
            if (o->IsDestroyed()) continue;
            std::string full = o->name();
            for (Transform* p = o->transform().parent(); p; p = p->parent()) full = p->gameObject().name() + "/" + full;
            if (full == path) return o.get();
        }
        return nullptr;
    }
    bool Shown(const std::string& path) {
        // True only if the object and its parents are active. A missing object also gives false,
        // so tests that care about the difference check Object for null as well.
        GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    // Clicks the button component directly and does not look at whether it is visible. The
    // assertions leave this helper only: a wrong path marks the test as failed, but the test goes
    // on.
    void Press(const std::string& path) {
        GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
    }
    /// Asks for a rewarded video and waits for its answer.
    void LoadVideo() {
        ads->LoadRewardedVideo();
        // One second is longer than the 0.2 s a scripted no-fill answer takes, so the result is
        // known when this returns.
        world().Step(1.0);
    }
    /// Long enough for any scripted video to play out and report.
    void Watch() { world().Step(3.0); }
    int Coins() { return PreferenceManager::GetCurrentBalance(); }
    int Stars() { return PreferenceManager::CurrentStarsBalance(); }
    int Drinks() { return PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK); }
    // Counts design events whose id matches in full; a longer id with the same start is not
    // counted.
    int Count(const std::string& designEvent) {
        int n = 0;
        for (const AnalyticsEvent& e : events()) n += e.kind == AnalyticsEventKind::Design && e.eventId == designEvent;
        return n;
    }
    // Counts the charges recorded so far. Tests take the number before a press and compare it
    // afterwards, so earlier purchases do not matter.
    int Sinks() {
        int n = 0;
        for (const AnalyticsEvent& e : events()) n += e.kind == AnalyticsEventKind::Resource && e.flow == ResourceFlow::Sink;
        return n;
    }
    /// The stun-gun store's page, shown as the menu's store button shows it.
    StoreScript* OpenStunStore() {
        GameObject* page = Object(kStunStore + "StorePopUp");
        if (!page) return nullptr;
        page->SetActive(true);
        // Gives the page a frame after it becomes active, before a test reads its texts or packs.
        world().RunFrame();
        return page->GetComponent<StoreScript>();
    }

    // Declared before the world that uses it: members are destroyed in reverse order, so the
    // content outlives the world even without the reset in TearDown.
    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    // Both objects belong to the world and are only borrowed here.
    AdmobAdsManager* ads = nullptr;
    StoreMenu* store = nullptr;
};

TEST_F(StoreOnTheRoad, TheMenusPanelIsTheOneKeptForTheRunAndStartsWithTheEnergyTabHidden) {
    EXPECT_FALSE(Shown(kPanel + "TabsPanel/EnergyTabButton"));
    EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu")) << "closed until asked for";
    // The panel must have found the same ad object the fixture found, or its freebie buttons would
    // have nothing to ask for a video.
    EXPECT_EQ(store->mediationHandler.get(), ads);
    LevelEntry::ChooseLevel(1, 1);
    ASSERT_TRUE(world().LoadSceneNow("LoadingScene"));
    // Lets the newly loaded scene settle, so that its extra panel is gone before the panels are
    // counted.
    world().RunFrame();
    EXPECT_EQ(StoreMenu::Instance.get(), store) << "the loading scene's own panel gives way";
    EXPECT_EQ(world().FindObjectsOfType<StoreMenu>(true).size(), 1u);
}

TEST_F(StoreOnTheRoad, TheTabButtonsSwitchTheTabsAndTheCloseButtonClosesTheStore) {
    store->ShowStoreMenu(MenuTab::COINS_MENU);
    Press(kPanel + "TabsPanel/StarsTabButton");
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::STARS_MENU);
    EXPECT_TRUE(Shown(kPanel + "TabsPanel/StarsMenu"));
    EXPECT_FALSE(Shown(kPanel + "TabsPanel/CoinsMenu"));
    Press(kPanel + "TabsPanel/CoinsTabButton");
    EXPECT_TRUE(Shown(kPanel + "TabsPanel/CoinsMenu"));
    // This tab was opened by a tab button and not by a failed purchase, so one press closes the
    // whole store.
    Press(kPanel + "UpperStrip/CloseButton");
    EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu"));
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NONE);
    EXPECT_EQ(Count("Store:Close"), 1);
}

TEST_F(StoreOnTheRoad, CoinsBuyStockAtTheCatalogPriceAndTooFewOpenThePopupThatLeadsToTheStore) {
    const InventoryItem* hammer = InventoryList::instance->GetItem(ItemName::HAMMER);
    ASSERT_NE(hammer, nullptr);
    ASSERT_GT(hammer->price, 0);
    PreferenceManager::SetCurrentBalance(hammer->price);  // exactly the price
    bool bought = false;
    store->PurchaseItemForStock(ItemName::HAMMER, bought);
    EXPECT_TRUE(bought);
    EXPECT_EQ(Coins(), 0);
    // The balance is held in two places, the stored value read by Coins and this static copy; a
    // purchase must update both.
    EXPECT_EQ(PreferenceManager::currentBalance, 0);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 1);
    // A reference into the event list, so it is read in full before the next purchase can add to
    // that list.
    const AnalyticsEvent& sink = events().back();
    EXPECT_EQ(sink.kind, AnalyticsEventKind::Resource);
    EXPECT_EQ(sink.currency, "金币");
    EXPECT_FLOAT_EQ(sink.amount, static_cast<float>(hammer->price));
    EXPECT_EQ(sink.itemType, "InventoryItem");
    EXPECT_EQ(sink.itemId, "HAMMER");

    // The same press again, its flag still true from the first: nothing is charged or reported bought.
    store->PurchaseItemForStock(ItemName::HAMMER, bought);
    EXPECT_FALSE(bought);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 1);
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    // The purchase was made with no store tab open, so the popup records itself as the previous
    // tab and its close button has nowhere to return to.
    EXPECT_EQ(store->previousMenuTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    EXPECT_TRUE(Shown(kPanel + "NotEnoughCoinsPopup"));
    EXPECT_TRUE(Shown(kPanel + "NotEnoughCoinsPopup/FreeCoinsButton")) << "the popup offers the coins freebie";
    Press(kPanel + "NotEnoughCoinsPopup/CloseButton");
    EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu")) << "a popup opened by a purchase closes the store";
}

TEST_F(StoreOnTheRoad, APackThePlayerCannotAffordOnTheEnergyTabReturnsThereFromTheCoinsPopup) {
    store->ShowStoreMenu(MenuTab::ENERGY_MENU);
    // One coin short of the 500 that ten drinks cost, the largest balance that must be refused.
    PreferenceManager::SetCurrentBalance(499);
    Press(kPanel + "TabsPanel/EnergyMenu/TenDrinksForCoins");
    EXPECT_TRUE(Shown(kPanel + "NotEnoughCoinsPopup"));
    EXPECT_EQ(Coins(), 499);
    // Taken while the popup is open: going back to the energy tab shows the store again and
    // records one more Store:Show.
    const int shows = Count("Store:Show");
    Press(kPanel + "NotEnoughCoinsPopup/CloseButton");
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::ENERGY_MENU);
    EXPECT_TRUE(Shown(kPanel + "TabsPanel/EnergyMenu"));
    EXPECT_EQ(Count("Store:Show"), shows + 1);

    // One star short of the 75 that a single drink costs.
    PreferenceManager::CurrentStarsBalance(74);
    Press(kPanel + "TabsPanel/EnergyMenu/OneDrinkForStars");
    EXPECT_TRUE(Shown(kPanel + "NotEnoughStarsPopup"));
    EXPECT_TRUE(Shown(kPanel + "NotEnoughStarsPopup/FreeStarButton"));
    Press(kPanel + "NotEnoughStarsPopup/CloseButton");
    EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu")) << "the stars popup has no way back";
    EXPECT_EQ(Stars(), 74);
    EXPECT_EQ(Drinks(), 0);
}

/// One press of a buy button, and a second one right after it, which the balance left by the
/// first cannot pay: one charge, one grant, and the second opens its popup.
TEST_F(StoreOnTheRoad, ADoublePressIsChargedOnceAndTheBalanceNeverGoesBelowZero) {
    struct Case {
        const char* button;
        int coins, stars;
        int coinsAfter, starsAfter, drinksAfter;
        const char* popup;
    };
    // Each balance pays once but not twice. For example, 150 coins less 100 leaves 50, too few for
    // another drink, and 149 stars less 75 leaves 74. The 999 stars lose 500 and leave 499, one
    // short of a second pack.
    const std::vector<Case> cases = {
        {"TabsPanel/EnergyMenu/OneDrinkForCoins", 150, 0, 50, 0, 1, "NotEnoughCoinsPopup"},
        {"TabsPanel/EnergyMenu/TenDrinksForCoins", 500, 0, 0, 0, 10, "NotEnoughCoinsPopup"},
        {"TabsPanel/EnergyMenu/OneDrinkForStars", 0, 149, 0, 74, 1, "NotEnoughStarsPopup"},
        {"TabsPanel/EnergyMenu/TenDrinksForStars", 0, 999, 0, 499, 10, "NotEnoughStarsPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PreferenceManager::SetCurrentBalance(c.coins);
        PreferenceManager::CurrentStarsBalance(c.stars);
        // Stock is reset along with both balances, since drinks bought in one case would otherwise
        // add to the next.
        PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 0);
        store->ShowStoreMenu(MenuTab::ENERGY_MENU);
        const int sinks = Sinks();
        Press(kPanel + c.button);
        Press(kPanel + c.button);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Stars(), c.starsAfter);
        EXPECT_EQ(Drinks(), c.drinksAfter);
        EXPECT_EQ(Sinks(), sinks + 1);
        EXPECT_TRUE(Shown(kPanel + c.popup));
        // The labels must show the balance after the charge, and the refused second press must not
        // leave an older number there.
        EXPECT_EQ(store->coinsText->text, std::to_string(c.coinsAfter));
        EXPECT_EQ(store->starsText->text, std::to_string(c.starsAfter));
        // Closing the coins popup only returns to the energy tab, so a second close is needed
        // before the next case. The stars popup already closes the store with the first.
        store->HideStoreMenu();
        store->HideStoreMenu();
    }
}

/// A listener that presses the same button again from inside the purchase (an analytics
/// forwarder reacting to the charge, say) buys nothing more.
TEST_F(StoreOnTheRoad, APurchaseAskedForFromInsideAnotherIsNotCharged) {
    struct Case {
        const char* what;
        std::function<void()> press;
        int coinsAfter;
    };
    StoreScript* stunStore = OpenStunStore();
    ASSERT_NE(stunStore, nullptr);
    // Expected balances are 1000 less one price: 900 after a 100-coin drink. The other two read
    // their price from the catalog and the pack list, so a change in the content does not break
    // them.
    const std::vector<Case> cases = {
        {"an energy pack", [&] { Press(kPanel + "TabsPanel/EnergyMenu/OneDrinkForCoins"); }, 900},
        {"a stock item", [&] { bool ok = false; store->PurchaseItemForStock(ItemName::HAMMER, ok); },
         1000 - InventoryList::instance->GetItem(ItemName::HAMMER)->price},
        {"a stun-gun pack", [&] { Press(kStunStore + "StorePopUp/Pack0"); }, 1000 - stunStore->VGPPacks[0].Price},
    };
    store->ShowStoreMenu(MenuTab::ENERGY_MENU);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceManager::SetCurrentBalance(1000);
        // Set before the nested press so that the listener reacts once; without it, a purchase
        // that was wrongly let through would call the listener again and again.
        bool inside = false;
        const int id = platform::sdk::Analytics::Current().AddListener([&](const AnalyticsEvent& e) {
            if (e.kind != AnalyticsEventKind::Resource || e.flow != ResourceFlow::Sink || inside) return;
            inside = true;
            // Runs while the outer purchase is still reporting its charge, which is the moment a
            // second charge could slip in.
            c.press();
        });
        const int sinks = Sinks();
        c.press();
        // The listener holds references to locals of this loop pass, so it has to be removed
        // before they go out of scope.
        platform::sdk::Analytics::Current().RemoveListener(id);
        // Proves that the nested press really happened; otherwise the single charge below would
        // show nothing.
        EXPECT_TRUE(inside);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(Sinks(), sinks + 1);
    }
}

TEST_F(StoreOnTheRoad, AnItemBoughtForUseInALevelGoesIntoTheInventoryAndTheStockEndsWhereItWas) {
    PreferenceManager::SetCurrentBalance(1000);
    // No level is running in the menu, so there is no inventory to receive the hammer and the unit
    // stays in stock. That leaves the count of 1 the second half starts from.
    store->PurchaseItemForUsage(ItemName::HAMMER);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 1) << "no level: the unit bought stays in stock";

    LevelEntry::ChooseLevel(1, 1);
    ASSERT_TRUE(world().LoadSceneNow("GamePlay"));
    LevelEntry::RunFirstFrameAndContinue(world());
    world().Step(1.6);
    // The level must use the panel carried over from the menu, as the purchase below goes through
    // the pointer taken there.
    ASSERT_EQ(StoreMenu::Instance.get(), store);
    InventoryManager* inventory = GameManager::Instance->inventoryManager.get();
    ASSERT_NE(inventory, nullptr);
    // Read again after the level has loaded, so the check covers the price of this purchase alone.
    const int coins = Coins();
    store->PurchaseItemForUsage(ItemName::HAMMER);
    EXPECT_EQ(Coins(), coins - InventoryList::instance->GetItem(ItemName::HAMMER)->price);
    // The stock was 1 before this purchase and is 1 after it: the new unit went to the inventory,
    // and the older one was not used up.
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 1);
    ASSERT_NE(inventory->GetCurrentItem(), nullptr);
    EXPECT_EQ(inventory->GetCurrentItem()->itemName, ItemName::HAMMER) << "the unit bought is the unit used";
}

TEST_F(StoreOnTheRoad, TheStunGunStoreSellsPacksRefreshesItsListenersAndSendsThePoorToBuyCoins) {
    StoreScript* stunStore = OpenStunStore();
    ASSERT_NE(stunStore, nullptr);
    EXPECT_EQ(stunStore->store.get(), nullptr) << "the menu tags nothing \"Store\" for its close to destroy";
    EXPECT_EQ(stunStore->stunGunText->text, std::to_string(PreferenceManager::GetStunCounter()));
    int refreshed = 0;
    stunStore->onStorePurchase.AddListener([&] { ++refreshed; });
    // Copied, so the expected numbers stay fixed whatever the store does to its own list.
    const StorePack pack = stunStore->VGPPacks[1];
    const int stun = PreferenceManager::GetStunCounter(), stealth = PreferenceManager::GetInvisibleCounter();
    // Exactly one pack's price, which makes the first press succeed and leaves 0 for the second,
    // refused one.
    PreferenceManager::SetCurrentBalance(pack.Price);
    Press(kStunStore + "StorePopUp/Pack1");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PreferenceManager::GetStunCounter(), stun + pack.Stungun);
    EXPECT_EQ(PreferenceManager::GetInvisibleCounter(), stealth + pack.Stealth);
    EXPECT_EQ(stunStore->stunGunText->text, std::to_string(stun + pack.Stungun));
    // The item id reported for a pack is its index written as text, so the second pack is "1".
    EXPECT_EQ(events().back().itemId, "1");
    EXPECT_EQ(refreshed, 1);

    Press(kStunStore + "StorePopUp/Pack1");
    EXPECT_EQ(Coins(), 0);
    // A refused purchase does not notify the listeners; the count stays at the one from the pack
    // that was paid for.
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(Shown(kStunStore + "StorePopUp"));
    EXPECT_TRUE(Shown(kStunStore + "BuyCoinsPanel"));
    EXPECT_EQ(Count("Menu:Multiplayer:NotEnoughCoins_StorePanel:Show"), 1);
    Press(kStunStore + "BuyCoinsPanel/OkButton");
    EXPECT_FALSE(Shown(kStunStore + "BuyCoinsPanel"));
    EXPECT_TRUE(Shown(kStunStore + "StorePopUp")) << "back to the packs";

    stunStore->OnStoreButtonPressed(7);  // no such pack
    stunStore->OnStoreButtonPressed(-1);
    // An index past the end and a negative one are both ignored. With no coins left, the balance
    // must stay at 0.
    EXPECT_EQ(Coins(), 0);

    Press(kStunStore + "StorePopUp/MoreCoinsButton");
    ASSERT_TRUE(Shown(kStunStore + "BuyMoreCoinsPopup"));
    Press(kStunStore + "BuyMoreCoinsPopup/StoreButton");
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::COINS_MENU);
    EXPECT_TRUE(Shown(kPanel + "TabsPanel/CoinsMenu"));
    // A frame passes before the popup is looked up, so a removal put off to the end of the frame
    // would show here.
    world().RunFrame();
    ASSERT_NE(Object(kStunStore + "BuyMoreCoinsPopup"), nullptr) << "hidden, kept for the next press";
    EXPECT_FALSE(Shown(kStunStore + "BuyMoreCoinsPopup"));

    // The close hides the popup (it used to destroy it, being the object tagged "Store", so the
    // menu's store button then opened nothing for the rest of the visit).
    world().SetTimeScale(0);
    Press(kStunStore + "StorePopUp/CloseButton");
    world().RunFrame();
    // The game was stopped with time scale 0 just before the press, so a value of 1 shows that
    // closing the store sets time running again.
    EXPECT_EQ(world().timeScale(), 1.0f);
    ASSERT_NE(Object(kStunStore + "StorePopUp"), nullptr);
    EXPECT_FALSE(Shown(kStunStore + "StorePopUp"));
    EXPECT_EQ(StoreScript::closeValue, 1);
}

// --- videos --------------------------------------------------------------------------------

/// One way a video goes, for every video a test plays: with no fill every request of the test
/// finds none; otherwise each video shown plays out as the case says (1 s long).
class StoreVideos : public StoreOnTheRoad, public ::testing::WithParamInterface<testsupport::RewardCase> {
protected:
    void BeforeTheSplash() override {
        using namespace platform::sdk;
        // Answers are used up one per request, and both the menu and the tests ask for videos.
        // Thirty are queued so that a test does not run out and get a filled ad halfway.
        if (!GetParam().fill)
            for (int i = 0; i < 30; ++i) AdNetwork::Current().ScriptLoad(AdFormat::Rewarded, AdLoadAnswer{0.2, false, "No fill"});
    }
    void SetUp() override {
        StoreOnTheRoad::SetUp();
        // A fatal failure in the base set-up returns only from that function. Without this check
        // the next lines could use a null ad object.
        if (HasFatalFailure()) return;
        NextVideo();
        // Confirms that the script took effect before a test relies on it: a video is ready
        // exactly when the case has fill.
        ASSERT_EQ(ads->IsRewardedAdReady(), GetParam().fill);
    }
    /// Scripts the next show and makes sure a video was asked for.
    void NextVideo() {
        using namespace platform::sdk;
        // The plan for showing is queued before the video is requested, so it is in place whenever
        // a button plays that video. Without fill nothing is shown, and no plan is queued.
        if (GetParam().fill) AdNetwork::Current().ScriptShow(AdFormat::Rewarded, AdShowPlan{GetParam().outcome, 1.0, "Internal error"});
        LoadVideo();
    }
};

// The test framework accepts only letters, digits and underscores in these names, so other
// characters become underscores: "a b" turns into "a_b". The cast is needed because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, StoreVideos, ::testing::ValuesIn(testsupport::RewardCases()), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

/// Every freebie button of the panel, pressed twice as a hurried thumb would: a watched video
/// pays its freebie once, and nothing else pays at all.
TEST_P(StoreVideos, EachFreebiePaysOncePerWatchedVideo) {
    struct Case {
        MenuTab tab;
        const char* button;
        int coins, stars, drinks;
        const char* paidEvent;
    };
    const std::vector<Case> cases = {
        {MenuTab::COINS_MENU, "TabsPanel/CoinsMenu/FreeCoinsButton", 50, 0, 0, "Store:CoinsTab:Free:rAdDisplayed"},
        {MenuTab::STARS_MENU, "TabsPanel/StarsMenu/FreeStarButton", 0, 1, 0, "Store:StarTab:Free:rAdDisplayed"},
        {MenuTab::ENERGY_MENU, "TabsPanel/EnergyMenu/FreeDrinkButton", 0, 0, 1, "Store:EnergyTab:Free:rAdDisplayed"},
        {MenuTab::NOT_ENOUGH_COINS_MENU, "NotEnoughCoinsPopup/FreeCoinsButton", 50, 0, 0,
         "NotEnoughCoins:Free:rAdDisplayed"},
        {MenuTab::NOT_ENOUGH_STARS_MENU, "NotEnoughStarsPopup/FreeStarButton", 0, 1, 0,
         "NotEnoughStars:Free:rAdDisplayed"},
    };
    // Expected rewards are multiplied by this number, so one set of checks covers paid and unpaid
    // outcomes. With 1, the coins row ends at 10 + 50 = 60; with 0 it stays at 10.
    const int pays = GetParam().pays;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.button);
        // SetUp has already prepared the first video. Later cases need their own, because the one
        // before was used up.
        if (i > 0) NextVideo();
        PreferenceManager::SetCurrentBalance(10);
        PreferenceManager::CurrentStarsBalance(2);
        PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 0);
        store->ShowStoreMenu(c.tab);
        Press(kPanel + c.button);
        Press(kPanel + c.button);
        Watch();
        EXPECT_EQ(Coins(), 10 + c.coins * pays);
        EXPECT_EQ(Stars(), 2 + c.stars * pays);
        EXPECT_EQ(Drinks(), c.drinks * pays);
        EXPECT_EQ(Count(c.paidEvent), pays);
        // Checked only after a payout, as an unpaid video gives the panel no reason to redraw its
        // label.
        if (pays > 0) {
            EXPECT_EQ(store->coinsText->text, std::to_string(Coins())) << "the reward refreshes the panel";
        }
        store->HideStoreMenu();
        // Clears the record so that the next case counts its own events.
        platform::sdk::Analytics::Current().ClearEvents();
    }
}

TEST_P(StoreVideos, TheStunGunStoresFreeCoinsPayOncePerWatchedVideo) {
    StoreScript* stunStore = OpenStunStore();
    ASSERT_NE(stunStore, nullptr);
    // Listeners are told about free coins as they are about a purchase, so the count must equal
    // the number of payouts, even with two presses.
    int refreshed = 0;
    stunStore->onStorePurchase.AddListener([&] { ++refreshed; });
    PreferenceManager::SetCurrentBalance(10);
    Press(kStunStore + "StorePopUp/FreeCoinsButton");
    Press(kStunStore + "StorePopUp/FreeCoinsButton");
    Watch();
    EXPECT_EQ(Coins(), 10 + 50 * GetParam().pays);
    EXPECT_EQ(refreshed, GetParam().pays);
}

TEST_P(StoreVideos, TheMatchsCoinsPopupPaysOnceAndHeadsForTheMatch) {
    GameObject* popup = Object(kStunStore + "MatchCoinsPopup");
    ASSERT_NE(popup, nullptr);
    // Activating the popup is what reports it as shown. The count of 1 below also means it was not
    // reported while the menu loaded.
    popup->SetActive(true);
    EXPECT_EQ(Count("Menu:Multiplayer:NotEnoughCoins:Show"), 1);
    PreferenceManager::SetCurrentBalance(10);
    Press(kStunStore + "MatchCoinsPopup/VideoButton");
    // Checked right after the press, before time moves on: the notice depends on whether a video
    // is ready, not on how that video ends.
    EXPECT_EQ(Shown(kStunStore + "MatchCoinsPopup/VideoNotAvailable"), !GetParam().fill);
    // Up to the reward only: the match's scene it asks for is not this test's.
    RunUntil([&] { return Count("Menu:Multiplayer:NotEnoughCoins:WatchedrAd") > 0; }, 3.0);
    const int pays = GetParam().pays;
    EXPECT_EQ(Coins(), 10 + 50 * pays);
    EXPECT_EQ(Count("Menu:Multiplayer:NotEnoughCoins:WatchedrAd"), pays);
    // The game type switches to the match only together with the reward; a skipped or failed video
    // must leave it alone.
    EXPECT_EQ(CentralVariables::GAME_TYPE == CentralVariables::gType::multi, pays > 0);
}

TEST_P(StoreVideos, TheLevelsFreeCoinsPopupFindsTheAdObjectPaysOnceAndMarksTheCoinsFree) {
    GameObject* popup = world().Instantiate("UI/GetFreeCoinsPopup");
    ASSERT_NE(popup, nullptr);
    // The popup was just created, so it gets a frame to find the ad object before its button is
    // pressed.
    world().RunFrame();
    PreferenceManager::SetCurrentBalance(10);
    GameObject* button = nullptr;
    // Searches the popup's direct children, so the test does not depend on the name the new
    // instance gets at the root.
    for (Transform* child : popup->transform().children())
        if (child->gameObject().name() == "VideoButton") button = &child->gameObject();
    ASSERT_NE(button, nullptr);
    button->GetComponent<platform::Button>()->Click();
    button->GetComponent<platform::Button>()->Click();
    Watch();
    const int pays = GetParam().pays;
    EXPECT_EQ(Coins(), 10 + 50 * pays);
    // The flag that marks the coins as free must follow the payout itself, not the press or the
    // start of the video.
    EXPECT_EQ(PreferenceManager::getFreeCoinsReceived(), pays > 0);
    EXPECT_EQ(Count("Gameplay:Multiplayer:NotEnoughCoins:FreeCoinsReceived"), pays);
    EXPECT_GT(Count("Gameplay:Multiplayer:NotEnoughCoins:VideoNotAvailable"), 0)
        << "the second press finds the video already playing, or none at all";
}

}  // namespace

namespace {

TEST(StunGunPackRules, APackBelowZeroIsReported) {
    testing_support::TestWorld w;
    // The first pack is valid and also leaves Stealth out, so a missing field must not be
    // reported. The other two hold three negative values in all, and the third pack shows that
    // checking goes on after its first bad field.
    w.content->AddTemplate("UI/TestStunStore", R"({"object": {"name": "Store", "components": [
      {"type": "StoreScript", "VGPPacks": [{"Price": 100, "Stungun": 1}, {"Price": -5, "Stungun": 1},
                                          {"Price": 10, "Stungun": -1, "Stealth": -2}]}]}})");
    const platform::ValidationReport report = platform::ValidateContent(w.content);
    std::vector<std::string> found;
    for (const platform::LoadError& e : report.errors) found.push_back(e.object + " " + e.field);
    // Sorted so that the check does not depend on the order in which fields are validated. This
    // puts Stealth before Stungun in the expected list.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Store StoreScript.VGPPacks[1].Price", "Store StoreScript.VGPPacks[2].Stealth",
                                               "Store StoreScript.VGPPacks[2].Stungun"}));
}

}  // namespace
