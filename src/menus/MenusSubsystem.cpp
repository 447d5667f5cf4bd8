#include "menus/MenusSubsystem.h"

#include "menus/MenuHeadeHandler.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterMenusTypes() {
    platform::RegisterTypes<
        MenuHeadeHandler,
        ScaleAnim,
        StoreMenu>();
}

void ResetMenusState() {
    StoreMenu::Instance.Reset();
    StoreMenu::storeOpenedTab = MenuTab::NONE;
}
