#include "platform/core/Register.h"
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

// The locks and traps come with the lock managers.
void DoorLockManager::LockDoors(const std::vector<DoorLockInfo>&) {}
void DoorLockManager::PlaceTrapsNearDoors(const std::vector<DoorLockInfo>&) {}
void Pranklore_5::WindowLockManager::LockWindows(const std::vector<WindowLockInfo>&) {}
void Pranklore_5::WindowLockManager::PlaceTrapsNearWindows(const std::vector<WindowLockInfo>&) {}
void ChockeyLockManager::LockChockeys(const std::vector<ChockeyLockInfo>&) {}
