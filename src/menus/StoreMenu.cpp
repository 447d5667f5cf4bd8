/*
 * Runs the store overlay: opens it on a tab or popup, takes coins or stars for drinks and items,
 * grants the rewarded-video freebies and refreshes balances shown elsewhere in the scene.
 * ShowStoreMenu leads to TabBtnEvent or to a not-enough popup; closing goes through HideStoreMenu,
 * which uses storeOpenedTab and previousMenuTab to decide between going back and closing. The
 * balances and stock live in PreferenceManager, so the buying and granting methods write there and
 * UpdateStats copies the result into the texts. The purchase methods share one flag, which keeps a
 * second purchase from starting inside the first.
 */
#include "menus/StoreMenu.h"

#include "game_core/hints/HintManager.h"
#include "game_core/hud/Toast.h"
#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/StoredCounts.h"
#include "game_core/state/UtilityMethods.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/MainMenu.h"
#include "menus/ScaleAnim.h"
#include "menus/store/PurchaseGuard.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/inventory/StockInventoyMenu.h"
#include "player/items/ItemKinds.h"
#include "services/MediationHandler.h"
#include "teaser/TeaserStoreManager.h"

PL_REGISTER(StoreMenu)

namespace {
void ShowToast(const std::string& text) {
    if (Toast* toast = Toast::current.get()) toast->Show(text, 1.5f);
}
/// The freebie events of the open tab: display and not available; empty for NONE.
std::pair<std::string, std::string> FreebieEvents(MenuTab tab) {
    switch (tab) {
        case MenuTab::COINS_MENU: return {"Store:CoinsTab:Free:DisplayRad", "Store:CoinsTab:Free:rAdNotAvailable"};
        case MenuTab::STARS_MENU: return {"Store:StarTab:Free:DisplayRad", "Store:StarTab:Free:rAdNotAvailable"};
        case MenuTab::ENERGY_MENU: return {"Store:EnergyTab:Free:DisplayRad", "Store:EnergyTab:Free:rAdNotAvailable"};
        case MenuTab::NOT_ENOUGH_COINS_MENU: return {"NotEnoughCoins:Free:DisplayRad", "NotEnoughCoins:Free:rAdNotAvailable"};
        case MenuTab::NOT_ENOUGH_STARS_MENU: return {"NotEnoughStars:Free:DisplayRad", "NotEnoughStars:Free:rAdNotAvailable"};
        case MenuTab::NONE: return {};
    }
    // Reached when `tab` holds a value that is no enumerator; without it such a value would run
    // off the end of a function that must return something.
    return {};
}
// Writes the stock as old count plus `count` and redraws nothing, so callers run UpdateStats
// afterwards.
void AddDrinks(int count) {
    PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK,
                                           PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK) + count);
}
void Click() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}
// Returns void so that a purchase method, itself void, can log and leave in one `return`
// statement.
void LogRefusedPurchase(const std::string& what) {
    platform::Log::Warning("StoreMenu: " + what + " asked for while another purchase is under way; not charged");
}
}  // namespace

void StoreMenu::Awake() {
    // The panel outlives scene loads, so a scene that places its own would add one more panel on
    // every load of that scene: the live panel stays the one, and the newcomer goes.
    if (StoreMenu* live = Instance.get(); live && live != this) {
        platform::Log::Debug("StoreMenu: the store panel of " + live->transform().Path() + " stays; this copy goes");
        world().Destroy(&gameObject());
        return;
    }
    // Reached only when no other panel is live; a duplicate has returned above and leaves Instance
    // pointing at the first panel.
    Instance = this;
}

void StoreMenu::Start() {
    // Looked up once and possibly null, which is why the video methods test it before each use.
    mediationHandler = world().FindObjectOfType<MediationHandler>();
    // Energy is unlimited, so its tab stays hidden unless asked for by name.
    ToggleEnergyTab(false);
    // Only a panel at the root of the scene is marked to survive scene loads; one under a parent
    // is not marked here.
    if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
}

void StoreMenu::OnEnable() { UpdateStats(); }

