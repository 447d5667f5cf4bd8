#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

/// In single play, a moment after it starts, places copies of one item template on its points.
class SpawnRandomObjects : public Behaviour {
    PL_COMPONENT(SpawnRandomObjects, Behaviour)
    PL_FIELDS(objectToSpawnItem, numberOfObjectsToSpwn, waitBeforeSpawn, pointsToSpawnOn)
    PL_METHODS(SpawnObjects, ClearMemory)

    /// The template's full resource path ("ItemsToSpawn\Egg").
    std::string objectToSpawnItem = "ItemsToSpawn\\";
    /// Copies made, one per point in point order. [Limit: <= size of pointsToSpawnOn]
    int numberOfObjectsToSpwn = 1;
    /// [Limit: >= 0]
    float waitBeforeSpawn = 0.2f;
    /// Where the copies stand, with the points' rotations.
    std::vector<Ref<Transform>> pointsToSpawnOn;

    /// Makes the copies; a copy that cannot be made is logged and the next point goes on.
    void SpawnObjects();
    /// Unloads unreferenced assets; nothing calls it.
    void ClearMemory();

    void Start() override;
};
