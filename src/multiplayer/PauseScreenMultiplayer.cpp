#include "multiplayer/PauseScreenMultiplayer.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PauseScreenMultiplayer)

void PauseScreenMultiplayer::OnEnable() { Constant::LogDesignEvent("Multiplayer:Pause:Show"); }

void PauseScreenMultiplayer::OnResumePressed() {
    Constant::LogDesignEvent("Multiplayer:Pause:Resume");
    if (auto* screens = world().FindObjectOfType<MultiplayerUIController>()) screens->ResumeGame();
    gameObject().SetActive(false);
}

void PauseScreenMultiplayer::OnHomePressed() {
    Constant::LogDesignEvent("Multiplayer:PauseScreen_Home:RealGameplay:" + MultiplayerUIController::RoleName());
    LoadMenu();
}

void PauseScreenMultiplayer::LoadMenu() {
    // Waits for: PhotonConnectionManager.DisableConnection (the connection is dropped before the menu).
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}
