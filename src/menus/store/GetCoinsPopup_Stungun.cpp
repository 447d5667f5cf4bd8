/*
 * Logs when the popup is shown and when Ok is pressed, then deactivates its object, leaving it
 * available to be shown again.
 */
#include "menus/store/GetCoinsPopup_Stungun.h"

#include "game_core/state/Constant.h"
#include "menus/MainMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(GetCoinsPopup_Stungun)

void GetCoinsPopup_Stungun::OnEnable() { Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins_StorePanel:Show"); }

void GetCoinsPopup_Stungun::OnOkPressed() {
    Constant::LogDesignEvent("Menu:Multiplayer:NotEnoughCoins_StorePanel:Ok");
    gameObject().SetActive(false);
}
