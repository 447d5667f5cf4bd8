#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"
#include "player/items/ItemKinds.h"

class DoorManual;
struct DoorLockInfo;

/// Turns a level's door records into padlocks and entrance bear traps.
class DoorLockManager : public Behaviour {
    PL_COMPONENT(DoorLockManager, Behaviour)
    PL_FIELDS(trapToPlace, allDoors, doorLockDependency, doorLockMaterials, LockObjectToInstantiate, MainDoorLockObjectToInstantiate,
              MainGateLockTransform)

    /// The bear trap.
    TemplateRef trapToPlace;
    /// Every door of the house; DoorLockInfo.doorIndex indexes it.
    std::vector<Ref<DoorManual>> allDoors;
    /// The key kind for each colour, indexed by doorKeyColor.
    std::vector<ItemName> doorLockDependency;
    /// The padlock's look for each colour, same index.
    std::vector<platform::Material> doorLockMaterials;
    /// The padlocks of an ordinary door and of the main door.
    TemplateRef LockObjectToInstantiate, MainDoorLockObjectToInstantiate;
    /// The pose of the main-gate padlock before the first tutorial level is played.
    Ref<Transform> MainGateLockTransform;

    /// Puts a padlock of the record's colour on the leaf of each listed door. A record whose
    /// door or colour has no entry is skipped with a log line.
    virtual void LockDoors(const std::vector<DoorLockInfo>& doorsToLock);
    /// Puts an armed bear trap at the trap point of each listed door that asks for one.
    virtual void PlaceTrapsNearDoors(const std::vector<DoorLockInfo>& doorsForTrap);
};
