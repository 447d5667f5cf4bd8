#include "menus/store/BuyMoreCoins.h"

#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(BuyMoreCoins)

// Hidden rather than destroyed: the menu places one popup, which its button shows again on
// every press of the visit; a destroyed one would leave that button nothing to show.
void BuyMoreCoins::Ok_Btn() { gameObject().SetActive(false); }

void BuyMoreCoins::ShowStore() {
    if (StoreMenu* storeMenu = StoreMenu::Instance.get()) storeMenu->ShowStoreMenu(MenuTab::COINS_MENU);
    else platform::Log::Warning("BuyMoreCoins: no store panel to open");
    gameObject().SetActive(false);
}
