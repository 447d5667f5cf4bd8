/*
 * Publishes the item catalog through a static instance and answers lookups by kind, with an empty
 * sprite or path for a kind it lacks.
 */
#include "player/inventory/InventoryList.h"

#include "game_core/level/LevelRecommendedItems.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(InventoryList)

void InventoryList::Awake() {
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

// The pointer refers into inventoryItems, so it must not be kept across a change of that vector.
const InventoryItem* InventoryList::GetItem(ItemName itemName) const {
    for (const InventoryItem& entry : inventoryItems)
        if (entry.itemName == itemName) return &entry;
    return nullptr;
}

platform::Sprite InventoryList::GetItemImage(ItemName itemName) const {
    const InventoryItem* entry = GetItem(itemName);
    return entry ? entry->itemTrayImage : platform::Sprite{};
}

std::string InventoryList::GetItemPath(ItemName itemName) const {
    const InventoryItem* entry = GetItem(itemName);
    return entry ? entry->PathToPrefab() : std::string();
}
