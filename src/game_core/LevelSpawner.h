#pragma once

#include "platform/Engine.h"

class LevelData;

/// Builds the chosen level from its template into the gameplay scene.
class LevelSpawner : public Behaviour {
    PL_COMPONENT(LevelSpawner, Behaviour)
    // Field list completed with level construction.
    PL_FIELDS(currentLevelObject)

    /// The level being built, 1-based; outlives the scene.
    inline static int currentLevel = 1;
    /// The description of the created template.
    Ref<LevelData> currentLevelObject;
};
