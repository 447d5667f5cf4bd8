#include "menus/StoreMenu.h"

#include "game_core/Constant.h"
#include "game_core/PreferenceManager.h"
#include "game_core/SoundManager.h"
#include "game_core/TutorialsHandler.h"
#include "game_core/UtilityMethods.h"
#include "menus/ScaleAnim.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"

PL_REGISTER(StoreMenu)

namespace {
void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void Click() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}
}  // namespace

void StoreMenu::Awake() { Instance = this; }

void StoreMenu::Start() {
    // Energy is unlimited, so its tab stays hidden unless asked for by name.
    ToggleEnergyTab(false);
    if (!gameObject().transform().parent()) DontDestroyOnLoad(&gameObject());
}

void StoreMenu::OnEnable() { UpdateStats(); }

void StoreMenu::Update() {
    using platform::Input;
    using platform::KeyCode;
    if (!Input::GetKeyDown(KeyCode::Escape) || !storeTabsMenu || !storeTabsMenu->activeSelf()) return;
    const Pranklore_5::TutorialsHandler* handler = Pranklore_5::TutorialsHandler::instance.get();
    if (handler && handler->currentTutorial == Pranklore_5::TutorialType::STORE_TUTORIAL) return;
    if (Input::ConsumeKeyDown(KeyCode::Escape)) HideStoreMenu();
}

void StoreMenu::ShowStoreMenu(MenuTab tab) {
    previousMenuTab = storeOpenedTab;
    Constant::LogDesignEvent("Store:Show");
    Show(storeTabsMenu, true);
    Show(upperStripPanel, true);
    Show(notEnoughCoinsPanel, false);
    Show(notEnoughStarsPanel, false);
    storeOpenedTab = tab;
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
    Show(tabsPanel, true);
    Click();
    Show(coinsMenu, i == 0);
    Show(starsMenu, i == 1);
    Show(energyMenu, i == 2);
}

void StoreMenu::SpawnCoinsMenu() { ShowStoreMenu(MenuTab::NOT_ENOUGH_COINS_MENU); }

void StoreMenu::EnableNotEnoughCoinsPopup() {
    Constant::LogDesignEvent("NotEnoughCoinsPopup:Show");
    previousMenuTab = storeOpenedTab;
    storeOpenedTab = MenuTab::NOT_ENOUGH_COINS_MENU;
    Show(tabsPanel, false);
    Show(upperStripPanel, false);
    Show(notEnoughCoinsPanel, true);
}

void StoreMenu::EnableNotEnoughStarsPopup() {
    Constant::LogDesignEvent("NotEnoughStarsPopup:Show");
    previousMenuTab = storeOpenedTab;
    storeOpenedTab = MenuTab::NOT_ENOUGH_STARS_MENU;
    Show(tabsPanel, false);
    Show(upperStripPanel, false);
    Show(notEnoughStarsPanel, true);
}

void StoreMenu::HideStoreMenu() {
    Click();
    if (previousMenuTab == MenuTab::ENERGY_MENU && storeOpenedTab == MenuTab::NOT_ENOUGH_COINS_MENU) {
        Constant::LogDesignEvent("Store:Show");
        Show(storeTabsMenu, true);
        Show(upperStripPanel, true);
        Show(tabsPanel, true);
        Show(notEnoughCoinsPanel, false);
        Show(notEnoughStarsPanel, false);
        storeOpenedTab = MenuTab::ENERGY_MENU;
        Show(energyMenu, true);
        return;
    }
    if (storeTabsMenu && storeTabsMenu->activeSelf()) Constant::LogDesignEvent("Store:Close");
    storeOpenedTab = MenuTab::NONE;
    Show(storeTabsMenu, false);
}

void StoreMenu::UpdateStats() {
    if (coinsText) coinsText->text = std::to_string(PreferenceManager::currentBalance);
    if (starsText) starsText->text = std::to_string(PreferenceManager::CurrentStarsBalance());
    // The scene's stock cells and the hint panel's star count refresh here once they exist.
}

void StoreMenu::ShowStoreMessage(std::string text) {
    if (tutorialText) StartCoroutine(Pranklore_5::UtilityMethods::TypeProceduralText(tutorialText, std::move(text), 2.0f));
}

void StoreMenu::Toggle_TutorialBlock(bool b) {
    for (const Ref<GameObject>& block : TutorialBlock) Show(block, b);
}

void StoreMenu::ToggleEnergyTab(bool b) {
    if (energyBtn) energyBtn->gameObject().SetActive(b);
    Show(energyMenu, b);
}
