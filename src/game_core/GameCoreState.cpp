#include "game_core/GameCoreState.h"

void ResetGameCoreState() {}
