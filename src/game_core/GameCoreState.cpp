/*
 * Puts back static values that would otherwise outlive a scene: the shared holders first, then the
 * level number, which restarts at 1, and last the HUD's flags and its throw listeners.
 */
#include "game_core/GameCoreState.h"

#include "game_core/CentralVariables.h"
#include "game_core/Constant.h"
#include "game_core/GameManager.h"
#include "game_core/HUD.h"
#include "game_core/LevelSpawner.h"
#include "game_core/PreferenceManager.h"
#include "game_core/TutorialsHandler.h"

void ResetGameCoreState() {
    Constant::Reset();
    CentralVariables::Reset();
    PreferenceManager::Initialize();
    GameManager::Instance.Reset();
    LevelSpawner::currentLevel = 1;
    Pranklore_5::TutorialsHandler::instance.Reset();
    HUD::IsJump = false;
    HUD::isJumped = false;
    HUD::ThrowObjectByForce.RemoveAllListeners();
}
