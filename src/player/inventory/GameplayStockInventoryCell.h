#pragma once

#include "platform/ComponentBase.h"
#include "player/inventory/InventoryMenuCell.h"
#include "player/inventory/InventoryRecords.h"

class GameplayStockInventory;

/// A cell of the in-level stock panel: it buys when the stock is empty and takes a unit into
/// the hands otherwise.
class GameplayStockInventoryCell : public InventoryMenuCell {
    PL_COMPONENT(GameplayStockInventoryCell, InventoryMenuCell)
    PL_FIELDS(transactionType, coinObject, useImage, useImageP, buyImage, buyImageP, stock, tutorialImage)
    PL_METHODS(EquipItem)

    TransactionType transactionType = TransactionType::BUY;
    /// The coin icon beside the price.
    Ref<GameObject> coinObject;
    /// Button faces, normal and pressed.
    platform::Sprite useImage, useImageP, buyImage, buyImageP;
    /// The panel above the cell, found at start.
    Ref<GameplayStockInventory> stock;
    /// The arrow of the lockpick tutorial.
    Ref<GameObject> tutorialImage;

    /// Takes one unit out of the stock into the hands.
    void EquipItem();

    void UpdateCell() override;
    void BtnEvent() override;

    void OnEnable() override;

protected:
    void FindOwners() override;

private:
    Routine ShowTutorialArrow();
};
