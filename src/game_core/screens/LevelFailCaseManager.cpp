/*
 * Publishes this component as the shared instance once it starts.
 */
#include "game_core/screens/LevelFailCaseManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LevelFailCaseManager)

void LevelFailCaseManager::Start() { instance = this; }
