#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemCollection.h"

namespace Pranklore_5 {

/// An item the player wears as soon as it is collected.
class SimpleAppliers : public ItemCollection {
    PL_COMPONENT(SimpleAppliers, ItemCollection)
    PL_FIELDS(isHandHoldingItem)
    PL_METHODS(SetToPlayer)

    /// The collect flight puts it in the hands.
    bool isHandHoldingItem = false;

    void OnInteraction() override;
    /// The hands wear the item's kind at once.
    void SetToPlayer();
};

}  // namespace Pranklore_5
