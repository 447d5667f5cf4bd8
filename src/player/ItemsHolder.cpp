/*
 * Finds hand models by item kind and moves the arms between render layers. HasItemInHand reads the
 * flag that DummyItem::Toggle_Object sets, and an action-based placer uses the answer to decide
 * whether a prop protects the player.
 */
#include "player/ItemsHolder.h"

#include "platform/core/Register.h"
#include "player/ItemCollection.h"
#include "player/PlayerController.h"

PL_REGISTER(ItemsHolder)

using Pranklore_5::InteractableItem;
using Pranklore_5::ItemCollection;

void ItemsHolder::Start() { playerController = GetComponent<PlayerController>(); }

void ItemsHolder::ToggleArmsRendering(bool b) {
    const int layer = LayerMask::NameToLayer(b ? "ItemsForCameraCulling" : "NonVisibleBodyParts");
    // A negative index means that the layer name is unknown; the arms then keep their present
    // layer.
    if (layer < 0) return;
    for (const Ref<GameObject>& arm : arms)
        if (arm) arm->SetLayer(layer);
}

bool ItemsHolder::HasItemInHand(ItemName item) const {
    for (const DummyItem& model : handItems)
        if (model.itemName == item) return model.IsObjectEquipped;
    return false;
}

// The apply, place and throw paths are filled in with the hands.
void ItemsHolder::ApplyItem() {}
void ItemsHolder::PlaceCurrentItem(ItemCollection*, Vector3, Vector3, bool) {}
void ItemsHolder::DestroyItem(ItemCollection*) {}
void ItemsHolder::DropCurrentItem(bool, float) {}
void ItemsHolder::ThrowCurrentItem() { DropCurrentItem(false, 0.2f); }
void ItemsHolder::ThrowItem(float, ItemCollection*, bool) {}
Routine ItemsHolder::ThrowWithDelay(float, Ref<ItemCollection>, bool) { co_return; }
void ItemsHolder::AdjustItemAngle(ItemCollection*, bool, bool) {}
Vector3 ItemsHolder::ThrowDirection() const { return {}; }
void ItemsHolder::CheckForWearables(ItemName) {}
void ItemsHolder::ShowItem(ItemName) {}
DummyItem* ItemsHolder::GetItemByItemName(ItemName itemName) {
    for (DummyItem& model : handItems)
        if (model.itemName == itemName) return &model;
    return nullptr;
}
DummyItem* ItemsHolder::GetItem(const InteractableItem* item) { return item ? GetItemByItemName(item->itemName) : nullptr; }