void StoreMenu::Update() {
    using platform::Input;
    using platform::KeyCode;
    // The key is first only looked at and is consumed after the overlay proves to be showing, so
    // with the store closed the press is left for other screens that listen for it.
    if (!Input::GetKeyDown(KeyCode::Escape) || !storeTabsMenu || !storeTabsMenu->activeSelf()) return;
    // The back key is the store's close button, in the store step too: there it ends the step as
    // the button does, and the step's type, kept after its end, does not hold later stores open.
    if (Input::ConsumeKeyDown(KeyCode::Escape)) CloseStoreMenu();
}

// Both popup panels are hidden before the switch, so a popup left from an earlier opening cannot
// lie over the tab now asked for. NONE shows the overlay and its strip without choosing a tab.
void StoreMenu::ShowStoreMenu(MenuTab tab) {
    previousMenuTab = storeOpenedTab;
    Constant::LogDesignEvent("Store:Show");
    ShowIfPresent(storeTabsMenu, true);
    ShowIfPresent(upperStripPanel, true);
    ShowIfPresent(notEnoughCoinsPanel, false);
    ShowIfPresent(notEnoughStarsPanel, false);
    storeOpenedTab = tab;
    // From a closed store the previous tab would be NONE, so the tab being opened stands in for
    // it: opening ENERGY_MENU from closed leaves both fields at ENERGY_MENU.
    if (previousMenuTab == MenuTab::NONE) previousMenuTab = tab;
    switch (tab) {
        case MenuTab::COINS_MENU: TabBtnEvent(0); break;
        case MenuTab::STARS_MENU: TabBtnEvent(1); break;
        case MenuTab::ENERGY_MENU: TabBtnEvent(2); break;
        case MenuTab::NOT_ENOUGH_COINS_MENU: EnableNotEnoughCoinsPopup(); break;
        case MenuTab::NOT_ENOUGH_STARS_MENU: EnableNotEnoughStarsPopup(); break;
        case MenuTab::NONE: break;
    }
}

// Also serves the tab buttons, so it records the open tab itself instead of relying on
// ShowStoreMenu. It leaves previousMenuTab alone. An index outside 0 to 2 keeps storeOpenedTab as
// it was, although all three contents are hidden.
void StoreMenu::TabBtnEvent(int i) {
    switch (i) {
        case 0:
            storeOpenedTab = MenuTab::COINS_MENU;
            Constant::LogDesignEvent("Store:CoinsTab:Show");
            break;
        case 1:
            storeOpenedTab = MenuTab::STARS_MENU;
            Constant::LogDesignEvent("Store:StarTab:Show");
            break;
        case 2:
            storeOpenedTab = MenuTab::ENERGY_MENU;
            Constant::LogDesignEvent("Store:EnergyTab:Show");
            break;
        default: break;
    }
    ShowIfPresent(tabsPanel, true);
    Click();
    ShowIfPresent(coinsMenu, i == 0);
    ShowIfPresent(starsMenu, i == 1);
    ShowIfPresent(energyMenu, i == 2);
}

void StoreMenu::SpawnCoinsMenu() { ShowStoreMenu(MenuTab::NOT_ENOUGH_COINS_MENU); }

// Remembers the tab it covers, which is what lets HideStoreMenu go back. Called straight from the
// energy tab, previousMenuTab becomes ENERGY_MENU. Called through ShowStoreMenu, storeOpenedTab
// already names the popup, so both fields end as NOT_ENOUGH_COINS_MENU and hiding closes the
// store. It does not show the overlay, which must already be up.
void StoreMenu::EnableNotEnoughCoinsPopup() {
    Constant::LogDesignEvent("NotEnoughCoinsPopup:Show");
    previousMenuTab = storeOpenedTab;
    storeOpenedTab = MenuTab::NOT_ENOUGH_COINS_MENU;
    ShowIfPresent(tabsPanel, false);
    ShowIfPresent(upperStripPanel, false);
    ShowIfPresent(notEnoughCoinsPanel, true);
}

// Works as the coins popup does and likewise expects the overlay to be showing already.
void StoreMenu::EnableNotEnoughStarsPopup() {
    Constant::LogDesignEvent("NotEnoughStarsPopup:Show");
    previousMenuTab = storeOpenedTab;
    storeOpenedTab = MenuTab::NOT_ENOUGH_STARS_MENU;
    ShowIfPresent(tabsPanel, false);
    ShowIfPresent(upperStripPanel, false);
    ShowIfPresent(notEnoughStarsPanel, true);
}

