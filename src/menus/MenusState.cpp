/*
 * Empties the shared store reference and clears its remembered tab.
 */
#include "menus/MenusState.h"

#include "menus/StoreMenu.h"

void ResetMenusState() {
    StoreMenu::Instance.Reset();
    StoreMenu::storeOpenedTab = MenuTab::NONE;
}
