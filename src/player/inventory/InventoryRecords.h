#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Graphic.h"
#include "player/items/ItemKinds.h"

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

/// An unused record of an item's inventory behaviour, kept for authored data.
struct InventoryData {
    PL_RECORD(InventoryData, itemTrayImage, isReusable, isPersistent, reusabilityCount)

    platform::Sprite itemTrayImage;
    bool isReusable = false;
    bool isPersistent = false;
    int reusabilityCount = 0;
};

/// What the in-level cell's button does: take a unit from the stock, or buy one.
PL_ENUM(TransactionType, USE = 0, BUY = 1)
