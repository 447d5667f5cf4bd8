/*
 * Builds the cells of the in-level stock panel for the running level. GenerateInventoryItems looks
 * up the level's record through the catalog, has CellOrder merge its kinds with the default list,
 * and creates one cell per resulting kind. A missing catalog, table or record leaves both level
 * lists empty, so only the defaults follow the energy drink.
 */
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

    for (ItemName kind : CellOrder(itemCellsToProduce, impItems, recItems)) CreateCellItem(kind);
    itemsGenerated = true;
}

std::vector<ItemName> GameplayStockInventoryCellsGenerator::CellOrder(const std::vector<ItemName>& defaults,
                                                                      const std::vector<ItemName>& important,
                                                                      const std::vector<ItemName>& recommended) {
    const std::size_t target = defaults.size();
    std::vector<ItemName> made{ItemName::ENERGY_DRINK};
    for (const std::vector<ItemName>* list : {&important, &recommended})
        for (ItemName kind : *list)
            if (std::find(made.begin(), made.end(), kind) == made.end()) made.push_back(kind);
    // The default list fills up to its own length; only the level's cells are skipped in it.
    const std::vector<ItemName> levelCells = made;
    // With defaults {A, B, C, D} and important {B}, made starts as {ENERGY_DRINK, B}; A and C
    // bring it to 4 and D is left out. The level's own kinds are not cut, even when they exceed
    // the target.
    for (ItemName kind : defaults) {
        if (made.size() >= target) break;
        if (std::find(levelCells.begin(), levelCells.end(), kind) == levelCells.end()) made.push_back(kind);
    }
    return made;
}
