#pragma once

#include "platform/Engine.h"

namespace Pranklore_5 {
class ItemCollection;
}

/// The carried inventory; the crosshair asks it for the item in the hands.
class InventoryManager : public Behaviour {
    PL_COMPONENT(InventoryManager, Behaviour)
    PL_FIELDS(currentItem)

    /// The item in the player's hands, or none.
    Ref<Pranklore_5::ItemCollection> currentItem;
};
