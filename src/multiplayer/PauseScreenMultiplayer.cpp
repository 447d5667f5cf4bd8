/*
 * Gives the pause panel two ways out, each logged as a design event: resuming goes through the
 * screen controller, going home through the connection manager.
 */
#include "multiplayer/PauseScreenMultiplayer.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PauseScreenMultiplayer)

void PauseScreenMultiplayer::OnEnable() { Constant::LogDesignEvent("Multiplayer:Pause:Show"); }

void PauseScreenMultiplayer::OnResumePressed() {
    Constant::LogDesignEvent("Multiplayer:Pause:Resume");
    // Without a controller in the scene the panel still closes.
    if (auto* screens = world().FindObjectOfType<MultiplayerUIController>()) screens->ResumeGame();
    gameObject().SetActive(false);
}

void PauseScreenMultiplayer::OnHomePressed() {
    Constant::LogDesignEvent("Multiplayer:PauseScreen_Home:RealGameplay:" + MultiplayerUIController::RoleName());
    LoadMenu();
}

void PauseScreenMultiplayer::LoadMenu() {
    // Comes before the scene load. It also clears a pending reconnect with the login, which would
    // otherwise connect again once the disconnect is reported.
    if (PhotonConnectionManager* connection = PhotonConnectionManager::instance.get()) connection->DisableConnection();
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}
