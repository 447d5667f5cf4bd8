/*
 * Refreshes the stock cells below a panel; the true argument makes the search include inactive
 * ones too.
 */
#include "player/inventory/StockInventoyMenu.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/inventory/InventoryMenuCell.h"

PL_REGISTER(StockInventoyMenu)

void StockInventoyMenu::UpdateChildCells() {
    for (InventoryMenuCell* cell : GetComponentsInChildren<InventoryMenuCell>(true)) cell->UpdateCell();
}
