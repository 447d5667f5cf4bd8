#include "player/ItemsHolder.h"

#include "platform/core/Register.h"
#include "player/PlayerController.h"

PL_REGISTER(ItemsHolder)

void ItemsHolder::Start() { playerController = GetComponent<PlayerController>(); }

void ItemsHolder::ThrowCurrentItem() {
    // The throw needs the collectable's release into the world, which the hands do not have yet.
    platform::Log::Debug("Throw current item");
}

void ItemsHolder::ToggleArmsRendering(bool b) {
    const int layer = LayerMask::NameToLayer(b ? "ItemsForCameraCulling" : "NonVisibleBodyParts");
    if (layer < 0) return;
    for (const Ref<GameObject>& arm : arms)
        if (arm) arm->SetLayer(layer);
}

bool ItemsHolder::HasItemInHand(ItemName item) const {
    for (const DummyItem& model : handItems)
        if (model.itemName == item) return model.IsObjectEquipped;
    return false;
}
