#pragma once

#include "platform/ComponentBase.h"
#include "player/placers/ItemPlacer.h"

namespace Pranklore_5 {

/// The padlock on a door leaf; the key of its colour opens it.
class DoorLocked : public ItemPlacer {
    PL_COMPONENT(DoorLocked, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    /// The local Euler angles of an open shackle.
    Vector3 LockOpenAngle{};

    /// Opens the shackles, drops the padlock off the leaf and unlocks the door; the door stays shut.
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    /// Completes the use-item tutorial step when it runs, then switches the padlock off after 1 s.
    Routine DisableLock();
};

/// A closet's padlock.
class ChockeyLocked : public ItemPlacer {
    PL_COMPONENT(ChockeyLocked, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    Vector3 LockOpenAngle{};

    /// Opens the shackle and frees the closet above; the padlock stays on the closet.
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    /// After 1 s removes the padlock's body and switches it off.
    Routine DisableLock();
};

/// A cage's padlock.
class CageLock : public ItemPlacer {
    PL_COMPONENT(CageLock, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    Vector3 LockOpenAngle{};

    /// Opens the shackle and drops the padlock; no other object is told.
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    Routine DisableLock();
};

class PlankManager;

/// The planks nailed over a window; the matching tool removes them.
class WindowLocked : public ItemPlacer {
    PL_COMPONENT(WindowLocked, ItemPlacer)
    PL_FIELDS(plankManager, WindowPlanks, frontPlank, backPlank)
    PL_METHODS(DisableNails)

    /// The window's plank manager, set by the window lock manager.
    Ref<PlankManager> plankManager;
    /// Plank pairs: child 0 the front plank, child 1 the back plank.
    std::vector<Ref<GameObject>> WindowPlanks;
    /// Working references: the planks of the pair handled last.
    Ref<GameObject> frontPlank, backPlank;

    /// Pulls the nails, drops every plank pair and frees the window at once.
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    /// After 0.5 s both planks fall.
    Routine EnablePlankGravity(Ref<GameObject> frontP, Ref<GameObject> backP);
    /// After 2.5 s the pair is switched off.
    Routine DisablePlank(Ref<GameObject> windowPlank);
    /// Switches off the nails of the planks referenced when it runs.
    void DisableNails();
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

    /// Counts one plank off; when it was the last, the window's box collider comes on.
    void CheckPlankCount();
};

}  // namespace Pranklore_5
