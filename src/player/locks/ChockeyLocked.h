#pragma once

#include "platform/ComponentBase.h"
#include "player/placers/ItemPlacer.h"

namespace Pranklore_5 {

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

}  // namespace Pranklore_5
