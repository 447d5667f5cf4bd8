/*
 * Moves the level's instruction text to a step through the HUD's instruction manager, or logs an
 * error and changes nothing when either is missing.
 */
#include "game_core/hints/HintSupport.h"

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Logger.h"
#include "platform/Engine.h"

namespace hint_support {

void MoveToInstruction(int step) {
    HUD* hud = level_hub::Hud();
    if (!hud || !hud->instructionManager) {
        Logger::LogError("Exception at instructions");
        return;
    }
    hud->instructionManager->ShowNextInstruction(step);
}

}  // namespace hint_support