void StoreMenu::HideStoreMenu() {
    Click();
    // The way back applies to the coins popup raised over the energy tab. The strip and tab bar
    // are shown again because the popup hid them. storeOpenedTab becomes ENERGY_MENU, so the next
    // call fails this test and really closes the store.
    if (previousMenuTab == MenuTab::ENERGY_MENU && storeOpenedTab == MenuTab::NOT_ENOUGH_COINS_MENU) {
        Constant::LogDesignEvent("Store:Show");
        ShowIfPresent(storeTabsMenu, true);
        ShowIfPresent(upperStripPanel, true);
        ShowIfPresent(tabsPanel, true);
        ShowIfPresent(notEnoughCoinsPanel, false);
        ShowIfPresent(notEnoughStarsPanel, false);
        storeOpenedTab = MenuTab::ENERGY_MENU;
        ShowIfPresent(energyMenu, true);
        return;
    }
    // The close event is logged only if the overlay was showing, so a call on a store already
    // closed does not count as another close.
    if (storeTabsMenu && storeTabsMenu->activeSelf()) Constant::LogDesignEvent("Store:Close");
    // NONE must be set here: ShowStoreMenu reads it at the next opening to tell a fresh start from
    // a change of tab.
    storeOpenedTab = MenuTab::NONE;
    ShowIfPresent(storeTabsMenu, false);
}

void StoreMenu::CloseStoreMenu() {
    HideStoreMenu();
    // HideStoreMenu reports nothing back, so the overlay's own state tells whether it closed or
    // returned to the energy tab. In the second case the player is still in the store and the
    // tutorial step goes on.
    if (storeTabsMenu && storeTabsMenu->activeSelf()) return;  // back from a popup to its tab
    // The player left the store step without the drink: that ends the step.
    if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get())
        tutorials->StoreTutorialLeftHandling();
}

