#pragma once

#include "platform/Engine.h"
#include "player/InteractableItem.h"

namespace Pranklore_5 {

class ItemPlacer;

/// A collectable: an item the pupil can pick up and carry.
class ItemCollection : public InteractableItem {
    PL_COMPONENT(ItemCollection, InteractableItem)
    PL_FIELDS(itemHoldingProperty, isDroppable, IsHybridCollectible, itemPlacer)

    /// The hand pose while held.
    ItemHoldingType itemHoldingProperty = ItemHoldingType::SINGLE_HAND;
    /// The drop button is pressable while it is held.
    bool isDroppable = true;
    /// The same object also carries a placer: a tray that takes items and can itself be carried.
    bool IsHybridCollectible = false;
    /// That placer.
    Ref<ItemPlacer> itemPlacer;

    /// Finds the placer it may share its object with.
    void Start() override;
    /// In single play a disabled collectable never keeps the interact button.
    void OnDisable() override;
};

}  // namespace Pranklore_5
