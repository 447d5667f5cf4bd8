/*
 * Hands the work to the level spawner of the `GameManager` instance each time it is enabled, and
 * logs an error when either is absent.
 */
#include "player/legacydoors/DoorsManipulator.h"

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DoorsManipulator)

void DoorsManipulator::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->levelSpawner) hub->levelSpawner->DisableCurrentMarkedDoors();
    else platform::Log::Error("DoorsManipulator on " + name() + ": no level hub with a level spawner");
}
