#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

class MenuHeadeHandler;
class InventoryMenuCell;

/// Creates one stock cell per listed kind under itself when it starts.
class InventoryCellsGenerator : public Behaviour {
    PL_COMPONENT(InventoryCellsGenerator, Behaviour)
    PL_FIELDS(menuHeader, itemCellPrefab, itemCellsToProduce)

    /// Handed to every cell; may be unset.
    Ref<MenuHeadeHandler> menuHeader;
    /// The cell template.
    platform::TemplateRef itemCellPrefab;
    std::vector<ItemName> itemCellsToProduce;

    /// A cell of that kind under the generator; null when the template has no cell.
    InventoryMenuCell* CreateCellItem(ItemName cell);

    void Start() override;
};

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

    /// The panel asks for the cells, so nothing is made at start.
    void Start() override {}
};
