#include "game_core/screens/LevelBasedUI.h"

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/hud/HudSnapshot.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/ObjectSwitch.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(LevelBasedUI)

void LevelBasedUI::OnEnable() { OnShow(); }

void LevelBasedUI::OnDisable() { OnHide(); }

void LevelBasedUI::OnShow() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    HUD* hud = hub->mhud.get();
    if (hud) hud->ToggleHudItems(false);
    if (hub->hintManager) hub->hintManager->HideHintPanel();
    if (hud) hud->ToggleInventoryTrayCanvas(false);
    PlayerController* player = hub->playerController.get();
    if (player) player->StopPlayerMovementRotation();
    hub->currentLevelBasedUI = this;
    if (player) ShowIfPresent(player->joyStick, false);
    // A panel opened before the overlay and still open beneath it (the stock tray, pressed beside
    // the button that opens the overlay) would give back as it closes the stick and the walk it
    // found: it takes them as away, and the overlay's own close gives them back.
    HudSnapshot::PutAwayUnderOpenNotes(
        this, {hud ? hud->HUDITems.get() : nullptr, hud ? hud->energyPanel.get() : nullptr,
               player ? player->joyStick.get() : nullptr},
        true);
}

void LevelBasedUI::OnHide() {
    // A scene on its way out takes the hub and the HUD with it: nothing to give back then.
    GameManager* hub = GameManager::Instance.get();
    // What it gives back now, a panel beneath it still open gives back as it closes.
    HudSnapshot::GiveBackUnderOpenNotes(this);
    if (!hub || hub->IsDestroyed()) return;
    HUD* hud = hub->mhud.get();
    if (hud) {
        hud->ToggleHudItems(true);
        hud->ToggleInventoryTrayCanvas(true);
    }
    if (PlayerController* player = hub->playerController.get()) {
        player->ResumePlayerMovementRotation();
        ShowIfPresent(player->joyStick, true);
    }
}
