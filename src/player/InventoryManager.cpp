/*
 * Keeps track of the carried item that is current. Selecting an item stores a reference to it in
 * currentItem, and nullifying drops that reference again; neither step moves, hides or deactivates
 * the item itself.
 */
#include "player/InventoryManager.h"

#include "platform/core/Register.h"
#include "player/ItemCollection.h"

PL_REGISTER(InventoryManager)

using Pranklore_5::ItemCollection;

// The slot operations are filled in with the carried inventory.
void InventoryManager::Start() {}
void InventoryManager::AddToInventory(ItemCollection*, bool) {}
// The new reference simply replaces the old one, and the earlier item is not told that it is no
// longer selected.
void InventoryManager::SelectItem(ItemCollection* item) { currentItem = item; }
void InventoryManager::SelectItem(int) {}
void InventoryManager::RemoveItem(ItemCollection*, int) {}
void InventoryManager::RemoveItem(int) {}
bool InventoryManager::IsInventoryFull() const { return false; }
bool InventoryManager::IsItemInInventory(const ItemCollection*) const { return false; }
bool InventoryManager::IsItemInInventory(int) const { return false; }
ItemCollection* InventoryManager::GetItemAtIndex(int) const { return nullptr; }
ItemCollection* InventoryManager::GetCurrentItem() const { return nullptr; }
// Clears the reference alone, so the item stays in the scene as it was.
void InventoryManager::NullifyCurrentItem() { currentItem.Reset(); }
void InventoryManager::GetItemFromStock(ItemName) {}
void InventoryManager::CheckForPersistentItemsOnLevelEnd() {}
void InventoryManager::ChangeDropBtnState(bool) {}
void InventoryManager::DropItemForSwap() {}
void InventoryManager::ResortInventory() {}
