#include <string>

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/TrapPlacement.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/ChockeyLockManager.h"
#include "player/ClosetDoorsOpen.h"
#include "player/DoorLockManager.h"
#include "player/DoorManual.h"
#include "player/InteractableDoor.h"
#include "player/LockPlacers.h"
#include "player/WindowLockManager.h"

PL_REGISTER(DoorLockManager)
PL_REGISTER(ChockeyLockManager)
namespace Pranklore_5 {
PL_REGISTER(WindowLockManager)
}

using Pranklore_5::ChockeyLocked;
using Pranklore_5::ClosetDoorsOpen;
using Pranklore_5::DoorLocked;
using Pranklore_5::InteractableDoor;
using Pranklore_5::PlankManager;
using Pranklore_5::TrapPlacement;
using Pranklore_5::WindowLocked;

namespace {

/// The entry `index` of a manager's list, or null (with a log line) when the list has none.
/// Level records are authored apart from the house, so a stale index must not bring the level down.
template <typename T>
T* Entry(const std::vector<Ref<T>>& list, int index, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)])
        return list[static_cast<std::size_t>(index)].get();
    platform::Log::Error(std::string("No ") + what + " " + std::to_string(index) + " in the house; its record is skipped");
    return nullptr;
}

/// True when the colour has both its key kind and its material; logs the record away otherwise.
bool HasColour(std::size_t colour, std::size_t kinds, std::size_t materials, const char* what, int index) {
    if (colour < kinds && colour < materials) return true;
    platform::Log::Error(std::string("No key kind or material for colour ") + std::to_string(colour) + " of " + what +
                         " " + std::to_string(index) + "; its record is skipped");
    return false;
}

/// Gives the renderer of child `index` of `parent` the material, when both are there.
void Paint(Transform& parent, std::size_t index, const platform::Material& material) {
    Transform* child = parent.GetChild(index);
    platform::Renderer* renderer = child ? child->gameObject().GetComponent<platform::Renderer>() : nullptr;
    if (renderer) renderer->SetMaterial(material);
}

/// An armed bear trap at the point's world pose.
void PlaceTrap(platform::World& world, const TemplateRef& trap, const GameObject& point) {
    GameObject* copy = world.Instantiate(trap.path, point.transform().position(), point.transform().rotation());
    if (!copy) return;
    if (auto* placement = copy->GetComponent<TrapPlacement>()) placement->CanDamage = true;
}

/// Episode 1, level 2, before the first tutorial level is played: the main gate's padlock takes
/// the pose of the scene's marker instead of the template's.
bool MainGatePoseCase(int doorIndex) {
    return doorIndex == 45 && Constant::currentEpisode == 1 && Constant::CurrLevel == 2 &&
           !PreferenceManager::IsTutorialLevelPlayed(1);
}

}  // namespace

void DoorLockManager::LockDoors(const std::vector<DoorLockInfo>& doorsToLock) {
    for (const DoorLockInfo& info : doorsToLock) {
        DoorManual* door = Entry(allDoors, info.doorIndex, "door");
        if (!door) continue;
        const auto colour = static_cast<std::size_t>(info.doorkeyColor);
        if (!HasColour(colour, doorLockDependency.size(), doorLockMaterials.size(), "door", info.doorIndex)) continue;
        if (!door->doorPivot) {
            platform::Log::Error("Door " + door->gameObject().name() + " has no leaf to lock; its record is skipped");
            continue;
        }
        const bool mainDoor = info.doorIndex == 2 || info.doorIndex == 45;
        const TemplateRef& lock = mainDoor ? MainDoorLockObjectToInstantiate : LockObjectToInstantiate;
        // Created under the leaf with the template's pose as its local pose, so it swings with the leaf.
        GameObject* copy = world().Instantiate(lock.path, &door->doorPivot->transform());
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
        if (padlock) padlock->dependencyItems.push_back(doorLockDependency[colour]);
        Paint(t, 0, doorLockMaterials[colour]);
        Paint(t, 1, doorLockMaterials[colour]);
    }
}

void DoorLockManager::PlaceTrapsNearDoors(const std::vector<DoorLockInfo>& doorsForTrap) {
    for (const DoorLockInfo& info : doorsForTrap) {
        if (!info.isPlaceTrap) continue;
        DoorManual* door = Entry(allDoors, info.doorIndex, "door");
        if (door && door->trapPlacingPoint) PlaceTrap(world(), trapToPlace, *door->trapPlacingPoint);
    }
}

void Pranklore_5::WindowLockManager::LockWindows(const std::vector<WindowLockInfo>& windowsToLock) {
    for (const WindowLockInfo& info : windowsToLock) {
        InteractableDoor* window = Entry(allWindows, info.windowIndex, "window");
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
        const Transform& spot = planks->LockParent->transform();
        copy->transform().SetPositionAndRotation(spot.position(), spot.rotation());
        copy->transform().SetLocalScale(spot.lossyScale());
        if (planks->LockParent->name() == "3") {
            if (Transform* third = copy->transform().GetChild(2)) third->gameObject().SetActive(true);
        }
        for (WindowLocked* boarding : copy->GetComponentsInChildren<WindowLocked>()) boarding->plankManager = planks;
    }
}

void Pranklore_5::WindowLockManager::PlaceTrapsNearWindows(const std::vector<WindowLockInfo>& windowsForTrap) {
    for (const WindowLockInfo& info : windowsForTrap) {
        if (!info.isPlaceTrap) continue;
        InteractableDoor* window = Entry(allWindows, info.windowIndex, "window");
        if (window && window->trapPlacingPoint) PlaceTrap(world(), trapToPlace, *window->trapPlacingPoint);
    }
}

void ChockeyLockManager::LockChockeys(const std::vector<ChockeyLockInfo>& chockeysToLock) {
    for (const ChockeyLockInfo& info : chockeysToLock) {
        ClosetDoorsOpen* closet = Entry(allChockeys, info.chockeyIndex, "closet");
        if (!closet) continue;
        const auto colour = static_cast<std::size_t>(info.chockeykeyColor);
        if (!HasColour(colour, chockeyLockDependency.size(), chockeyLockMaterials.size(), "closet", info.chockeyIndex))
            continue;
        ChockeyLocked* padlock = closet->LockOnChockey.get();
        if (!padlock) {
            // A locked closet without its padlock could never be opened again.
            platform::Log::Error("Closet " + closet->gameObject().name() + " has no padlock; its record is skipped");
            continue;
        }
        closet->ChockeyLocked = true;
        padlock->gameObject().SetActive(true);
        padlock->dependencyItems.push_back(chockeyLockDependency[colour]);
        Paint(padlock->transform(), 0, chockeyLockMaterials[colour]);
    }
}
