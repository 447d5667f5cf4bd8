#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace Pranklore_5 {

/// The bear trap: a collectable that hurts the player who walks into it while it is armed.
class TrapPlacement : public ItemCollection {
    PL_COMPONENT(TrapPlacement, ItemCollection)
    PL_FIELDS(CanDamage)
    PL_METHODS(MarkBearTrapUsed)

    /// The trap is armed.
    bool CanDamage = true;

    /// Springs the trap: it disarms, can no longer be used and is removed 2 s later.
    void MarkBearTrapUsed();
};

}  // namespace Pranklore_5
