#include "menus/store/BuyMoreCoins.h"

#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(BuyMoreCoins)

void BuyMoreCoins::Ok_Btn() { world().Destroy(&gameObject()); }

void BuyMoreCoins::ShowStore() {
    if (StoreMenu* storeMenu = StoreMenu::Instance.get()) storeMenu->ShowStoreMenu(MenuTab::COINS_MENU);
    else platform::Log::Warning("BuyMoreCoins: no store panel to open");
    world().Destroy(&gameObject());
}
