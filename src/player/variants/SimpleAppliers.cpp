/*
 * Collects the item first, then passes its kind to the hands' wearable check; without hands that
 * check is skipped.
 */
#include "player/variants/SimpleAppliers.h"

#include "game_core/level/HubParts.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/ItemsHolder.h"

namespace Pranklore_5 {

PL_REGISTER(SimpleAppliers)

void SimpleAppliers::OnInteraction() {
    ItemCollection::OnInteraction();
    SetToPlayer();
}

void SimpleAppliers::SetToPlayer() {
    if (ItemsHolder* hands = level_hub::Hands()) hands->CheckForWearables(itemName);
}

}  // namespace Pranklore_5
