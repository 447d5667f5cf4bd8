#pragma once

#include <vector>

#include "game_core/LevelData.h"
#include "platform/Engine.h"

class DoorManual;
namespace platform {
class Material;
}

/// Turns a level's door records into padlocks and entrance bear traps.
class DoorLockManager : public Behaviour {
    PL_COMPONENT(DoorLockManager, Behaviour)
    PL_FIELDS(trapToPlace, allDoors, doorLockDependency, LockObjectToInstantiate, MainDoorLockObjectToInstantiate,
              MainGateLockTransform)

    /// The bear trap.
    TemplateRef trapToPlace;
    /// Every door of the house; DoorLockInfo.doorIndex indexes it.
    std::vector<Ref<DoorManual>> allDoors;
    /// The key kind for each colour, indexed by doorKeyColor.
    std::vector<ItemName> doorLockDependency;
    /// The padlocks of an ordinary door and of the main door.
    TemplateRef LockObjectToInstantiate, MainDoorLockObjectToInstantiate;
    /// The pose of the main-gate padlock before the first tutorial level is played.
    Ref<Transform> MainGateLockTransform;

    virtual void LockDoors(const std::vector<DoorLockInfo>& doorsToLock);
    virtual void PlaceTrapsNearDoors(const std::vector<DoorLockInfo>& doorsForTrap);
};
