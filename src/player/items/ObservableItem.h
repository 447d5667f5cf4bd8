#pragma once

#include "player/items/Item.h"

namespace Pranklore_5 {

/// An item the teacher may observe; it adds nothing to its base.
class ObservableItem : public Item {
    PL_COMPONENT(ObservableItem, Item)
};

}  // namespace Pranklore_5
