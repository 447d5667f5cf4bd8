#include "player/inventory/InventoryMenuCell.h"

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "player/inventory/InventoryCellSupport.h"
#include "player/inventory/InventoryList.h"

PL_REGISTER(InventoryMenuCell)

void InventoryMenuCell::Start() { SetUpOnce(); }

void InventoryMenuCell::OnEnable() {
    // A panel opened in this frame shows its cells before their start: set up at once, the
    // first frame already shows each cell whole (the energy drink with no button to press).
    // A cell the generator has not yet named waits for its start.
    if (cellItem != ItemName::NONE) SetUpOnce();
}

void InventoryMenuCell::SetUpOnce() {
    if (setUp_) return;
    setUp_ = true;
    FindOwners();
    Init();
}

std::string InventoryMenuCell::KindName() const { return platform::EnumName(cellItem); }

void InventoryMenuCell::Init() {
    if (cellItem == ItemName::ENERGY_DRINK) isItemInfinite = true;
    const InventoryList* catalog = InventoryList::instance.get();
    const InventoryItem* entry = catalog ? catalog->GetItem(cellItem) : nullptr;
    if (entry) {
        inventoryItem = *entry;
        if (cellItemImage) cellItemImage->sprite = entry->itemTrayImage;
        if (itemName) itemName->text = entry->inventoryName.empty() ? KindName() : entry->inventoryName;
        if (itemPrice) itemPrice->text = std::to_string(entry->price);
    } else {
        inventoryItem.reset();
    }
    if (cellBtn) {
        // Set-up runs once per cell; the binding replaces any earlier one of this cell's.
        cellBtn->onClick.RemoveAllListeners();
        Ref<InventoryMenuCell> self(this);
        cellBtn->onClick.AddListener([self] {
            if (self) self->BtnEvent();
        });
    }
    UpdateCell();
    if (isItemInfinite) {
        inventory_cell_support::ShowObjectOf(itemAmountBG, false);
        inventory_cell_support::ShowObjectOf(cellBtn, false);
        inventory_cell_support::Show(infiniteSign, true);
    }
}

void InventoryMenuCell::UpdateCell() {
    const int count = PreferenceManager::GetItemCount(cellItem);
    if (previousItemQuantity) previousItemQuantity->text = std::to_string(count);
    if (itemAmountBG) itemAmountBG->sprite = count == 0 ? redImage : greenImage;
}

void InventoryMenuCell::PurchaseItem() {
    // A kind the catalog lacks has no price and cannot be bought.
    if (!inventoryItem) return;
    const int price = inventoryItem->price;
    if (PreferenceManager::currentBalance < price) {
        Constant::LogDesignEvent("Inventory:NotEnoughCoins:" + KindName());
        if (StoreMenu* store = StoreMenu::Instance.get()) store->SpawnCoinsMenu();
        return;
    }
    Constant::LogDesignEvent("Inventory:PurchaseSuccess:" + KindName());
    PreferenceManager::AddToCurrentBalance(-price);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(price), "InventoryItem",
                               KindName());
    PreferenceManager::SetItemCountInStock(cellItem, PreferenceManager::GetItemCount(cellItem) + 1);
}

void InventoryMenuCell::BtnEvent() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    Constant::LogDesignEvent("Inventory:Tap:" + KindName());
    PurchaseItem();
    UpdateCell();
    if (MenuHeadeHandler* own = header.get()) own->UpdateHeaderStats();
    for (MenuHeadeHandler* each : world().FindObjectsOfType<MenuHeadeHandler>()) each->UpdateHeaderStats();
    // The menu's own balance texts are not headers; without this they keep the old count once the
    // grid closes over the front screen.
    if (MainMenu* menu = world().FindObjectOfType<MainMenu>()) menu->updateCoinsValue();
}