// Runs whenever the panel is enabled and after drinks or freebies change a balance. It only reads
// the stored values and pushes them to the views, so calling it again is harmless to the counts;
// views absent from the scene are skipped.
void StoreMenu::UpdateStats() {
    if (coinsText) coinsText->text = std::to_string(PreferenceManager::currentBalance);
    if (starsText) starsText->text = std::to_string(PreferenceManager::CurrentStarsBalance());
    // The scene's stock grids (the menu's item stock, the level's stock tray) and its balance
    // headers (the menu's, the loading screen's) show what the store just changed.
    for (StockInventoyMenu* panel : world().FindObjectsOfType<StockInventoyMenu>(true)) panel->UpdateChildCells();
    for (MenuHeadeHandler* header : world().FindObjectsOfType<MenuHeadeHandler>(true)) header->UpdateHeaderStats();
    // The main menu and the teaser level keep coin displays of their own, each refreshed through
    // its own class; other scenes need neither call.
    const std::string& scene = SceneManager::GetActiveSceneName();
    if (scene == Constant::SCENE::MAIN_MENU) {
        if (MainMenu* menu = world().FindObjectOfType<MainMenu>()) menu->updateCoinsValue();
    } else if (scene == Constant::SCENE::GAMEPLAY_TEASERMODE) {
        if (TeaserStoreManager* store = TeaserStoreManager::OfScene()) store->UpdateCoinsValue();
    }
    if (const GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->UpdateStarsCount();
}

// `text` is taken by value and moved into the typing coroutine, which goes on after this call has
// returned. Without a text field nothing is started.
void StoreMenu::ShowStoreMessage(std::string text) {
    if (tutorialText) StartCoroutine(Pranklore_5::UtilityMethods::TypeProceduralText(tutorialText, std::move(text), 2.0f));
}

void StoreMenu::Toggle_TutorialBlock(bool b) {
    for (const Ref<GameObject>& block : TutorialBlock) ShowIfPresent(block, b);
}

// Switches the button and the tab's content together, so hiding the tab does not leave its content
// on screen.
void StoreMenu::ToggleEnergyTab(bool b) {
    if (energyBtn) energyBtn->gameObject().SetActive(b);
    ShowIfPresent(energyMenu, b);
}

void StoreMenu::WatchVideoForFreeReward(int index) {
    if (MainMenu::RefusesMenuVideo(world())) return;
    Click();
    // An index outside 0 to 2 leaves the earlier choice in place. The choice is stored in the
    // panel because RewardAfterRad, run from the video's callback, takes no argument.
    if (index >= 0 && index <= 2) freeItemOnRewardedVideo = index;
    const auto [shown, notAvailable] = FreebieEvents(storeOpenedTab);
    if (mediationHandler && mediationHandler->IsRewardedAdReady()) {
        if (!shown.empty()) Constant::LogDesignEvent(shown);
        // The callback holds a Ref and tests it, so if the panel is gone when the video reports
        // back, nothing is granted and no dead object is touched.
        mediationHandler->ShowRewardedVideo([self = Ref<StoreMenu>(this)] {
            if (self) self->RewardAfterRad();
        });
        return;
    }
    if (!notAvailable.empty()) Constant::LogDesignEvent(notAvailable);
    // No freebie is given on this path; the load is asked for so that a later press may find a
    // video ready.
    if (mediationHandler) mediationHandler->LoadRewardedVideo();
    ShowToast("Rewarded video is not loaded.");
}

// What is granted depends on freeItemOnRewardedVideo alone. The tab open at this moment only picks
// the analytics event: a star earned with the coins tab open is still credited, but no tab event
// is logged for it.
void StoreMenu::RewardAfterRad() {
    using platform::sdk::ResourceFlow;
    // Asks for the next video as soon as this one is used up, unless one is ready already.
    if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
    switch (freeItemOnRewardedVideo) {
        case 2:
            AddDrinks(1);
            ShowToast("1 能量饮料已添加成功.");
            if (storeOpenedTab == MenuTab::ENERGY_MENU) Constant::LogDesignEvent("Store:EnergyTab:Free:rAdDisplayed");
            break;
        case 1:
            // The same name reads the balance without an argument and stores it with one: the
            // inner call reads, the outer one writes the sum.
            PreferenceManager::CurrentStarsBalance(
                stored_counts::Add(PreferenceManager::CurrentStarsBalance(), 1, "CURRENTSTARSBALANCE"));
            Constant::LogResourceEvent(ResourceFlow::Source, Constant::Currency_Star, 1, Constant::RewardedVid,
                                       Constant::RewardedVid);
            ShowToast("1 星星已添加成功");
            if (storeOpenedTab == MenuTab::STARS_MENU) Constant::LogDesignEvent("Store:StarTab:Free:rAdDisplayed");
            else if (storeOpenedTab == MenuTab::NOT_ENOUGH_STARS_MENU)
                Constant::LogDesignEvent("NotEnoughStars:Free:rAdDisplayed");
            break;
        // Covers choice 0 and also any other value the field may have been given, so a finished
        // video always grants something.
        default:
            PreferenceManager::AddToCurrentBalance(50);
            Constant::LogResourceEvent(ResourceFlow::Source, "金币", 50, Constant::RewardedVid, Constant::RewardedVid);
            ShowToast("50 金币已添加成功.");
            if (storeOpenedTab == MenuTab::COINS_MENU) Constant::LogDesignEvent("Store:CoinsTab:Free:rAdDisplayed");
            else if (storeOpenedTab == MenuTab::NOT_ENOUGH_COINS_MENU)
                Constant::LogDesignEvent("NotEnoughCoins:Free:rAdDisplayed");
            break;
    }
    UpdateStats();
}

void StoreMenu::BuyEnergyWithCoins(int pack) {
    Click();
    if (pack != 0 && pack != 1) return;
    // Stays in force until the method returns, through the charge, the delivery and the refresh.
    // The stars and stock purchases use the same flag, so they are refused meanwhile too.
    const PurchaseGuard guard(purchaseUnderWay_);
    if (guard.refused()) return LogRefusedPurchase("an energy pack for coins");
    const int price = pack == 0 ? singleDrinkPrice : 500;
    // The price itself is enough: with 100 coins a single drink is sold and leaves 0, with 99 the
    // popup opens and nothing is charged. The popup is raised directly, not through ShowStoreMenu,
    // so that closing it can return to the energy tab.
    if (PreferenceManager::currentBalance < price) {
        EnableNotEnoughCoinsPopup();
        return;
    }
    PreferenceManager::AddToCurrentBalance(-price);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(price), Constant::Store,
                               pack == 0 ? "Pack of 1 Energy" : "Pack of 10 Energies");
    // During the store tutorial the single drink goes straight into the energy bar.
    if (Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get();
        pack == 0 && tutorials && tutorials->CurrentTutorialIs(Pranklore_5::TutorialType::STORE_TUTORIAL)) {
        // The coins are already taken here. Returning now skips AddDrinks, so the drink handed to
        // the tutorial is not put into stock as well.
        tutorials->EnergyStoreTutorialHandling();
        UpdateStats();
        return;
    }
    AddDrinks(pack == 0 ? 1 : 10);
    ShowToast(pack == 0 ? "1 能量饮料已成功添加." : "10 能量饮料已成功添加.");
    UpdateStats();
}

