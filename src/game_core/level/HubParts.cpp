/*
 * Looks up parts of the running level through GameManager::Instance on every call and stores
 * nothing, so a hub that is replaced or gone is noticed at the next call. The chain stops at the
 * first null, and Hands builds on Player.
 */
#include "game_core/level/HubParts.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/Engine.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemsHolder.h"
#include "player/pupil/PlayerController.h"

namespace level_hub {

HUD* Hud() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->mhud.get() : nullptr;
}

PlayerController* Player() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->playerController.get() : nullptr;
}

ItemsHolder* Hands() {
    PlayerController* player = Player();
    return player ? player->itemsHolder.get() : nullptr;
}

InventoryManager* Inventory() {
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->inventoryManager.get() : nullptr;
}

// Two links have to hold: the hub's spawner, and the level object, which LevelSpawner::CreateLevel
// sets after instantiating the template. Before that the result is null.
LevelData* CurrentLevel() {
    GameManager* hub = GameManager::Instance.get();
    LevelSpawner* spawner = hub ? hub->levelSpawner.get() : nullptr;
    return spawner ? spawner->currentLevelObject.get() : nullptr;
}

}  // namespace level_hub
