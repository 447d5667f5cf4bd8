#include "player/inventory/GameplayStockInventoryCellsGenerator.h"

#include <algorithm>

#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/inventory/InventoryList.h"

PL_REGISTER(GameplayStockInventoryCellsGenerator)

void GameplayStockInventoryCellsGenerator::GenerateInventoryItems() {
    if (itemsGenerated) return;
    const InventoryList* catalog = InventoryList::instance.get();
    const LevelRecommendedItems* table = catalog ? catalog->levelRecommendations.get() : nullptr;
    const LevelWithRecommendations* record = table ? table->LastFor(Constant::CurrLevel, Constant::currentEpisode) : nullptr;
    impItems = record ? record->importantLevelItems : std::vector<ItemName>{};
    recItems = record ? record->levelRecommendedItems : std::vector<ItemName>{};

    const std::size_t target = itemCellsToProduce.size();
    std::vector<ItemName> made;
    auto add = [&](ItemName kind) {
        CreateCellItem(kind);
        made.push_back(kind);
    };
    add(ItemName::ENERGY_DRINK);
    for (const std::vector<ItemName>* list : {&impItems, &recItems})
        for (ItemName kind : *list)
            if (std::find(made.begin(), made.end(), kind) == made.end()) add(kind);
    // The default list fills up to its own length; only the level's cells are skipped in it.
    const std::vector<ItemName> levelCells = made;
    for (ItemName kind : itemCellsToProduce) {
        if (made.size() >= target) break;
        if (std::find(levelCells.begin(), levelCells.end(), kind) == levelCells.end()) add(kind);
    }
    itemsGenerated = true;
}
