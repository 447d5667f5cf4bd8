#include "player/ItemCollection.h"

#include "game_core/CentralVariables.h"
#include "platform/core/Register.h"
#include "player/ItemPlacer.h"

namespace Pranklore_5 {

PL_REGISTER(ItemCollection)

void ItemCollection::Start() {
    InteractableItem::Start();
    itemPlacer = GetComponent<ItemPlacer>();
    IsHybridCollectible = static_cast<bool>(itemPlacer);
}

void ItemCollection::OnDisable() {
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::single) OnDetected(false);
}

}  // namespace Pranklore_5
