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

/// Whether an entrance tracker stands at a door or a window.
PL_ENUM(EnterenceType, door = 1, window = 2)

/// Records the door or window through which the player enters the house.
class PlayerEnterenceTracker : public Behaviour {
    PL_COMPONENT(PlayerEnterenceTracker, Behaviour)
    PL_FIELDS(enterenceType, enterenceId)

    EnterenceType enterenceType = EnterenceType::door;
    /// The index of the door or window in the lock managers' lists.
    int enterenceId = 0;

    void OnTriggerEnter(platform::Collider& other) override;
};
