/*
 * Shows the balances and turns header taps into store openings. Each store button reports an event
 * under prefixString, asks the shared StoreMenu for its tab and plays the click. The texts are
 * rewritten on enable or by a call to UpdateHeaderStats, so a balance that changes while the
 * header is showing needs that call.
 */
#include "menus/MenuHeadeHandler.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(MenuHeadeHandler)

namespace {
// Without a live StoreMenu the tap opens nothing, though its event and click still happen.
void OpenStore(MenuTab tab) {
    if (StoreMenu* store = StoreMenu::Instance.get()) store->ShowStoreMenu(tab);
}
}  // namespace

void MenuHeadeHandler::OnEnable() { UpdateHeaderStats(); }

void MenuHeadeHandler::UpdateHeaderStats() {
    if (coinsText) coinsText->text = std::to_string(PreferenceManager::GetCurrentBalance());
    if (starsText) starsText->text = std::to_string(PreferenceManager::CurrentStarsBalance());
}

void MenuHeadeHandler::ShowCoinsMenu() {
    Constant::LogDesignEvent(prefixString + ":CoinsPurchaseTap");
    OpenStore(MenuTab::COINS_MENU);
    BtnTapSound();
}

void MenuHeadeHandler::ShowStarsMenu() {
    Constant::LogDesignEvent(prefixString + ":StarsPurchaseTap");
    OpenStore(MenuTab::STARS_MENU);
    BtnTapSound();
}

void MenuHeadeHandler::ShowEnergyMenu() {
    Logger::LogError("Show EMe");
    Constant::LogDesignEvent(prefixString + ":EnergyPurchaseTap");
    OpenStore(MenuTab::ENERGY_MENU);
    BtnTapSound();
}

void MenuHeadeHandler::BtnTapSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
}

void MenuHeadeHandler::BackButtonPressed() { BtnTapSound(); }
