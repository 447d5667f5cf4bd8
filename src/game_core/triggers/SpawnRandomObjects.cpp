/*
 * Start schedules SpawnObjects by name in single play only; in other game types it schedules
 * nothing. The copies then take the points in list order.
 */
#include "game_core/triggers/SpawnRandomObjects.h"

#include "game_core/state/CentralVariables.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(SpawnRandomObjects)

void SpawnRandomObjects::Start() {
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::single) Invoke("SpawnObjects", waitBeforeSpawn);
}

void SpawnRandomObjects::SpawnObjects() {
    for (int i = 0; i < numberOfObjectsToSpwn; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A count above the list's size gives a null point instead of a read past the end: with 3
        // copies and 2 points, the third pass only logs an error.
        Transform* point = index < pointsToSpawnOn.size() ? pointsToSpawnOn[index].get() : nullptr;
        GameObject* copy = point ? world().Instantiate(objectToSpawnItem, point->position(), point->rotation()) : nullptr;
        if (!copy) platform::Log::Error("Error Spawning: " + name());
    }
}

void SpawnRandomObjects::ClearMemory() { platform::Resources::UnloadUnusedAssets(); }
