/*
 * Applies a level's door records to the doors of the house in two independent passes, one for
 * padlocks and one for traps. Both resolve a record's index through lock_managers::Entry, so a bad
 * record is passed over and the rest still run. LockDoors links door and padlock in both
 * directions: the door keeps the padlock and its locked flag, while the padlock hangs under the
 * leaf and learns which key opens it.
 */
#include "player/locks/DoorLockManager.h"

#include <string>

#include "game_core/level/LevelData.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/doors/DoorManual.h"
#include "player/locks/DoorLocked.h"
#include "player/locks/LockManagerSupport.h"

PL_REGISTER(DoorLockManager)

using Pranklore_5::DoorLocked;

namespace {

/// Episode 1, level 2, before the first tutorial level is played: the main gate's padlock takes
/// the pose of the scene's marker instead of the template's.
bool MainGatePoseCase(int doorIndex) {
    return doorIndex == 45 && Constant::currentEpisode == 1 && Constant::CurrLevel == 2 &&
           !PreferenceManager::IsTutorialLevelPlayed(1);
}

}  // namespace

void DoorLockManager::LockDoors(const std::vector<DoorLockInfo>& doorsToLock) {
    for (const DoorLockInfo& info : doorsToLock) {
        DoorManual* door = lock_managers::Entry(allDoors, info.doorIndex, "door");
        if (!door) continue;
        // As an unsigned index, a negative colour would become a huge number and fail the bounds
        // test in HasColour.
        const auto colour = static_cast<std::size_t>(info.doorkeyColor);
        if (!lock_managers::HasColour(colour, doorLockDependency.size(), doorLockMaterials.size(), "door",
                                      info.doorIndex))
            continue;
        if (!door->doorPivot) {
            platform::Log::Error("Door " + door->gameObject().name() + " has no leaf to lock; its record is skipped");
            continue;
        }
        // Doors 2 and 45 share the main door's template; MainGatePoseCase can move the padlock of
        // 45 alone.
        const bool mainDoor = info.doorIndex == 2 || info.doorIndex == 45;
        const TemplateRef& lock = mainDoor ? MainDoorLockObjectToInstantiate : LockObjectToInstantiate;
        // Created under the leaf with the template's pose as its local pose, so it swings with the leaf.
        GameObject* copy = world().Instantiate(lock.path, &door->doorPivot->transform());
        // Leaves the door unlocked when no copy was made, since isLocked is set further down.
        if (!copy) continue;
        Transform& t = copy->transform();
        if (MainGatePoseCase(info.doorIndex) && MainGateLockTransform) {
            t.SetLocalPosition(MainGateLockTransform->position());
            t.SetLocalRotation(MainGateLockTransform->rotation());
            t.SetLocalScale(MainGateLockTransform->localScale());
        }
        DoorLocked* padlock = copy->GetComponent<DoorLocked>();
        door->LockOnDoor = padlock;
        door->isLocked = true;
        // Appended, so kinds the template already lists keep opening the padlock too.
        if (padlock) padlock->dependencyItems.push_back(doorLockDependency[colour]);
        // Children 0 and 1 are the two bodies whose shackles DoorLocked::ApplyItem opens, so both
        // take the colour.
        lock_managers::Paint(t, 0, doorLockMaterials[colour]);
        lock_managers::Paint(t, 1, doorLockMaterials[colour]);
    }
}

void DoorLockManager::PlaceTrapsNearDoors(const std::vector<DoorLockInfo>& doorsForTrap) {
    for (const DoorLockInfo& info : doorsForTrap) {
        if (!info.isPlaceTrap) continue;
        DoorManual* door = lock_managers::Entry(allDoors, info.doorIndex, "door");
        if (door && door->trapPlacingPoint) lock_managers::PlaceTrap(world(), trapToPlace, *door->trapPlacingPoint);
    }
}
