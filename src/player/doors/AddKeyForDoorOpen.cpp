/*
 * Adds `keyId` to the level hub's inventory on start; without a hub, nothing happens.
 */
#include "player/doors/AddKeyForDoorOpen.h"

#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AddKeyForDoorOpen)

void AddKeyForDoorOpen::Start() {
    if (auto* hub = platform::World::Current().FindObjectOfType<GameManager>()) hub->AddKeyToInventory(keyId);
}
