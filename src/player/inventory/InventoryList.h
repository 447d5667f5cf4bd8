#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "player/inventory/InventoryRecords.h"
#include "player/items/ItemKinds.h"

class LevelRecommendedItems;

/// The item catalog, kept across scenes.
class InventoryList : public Behaviour {
    PL_COMPONENT(InventoryList, Behaviour)
    PL_FIELDS(inventoryItems, levelRecommendations)

    inline static Ref<InventoryList> instance;

    std::vector<InventoryItem> inventoryItems;
    /// The important and recommended items of each level.
    Ref<LevelRecommendedItems> levelRecommendations;

    /// The first entry of the kind, or null.
    const InventoryItem* GetItem(ItemName itemName) const;
    /// The entry's tray sprite; empty without an entry.
    platform::Sprite GetItemImage(ItemName itemName) const;
    /// The entry's template path; empty without an entry.
    std::string GetItemPath(ItemName itemName) const;
    /// Every kind counts as a store item.
    bool IsStoreItem(ItemName itemName) const {
        (void)itemName;
        return true;
    }

    void Awake() override;
};
