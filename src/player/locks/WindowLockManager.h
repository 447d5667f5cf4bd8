#pragma once

#include <vector>

#include "platform/ComponentBase.h"

struct WindowLockInfo;

namespace Pranklore_5 {

class InteractableDoor;
class PlankManager;

/// Turns a level's window records into plank boardings and entrance bear traps.
class WindowLockManager : public Behaviour {
    PL_COMPONENT(WindowLockManager, Behaviour)
    PL_FIELDS(allWindows, trapToPlace, LockObjectToInstantiate, tempPlankManager)

    /// Every window of the house; WindowLockInfo.windowIndex indexes it.
    std::vector<Ref<InteractableDoor>> allWindows;
    /// The bear trap.
    TemplateRef trapToPlace;
    /// The plank boarding.
    TemplateRef LockObjectToInstantiate;
    /// Working reference.
    Ref<PlankManager> tempPlankManager;

    /// Boards up each listed window. A record whose window has no entry is skipped with a log line.
    virtual void LockWindows(const std::vector<WindowLockInfo>& windowsToLock);
    /// Puts an armed bear trap at the trap point of each listed window that asks for one.
    virtual void PlaceTrapsNearWindows(const std::vector<WindowLockInfo>& windowsForTrap);
};

}  // namespace Pranklore_5
