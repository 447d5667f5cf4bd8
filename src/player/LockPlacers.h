#pragma once

#include "platform/Engine.h"
#include "player/ItemPlacer.h"

namespace Pranklore_5 {

/// The padlock on a door leaf; the key of its colour opens it.
class DoorLocked : public ItemPlacer {
    PL_COMPONENT(DoorLocked, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    /// The local Euler angles of an open shackle.
    Vector3 LockOpenAngle{};
};

/// A closet's padlock.
class ChockeyLocked : public ItemPlacer {
    PL_COMPONENT(ChockeyLocked, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    Vector3 LockOpenAngle{};
};

/// A cage's padlock.
class CageLock : public ItemPlacer {
    PL_COMPONENT(CageLock, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    Vector3 LockOpenAngle{};
};

class PlankManager;

/// The planks nailed over a window; the matching tool removes them.
class WindowLocked : public ItemPlacer {
    PL_COMPONENT(WindowLocked, ItemPlacer)
    PL_FIELDS(plankManager, WindowPlanks)

    /// The window's plank manager, set by the window lock manager.
    Ref<PlankManager> plankManager;
    /// Plank pairs: child 0 the front plank, child 1 the back plank.
    std::vector<Ref<GameObject>> WindowPlanks;
};

/// The boarding spot of a window.
class PlankManager : public Behaviour {
    PL_COMPONENT(PlankManager, Behaviour)
    PL_FIELDS(LockParent, ActivePlankCount, isInteractAlready)

    /// Where the boarding goes; an object named "3" asks for the third plank.
    Ref<GameObject> LockParent;
    int ActivePlankCount = 3;
    /// Not read.
    bool isInteractAlready = false;
};

}  // namespace Pranklore_5
