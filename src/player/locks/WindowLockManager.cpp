/*
 * Boards up windows and sets traps beside them from a level's records. LockWindows takes the
 * window out of reach by switching its collider off, stands a boarding at the PlankManager's spot
 * and hands that PlankManager to the boarding. WindowLocked later uses this link to switch the
 * same collider on again, so both sides must agree on which object holds it.
 */
#include "player/locks/WindowLockManager.h"

#include <string>

#include "game_core/level/LevelData.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "player/doors/InteractableDoor.h"
#include "player/locks/LockManagerSupport.h"
#include "player/locks/PlankManager.h"
#include "player/locks/WindowLocked.h"

namespace Pranklore_5 {
PL_REGISTER(WindowLockManager)
}

using Pranklore_5::InteractableDoor;
using Pranklore_5::PlankManager;
using Pranklore_5::WindowLocked;

void Pranklore_5::WindowLockManager::LockWindows(const std::vector<WindowLockInfo>& windowsToLock) {
    for (const WindowLockInfo& info : windowsToLock) {
        InteractableDoor* window = lock_managers::Entry(allWindows, info.windowIndex, "window");
        if (!window) continue;
        auto* planks = window->GetComponent<PlankManager>();
        if (!planks || !planks->LockParent) {
            // Without its boarding spot the window would lose its collider and stay unreachable.
            platform::Log::Error("Window " + window->gameObject().name() + " has no boarding spot; its record is skipped");
            continue;
        }
        // Off: the crosshair no longer finds the window, so it cannot be opened.
        if (auto* box = window->GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
        GameObject* copy = world().Instantiate(LockObjectToInstantiate.path);
        tempPlankManager = planks;
        if (!copy) continue;
        // The copy is created without a parent, so the spot's world position, rotation and overall
        // scale are carried over by hand.
        const Transform& spot = planks->LockParent->transform();
        copy->transform().SetPositionAndRotation(spot.position(), spot.rotation());
        copy->transform().SetLocalScale(spot.lossyScale());
        if (planks->LockParent->name() == "3") {
            // Child 2 is the third plank. It is switched on just for a spot named "3", so renaming
            // that object changes the boarding.
            if (Transform* third = copy->transform().GetChild(2)) third->gameObject().SetActive(true);
        }
        // Every WindowLocked in the copy gets the link, since ApplyItem on one without it leaves
        // the window's collider alone.
        for (WindowLocked* boarding : copy->GetComponentsInChildren<WindowLocked>()) boarding->plankManager = planks;
    }
}

void Pranklore_5::WindowLockManager::PlaceTrapsNearWindows(const std::vector<WindowLockInfo>& windowsForTrap) {
    for (const WindowLockInfo& info : windowsForTrap) {
        // Traps depend on this flag and the window's trap point, not on whether LockWindows
        // boarded the window.
        if (!info.isPlaceTrap) continue;
        InteractableDoor* window = lock_managers::Entry(allWindows, info.windowIndex, "window");
        if (window && window->trapPlacingPoint)
            lock_managers::PlaceTrap(world(), trapToPlace, *window->trapPlacingPoint);
    }
}
