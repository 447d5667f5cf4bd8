#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

namespace Pranklore_5 {

/// The identity of a world item: its kind and its category.
class Item : public Behaviour {
    PL_COMPONENT(Item, Behaviour)
    PL_FIELDS(itemName, itemType, AssignName)

    /// The item's kind; read by nearly everything that handles items.
    ItemName itemName = ItemName::NONE;
    /// The item's category.
    ItemType itemType = ItemType::NONE;
    /// Authoring aid; nothing reads it.
    bool AssignName = false;

    /// Validation hook for authored values; items have nothing to check.
    virtual void OnValidate() {}
};

}  // namespace Pranklore_5