// Follows the coin purchase with prices of 75 and 500 stars, but has no tutorial case: the drinks
// go into stock whichever step is running.
void StoreMenu::BuyEnergyWithStars(int pack) {
    Click();
    if (pack != 0 && pack != 1) return;
    const PurchaseGuard guard(purchaseUnderWay_);
    if (guard.refused()) return LogRefusedPurchase("an energy pack for stars");
    const int price = pack == 0 ? 75 : 500;
    const int stars = PreferenceManager::CurrentStarsBalance();
    if (stars < price) {
        EnableNotEnoughStarsPopup();
        return;
    }
    // Stores an absolute balance, not a difference: with 80 stars a single drink writes 80 - 75 =
    // 5. The check above keeps the result from going below zero.
    PreferenceManager::CurrentStarsBalance(stars - price);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, Constant::Currency_Star, static_cast<float>(price),
                               Constant::Store, pack == 0 ? "Pack of 1 Energy" : "Pack of 10 Energies");
    AddDrinks(pack == 0 ? 1 : 10);
    ShowToast(pack == 0 ? "1 能量饮料已成功添加." : "10 能量饮料已成功添加.");
    UpdateStats();
}

void StoreMenu::PurchaseItemForStock(ItemName name, bool& isSuccessfulPurchase) {
    // A caller's flag left true from an earlier press must not report this one as bought.
    isSuccessfulPurchase = false;
    const PurchaseGuard guard(purchaseUnderWay_);
    if (guard.refused()) return LogRefusedPurchase(platform::EnumName(name));
    const InventoryList* catalog = InventoryList::instance.get();
    const InventoryItem* entry = catalog ? catalog->GetItem(name) : nullptr;
    // No catalog or no entry means no known price, so the method leaves before anything is
    // charged, with the flag still false.
    if (!entry) return;
    if (PreferenceManager::currentBalance < entry->price) {
        // Goes through ShowStoreMenu, unlike the drink purchases, because this can be called with
        // the overlay closed and the popup alone would not bring it up.
        ShowStoreMenu(MenuTab::NOT_ENOUGH_COINS_MENU);
        return;
    }
    PreferenceManager::AddToCurrentBalance(-entry->price);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(entry->price),
                               "InventoryItem", platform::EnumName(name));
    PreferenceManager::SetItemCountInStock(name, PreferenceManager::GetItemCount(name) + 1);
    // Set last, after the charge and the stock change, so true means both were carried out.
    isSuccessfulPurchase = true;
}

// Buys into stock first and then takes the unit out through the level's inventory. Stock is thus
// the fallback: if the second half fails, the player still owns what was paid for.
void StoreMenu::PurchaseItemForUsage(ItemName name) {
    bool bought = false;
    PurchaseItemForStock(name, bought);
    if (!bought) return;
    const GameManager* hub = GameManager::Instance.get();
    InventoryManager* inventory = hub ? hub->inventoryManager.get() : nullptr;
    // The unit bought is the unit used; when it cannot go into play it stays owned, in stock.
    if (!inventory || !inventory->GetItemFromStock(name))
        platform::Log::Debug("StoreMenu: " + platform::EnumName(name) + " bought for use stays in stock");
}
