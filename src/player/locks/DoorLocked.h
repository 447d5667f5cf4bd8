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

}  // namespace Pranklore_5
