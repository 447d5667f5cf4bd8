#pragma once

#include "platform/ComponentBase.h"
#include "player/variants/LevelBasedItemCollection.h"

namespace Pranklore_5 {

/// A level item that leaves its parent the first time it is enabled.
class LevelBasedItemCollectionUnParent : public LevelBasedItemCollection {
    PL_COMPONENT(LevelBasedItemCollectionUnParent, LevelBasedItemCollection)
    PL_FIELDS(isExcluded)

    /// Set once the item has detached.
    bool isExcluded = false;

    void OnEnable() override;
};

}  // namespace Pranklore_5
