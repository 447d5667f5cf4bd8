#pragma once

#include <array>

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"

namespace Pranklore_5 {
class ItemCollection;
}

/// The four carried slots, the item in the hands and the tray indexes.
class InventoryManager : public Behaviour {
    PL_COMPONENT(InventoryManager, Behaviour)
    PL_FIELDS(currentItem, previousItem, selectedItemIndex, currentIndex, isSwap)
    PL_METHODS(DropItemForSwap, CheckForPersistentItemsOnLevelEnd, NullifyCurrentItem, ResortInventory)

    static constexpr int SlotCount = 4;

    /// The slots; each index is also the index of a tray button.
    std::array<Ref<Pranklore_5::ItemCollection>, SlotCount> inventoryItems{};
    /// The item in the player's hands, or none.
    Ref<Pranklore_5::ItemCollection> currentItem;
    /// The slot item most recently put away by a selection.
    Ref<Pranklore_5::ItemCollection> previousItem;
    /// The slot of the selected item.
    int selectedItemIndex = 0;
    /// The fill index: the slot after the last added item, at most 3.
    int currentIndex = 0;
    /// True only while an add into a full inventory drops the held item.
    bool isSwap = false;

    /// Stores the item in the first empty slot and, unless `isPurchase`, selects it. With no slot
    /// free after the swap the item is refused: it stays in the world and a log line says so.
    void AddToInventory(Pranklore_5::ItemCollection* item, bool isPurchase);
    void SelectItem(Pranklore_5::ItemCollection* item);
    void SelectItem(int Index);
    void RemoveItem(Pranklore_5::ItemCollection* item, int index);
    void RemoveItem(int index);
    bool IsInventoryFull() const;
    bool IsItemInInventory(const Pranklore_5::ItemCollection* item) const;
    bool IsItemInInventory(int itemID) const;
    Pranklore_5::ItemCollection* GetItemAtIndex(int index) const;
    Pranklore_5::ItemCollection* GetCurrentItem() const;
    void NullifyCurrentItem();
    /// Takes one owned unit of the kind into play; false when nothing went into play.
    bool GetItemFromStock(ItemName itemName);
    /// Returns the carried stock items to the stock; a second call in the same level returns nothing.
    void CheckForPersistentItemsOnLevelEnd();
    void ChangeDropBtnState(bool Toggle);
    void DropItemForSwap();
    void ResortInventory();
    bool HasItemInInventory() const { return !inventoryItems.empty(); }
    bool IsInventoryEmpty() const { return inventoryItems.empty(); }
    void DropCurrentItem() {}

    void Start() override;

private:
    /// Stock items go back to the stock once per level, whichever end comes first.
    bool persistentItemsReturned_ = false;
};
