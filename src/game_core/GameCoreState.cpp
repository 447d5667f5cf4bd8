#include "game_core/GameCoreState.h"

#include "game_core/CentralVariables.h"
#include "game_core/Constant.h"
#include "game_core/PreferenceManager.h"

void ResetGameCoreState() {
    Constant::Reset();
    CentralVariables::Reset();
    PreferenceManager::Initialize();
}
