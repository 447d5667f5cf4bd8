#pragma once

#include <string>
#include <vector>

#include "menus/StoreMenuRecords.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/items/ItemKinds.h"

class ScaleAnim;
namespace platform {
class Button;
class Text;
}  // namespace platform
class MediationHandler;

/// The one store panel, kept across scene loads: coins, stars and energy tabs and two popups.
/// A panel created while another is live removes itself.
class StoreMenu : public Behaviour {
    PL_COMPONENT(StoreMenu, Behaviour)
    PL_FIELDS(storeTabsMenu, upperStripPanel, tabsPanel, notEnoughCoinsPanel, notEnoughStarsPanel, coinsMenu,
              starsMenu, energyMenu, coinsBtn, starsBtn, energyBtn, coinsBtnStates, starsBtnStates, energyBtnStates,
              coinsText, starsText, tutorialText, tutorialInstructionBox, TutorialBlock, storePackageScale,
              previousMenuTab, freeItemOnRewardedVideo)
    PL_METHODS(HideStoreMenu, CloseStoreMenu, TabBtnEvent, SpawnCoinsMenu, EnableNotEnoughCoinsPopup,
               EnableNotEnoughStarsPopup, UpdateStats, ShowStoreMessage, Toggle_TutorialBlock, ToggleEnergyTab,
               WatchVideoForFreeReward, RewardAfterRad, BuyEnergyWithCoins, BuyEnergyWithStars)

    /// The live store panel.
    inline static Ref<StoreMenu> Instance;
    /// The tab or popup now open.
    inline static MenuTab storeOpenedTab = MenuTab::NONE;
    /// Coins for the energy tab's single drink.
    static constexpr int singleDrinkPrice = 100;

    /// The whole overlay; shown while the store is open.
    Ref<GameObject> storeTabsMenu;
    /// The strip with the balance texts.
    Ref<GameObject> upperStripPanel;
    /// The tab bar with the tab contents.
    Ref<GameObject> tabsPanel;
    Ref<GameObject> notEnoughCoinsPanel, notEnoughStarsPanel;
    Ref<GameObject> coinsMenu, starsMenu, energyMenu;
    Ref<platform::Button> coinsBtn, starsBtn, energyBtn;
    SpriteHolder coinsBtnStates, starsBtnStates, energyBtnStates;
    Ref<platform::Text> coinsText, starsText;
    /// The text of the store's message box.
    Ref<platform::Text> tutorialText;
    /// The store's message box.
    Ref<GameObject> tutorialInstructionBox;
    /// The blocking overlays of the store tutorial.
    std::vector<Ref<GameObject>> TutorialBlock;
    /// The pulse on the energy package.
    Ref<ScaleAnim> storePackageScale;
    /// The tab open before the last ShowStoreMenu or popup.
    MenuTab previousMenuTab = MenuTab::NONE;
    /// The freebie a pending rewarded video grants: 0 coins, 1 star, 2 drink.
    int freeItemOnRewardedVideo = 0;
    /// The ad interface, found when the store starts.
    Ref<MediationHandler> mediationHandler;

    /// Opens the overlay on a tab or popup.
    void ShowStoreMenu(MenuTab tab);
    /// Closes the overlay, or goes back from a coins popup to the energy tab it came from.
    void HideStoreMenu();
    /// The player's close (its buttons, the back key): `HideStoreMenu`, and a store step left
    /// without its drink ends there. The close buttons are bound to this rather than to
    /// `HideStoreMenu` because the level's own closes (a level-ending cinematic) call that one and
    /// must not end the step, which gives the HUD back.
    void CloseStoreMenu();
    /// 0 coins, 1 stars, 2 energy; any other index hides all three.
    void TabBtnEvent(int i);
    void SpawnCoinsMenu();
    void EnableNotEnoughCoinsPopup();
    void EnableNotEnoughStarsPopup();
    /// Writes the balances into the store.
    void UpdateStats();
    /// Types `text` into the message box over 2 s.
    void ShowStoreMessage(std::string text);
    void Toggle_TutorialBlock(bool b);
    void ToggleEnergyTab(bool b);
    /// Plays a rewarded video for a freebie: 0 coins, 1 star, 2 drink; another index keeps the last choice.
    void WatchVideoForFreeReward(int index);
    /// Grants the chosen freebie.
    void RewardAfterRad();
    /// Buys one unit of `name` for stock at its catalog price in coins. With too few coins it
    /// opens the not-enough-coins popup instead; an item the catalog lacks is not bought. The
    /// flag says whether this call bought: false whenever nothing was charged.
    virtual void PurchaseItemForStock(ItemName name, bool& isSuccessfulPurchase);
    /// Buys one unit and takes it at once into play through the level's inventory; without a
    /// level inventory, or when nothing could go into play, the unit bought stays in stock.
    virtual void PurchaseItemForUsage(ItemName name);
    /// Energy-drink packs for coins: 0 a single drink, 1 ten.
    void BuyEnergyWithCoins(int pack);
    /// Energy-drink packs for stars: 0 a single drink, 1 ten.
    void BuyEnergyWithStars(int pack);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    /// A purchase is being carried out; another asked for meanwhile is refused.
    bool purchaseUnderWay_ = false;
};
