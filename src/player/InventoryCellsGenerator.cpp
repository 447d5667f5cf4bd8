/*
 * Creates the stock cells under the generator's own transform. The plain generator makes one cell
 * per listed kind at start, while the in-level one builds its set on request from the level's
 * recommendations and then from the default list. Both go through CreateCellItem, which gives each
 * cell its kind and header.
 */
#include "player/InventoryCellsGenerator.h"

#include <algorithm>

#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/state/Constant.h"
#include "menus/MenuHeadeHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/InventoryCells.h"
#include "player/InventoryList.h"

PL_REGISTER(InventoryCellsGenerator)
PL_REGISTER(GameplayStockInventoryCellsGenerator)

void InventoryCellsGenerator::Start() {
    for (ItemName kind : itemCellsToProduce) CreateCellItem(kind);
}

InventoryMenuCell* InventoryCellsGenerator::CreateCellItem(ItemName cell) {
    if (itemCellPrefab.empty()) return nullptr;
    GameObject* created = world().Instantiate(itemCellPrefab.path, &transform());
    if (!created) return nullptr;
    created->transform().SetLocalScale(Vector3{1.0f});
    auto* made = created->GetComponent<InventoryMenuCell>();
    if (!made) {
        platform::Log::Error("No stock cell in " + itemCellPrefab.path);
        return nullptr;
    }
    if (menuHeader) made->header = menuHeader;
    // Must be set before the cell's Start, whose Init looks up the catalog entry by this kind.
    made->cellItem = cell;
    return made;
}

void GameplayStockInventoryCellsGenerator::GenerateInventoryItems() {
    // Later calls keep the first set, so the cells are not duplicated.
    if (itemsGenerated) return;
    const InventoryList* catalog = InventoryList::instance.get();
    const LevelRecommendedItems* table = catalog ? catalog->levelRecommendations.get() : nullptr;
    const LevelWithRecommendations* record = table ? table->LastFor(Constant::CurrLevel, Constant::currentEpisode) : nullptr;
    impItems = record ? record->importantLevelItems : std::vector<ItemName>{};
    recItems = record ? record->levelRecommendedItems : std::vector<ItemName>{};

    // The length limits only the default kinds. With six defaults, the energy drink and three
    // level kinds leave room for two more; eight level kinds all get cells and no default is
    // added.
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
