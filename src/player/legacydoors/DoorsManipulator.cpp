#include "player/legacydoors/DoorsManipulator.h"

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DoorsManipulator)

void DoorsManipulator::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    LevelSpawner* spawner = hub && hub->levelSpawner ? hub->levelSpawner.get() : world().FindObjectOfType<LevelSpawner>(true);
    if (spawner) spawner->DisableCurrentMarkedDoors();
    else platform::Log::Error("DoorsManipulator on " + name() + ": the scene has no level spawner");
}
