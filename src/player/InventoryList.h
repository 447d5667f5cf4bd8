#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"
#include "player/ItemKinds.h"

class LevelRecommendedItems;

/// One catalog entry: the tray sprite, display name, price and object template of an item kind.
struct InventoryItem {
    PL_RECORD(InventoryItem, itemName, itemTrayImage, price, inventoryName, itemAddressPrefix, itemNameInResources)

    ItemName itemName = ItemName::NONE;
    /// Shown on the tray and the stock cells.
    platform::Sprite itemTrayImage;
    /// Coins. [Limit: >= 0]
    int price = 0;
    /// Display name; the kind's name is shown when empty.
    std::string inventoryName;
    std::string itemAddressPrefix = "ItemsToSpawn\\";
    std::string itemNameInResources;

    /// The path of the object template created for a stock item: prefix and name joined by "/".
    std::string PathToPrefab() const { return itemAddressPrefix + "/" + itemNameInResources; }
};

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

/// An unused record of an item's inventory behaviour, kept for authored data.
struct InventoryData {
    PL_RECORD(InventoryData, itemTrayImage, isReusable, isPersistent, reusabilityCount)

    platform::Sprite itemTrayImage;
    bool isReusable = false;
    bool isPersistent = false;
    int reusabilityCount = 0;
};

/// An authored marker with an inventory id; it does nothing.
class AddItemToInventory : public Behaviour {
    PL_COMPONENT(AddItemToInventory, Behaviour)
    PL_FIELDS(inventoryId)

    int inventoryId = 0;
};
