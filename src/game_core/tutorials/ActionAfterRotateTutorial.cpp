/*
 * Supplies the action that the base class runs on each sighting of its renderer: an analytics
 * event guarded by logSent, then the HUD and the player's movement, both reached through the level
 * hub.
 */
#include "game_core/tutorials/ActionAfterRotateTutorial.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(ActionAfterRotateTutorial)

void ActionAfterRotateTutorial::PerformAction() {
    if (!logSent) {
        Constant::LogDesignEvent("RotateTutorial:End");
        logSent = true;
    }
    // The base fills gameManager in Start; the static instance covers a call made while that
    // reference is still empty.
    GameManager* hub = gameManager ? gameManager.get() : GameManager::Instance.get();
    if (!hub) {
        platform::Log::Error("No level hub for the end of the look-around tutorial on " + transform().Path());
        return;
    }
    if (hub->mhud) hub->mhud->HideRotateTutorialScreen();
    if (hub->playerController) hub->playerController->ResumePlayerMovement();
}
