#pragma once

#include "platform/ComponentBase.h"
#include "player/items/Item.h"

namespace Pranklore_5 {

/// Marks what the teacher can notice: switched on when an item is planted on a placer,
/// switched off when the item is collected.
class EnemyObserveableItem : public Item {
    PL_COMPONENT(EnemyObserveableItem, Item)
};

}  // namespace Pranklore_5
