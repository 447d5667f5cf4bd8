/*
 * Finds the level hub by tag at start and, when a button's call runs onCollection, hands the hub
 * this object's key id.
 */
#include "player/legacy/Collectable.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Collectable)

void Collectable::Start() {
    GameObject* manager = world().FindWithTag(Constant::TAG::MANAGER);
    // A missing tagged object leaves the reference null, which onCollection logs instead of
    // granting the key.
    gameManager = manager ? manager->GetComponent<GameManager>() : nullptr;
}

void Collectable::onCollection() {
    if (gameManager) gameManager->AddKeyToInventory(ObjectID);
    else platform::Log::Error("No level hub for the key of " + transform().Path());
}
