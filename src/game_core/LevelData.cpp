/*
 * Finds the level's collectables by kind and keeps placement marks as a list with duplicates,
 * where a single false makes the scenario negative.
 */
#include "game_core/LevelData.h"

#include <algorithm>

#include "platform/core/Register.h"
#include "player/ItemCollection.h"

PL_REGISTER(LevelData)

Pranklore_5::ItemCollection* LevelData::CheckForLevelBasedItem(ItemName itemname) const {
    // Empty references are skipped.
    for (const Ref<Pranklore_5::ItemCollection>& item : levelItems)
        if (item && item->itemName == itemname) return item.get();
    return nullptr;
}

void LevelData::AddToFavourablePoints(bool b) { favourablePoints.push_back(b); }

// Removes one mark per call: [true, false, false] becomes [true, false], so HasNegativeScenario
// still returns true.
void LevelData::RemoveFromFavourablePoints(bool b) {
    auto it = std::find(favourablePoints.begin(), favourablePoints.end(), b);
    if (it != favourablePoints.end()) favourablePoints.erase(it);
}

bool LevelData::HasNegativeScenario() const {
    return std::find(favourablePoints.begin(), favourablePoints.end(), false) != favourablePoints.end();
}

// The instruction moves come with level construction.
void LevelData::UpdateContextByItem(ItemName) {}
void LevelData::ContextByItemDrop(ItemName) {}
