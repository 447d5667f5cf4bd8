/*
 * Instantiates the cell template under the generator for each listed kind and gives the new cell
 * its kind and, when set, the menu header.
 */
#include "player/inventory/InventoryCellsGenerator.h"

#include "menus/MenuHeadeHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/inventory/InventoryMenuCell.h"

PL_REGISTER(InventoryCellsGenerator)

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
    // Set-up runs once per cell and reads the kind, so the cell's OnEnable puts it off while the
    // kind is still NONE.
    made->cellItem = cell;
    // Named after its item, so each cell of the grid has a path of its own.
    created->SetName(platform::EnumName(cell));
    return made;
}
