#pragma once

#include <optional>

#include "platform/ComponentBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InventoryList.h"
#include "player/ItemKinds.h"

class MenuHeadeHandler;
class GameplayStockInventory;

/// What the in-level cell's button does: take a unit from the stock, or buy one.
PL_ENUM(TransactionType, USE = 0, BUY = 1)

/// One cell of a stock panel: an item kind with its stock count and price; its button buys.
class InventoryMenuCell : public Behaviour {
    PL_COMPONENT(InventoryMenuCell, Behaviour)
    PL_FIELDS(cellItem, cellBtn, cellItemImage, itemAmountBG, redImage, greenImage, itemPrice, previousItemQuantity,
              itemName, infiniteSign, header, isItemInfinite)
    PL_METHODS(Init, UpdateCell, BtnEvent, PurchaseItem)

    /// Set by the generator.
    ItemName cellItem = ItemName::NONE;
    Ref<platform::Button> cellBtn;
    Ref<platform::Image> cellItemImage;
    /// The count badge.
    Ref<platform::Image> itemAmountBG;
    /// The badge with no stock and with some.
    platform::Sprite redImage, greenImage;
    Ref<platform::Text> itemPrice;
    /// The stock count.
    Ref<platform::Text> previousItemQuantity;
    /// The display name.
    Ref<platform::Text> itemName;
    Ref<GameObject> infiniteSign;
    /// The catalog entry of `cellItem`, copied at set-up; none for a kind the catalog lacks.
    std::optional<InventoryItem> inventoryItem;
    Ref<MenuHeadeHandler> header;
    /// Energy is unlimited, so its cell has no count and no button.
    bool isItemInfinite = false;

    /// Looks up the entry, fills the texts and binds the button.
    virtual void Init();
    /// Shows the stock count and its badge.
    virtual void UpdateCell();
    /// The button: buys one unit and refreshes the balances shown in the scene.
    virtual void BtnEvent();
    /// Buys one unit for the entry's price when the coins allow it.
    virtual void PurchaseItem();

    void Start() override;

protected:
    /// The kind's enumeration name, for events.
    std::string KindName() const;
};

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

    void Start() override;
    void OnEnable() override;

private:
    Routine ShowTutorialArrow();
};
