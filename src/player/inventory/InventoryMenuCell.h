#pragma once

#include <optional>
#include <string>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"
#include "player/inventory/InventoryRecords.h"
#include "player/items/ItemKinds.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

class MenuHeadeHandler;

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
    void OnEnable() override;

protected:
    /// The kind's enumeration name, for events.
    std::string KindName() const;
    /// Runs the set-up (`Init`) once, at the cell's first showing or its start, whichever
    /// comes first.
    void SetUpOnce();
    /// What a cell finds before its set-up (the gameplay cell its panel).
    virtual void FindOwners() {}

private:
    bool setUp_ = false;
};
