#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/inventory/InventoryCellsGenerator.h"
#include "player/items/ItemKinds.h"

/// The in-level generator: the energy drink first, then the level's important and recommended
/// items, then the default list, up to the default list's length.
class GameplayStockInventoryCellsGenerator : public InventoryCellsGenerator {
    PL_COMPONENT(GameplayStockInventoryCellsGenerator, InventoryCellsGenerator)
    PL_FIELDS(itemsGenerated, impItems, recItems)
    PL_METHODS(GenerateInventoryItems)

    bool itemsGenerated = false;
    /// The running level's important and recommended kinds.
    std::vector<ItemName> impItems, recItems;

    /// Creates the cells once.
    void GenerateInventoryItems();
    /// The kinds of the level's cells, in order: the energy drink, the level's important and
    /// recommended kinds, then `defaults` up to its own length. Content checks read the tray
    /// of each level through it too.
    static std::vector<ItemName> CellOrder(const std::vector<ItemName>& defaults,
                                           const std::vector<ItemName>& important,
                                           const std::vector<ItemName>& recommended);

    /// The panel asks for the cells, so nothing is made at start.
    void Start() override {}
};
