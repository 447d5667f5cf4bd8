#include "multiplayer/CinematicLevelEnd.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MatchScreenSupport.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(CinematicLevelEnd)

void CinematicLevelEnd::OnEnable() { StartCoroutine(CaughtScene()); }

Routine CinematicLevelEnd::CaughtScene() {
    using Role = CentralVariables::MP_MODE;
    if (mMultiplayerUIController) mMultiplayerUIController->DisableControls();
    const Role role = CentralVariables::GAME_MODE;
    if (role == Role::Theif) {
        // Waits for: CameraFollowExampleMultiplayer and AnimController (the intruder camera shot
        // of the teacher's attack).
        ShowIfPresent(myCam, false);
        co_await WaitForSeconds{2.5f};
        if (MultiplayerUIController* ui = mMultiplayerUIController.get()) {
            ShowIfPresent(ui->LevelFailScreen, true);
            matchscreens::SetText(ui->LoseText, "You have been caught by Vexa. Better luck next time.");
        }
        co_await WaitForSeconds{3.0f};
        ShowIfPresent(myCam, true);
    } else if (role == Role::Neighbor) {
        // Waits for: CameraFollowExampleMultiplayer, AnimController and the transform
        // synchronisation (the follow camera's look at the caught thief).
        co_await WaitForSeconds{0.8f};
        co_await WaitForSeconds{1.5f};
        if (MultiplayerUIController* ui = mMultiplayerUIController.get()) {
            ShowIfPresent(ui->LevelWinScreen, true);
            matchscreens::SetText(ui->WinText, "You have caught the player. Good Job!");
        }
        co_await WaitForSeconds{3.0f};
        ShowIfPresent(myCam, true);
    } else {
        co_await WaitForSeconds{3.0f};
        ShowIfPresent(myCam, true);
    }
}
