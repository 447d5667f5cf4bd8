#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "player/ItemKinds.h"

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
    PL_FIELDS(inventoryItems)

    inline static Ref<InventoryList> instance;

    std::vector<InventoryItem> inventoryItems;

    /// The first entry of the kind, or null.
    const InventoryItem* GetItem(ItemName itemName) const;
    /// The entry's tray sprite; empty without an entry.
    platform::Sprite GetItemImage(ItemName itemName) const;
    /// The entry's template path; empty without an entry.
    std::string GetItemPath(ItemName itemName) const;

    void Awake() override;
};
