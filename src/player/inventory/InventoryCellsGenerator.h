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
