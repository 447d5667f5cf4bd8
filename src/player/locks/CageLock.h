#pragma once

#include "platform/ComponentBase.h"
#include "player/placers/ItemPlacer.h"

namespace Pranklore_5 {

/// A cage's padlock.
class CageLock : public ItemPlacer {
    PL_COMPONENT(CageLock, ItemPlacer)
    PL_FIELDS(LockOpenAngle)

    Vector3 LockOpenAngle{};

    /// Opens the shackle and drops the padlock; no other object is told.
    void ApplyItem(ItemCollection* item, PlacementPoint* point, bool UseOnInteraction) override;
    Routine DisableLock();
};

}  // namespace Pranklore_5
