/*
 * Shows a button while the player's camera is in the volume; collecting hides it and runs two
 * tweens in sequence, first the lever and then the door.
 */
#include "player/legacydoors/DoorLiver.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(DoorLiver)

void DoorLiver::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PLAYER_CAM) && interactionBtn) interactionBtn->SetActive(true);
}

void DoorLiver::OnTriggerExit(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PLAYER_CAM) && interactionBtn) interactionBtn->SetActive(false);
}

void DoorLiver::onCollection() {
    if (interactionBtn) interactionBtn->SetActive(false);
    if (panel) platform::Tween::LocalRotateTo(panel->transform(), {-38, 0, 0}, 1.0f);
    // The delay equals the lever's 1 s tween, so the door starts as the lever comes to rest;
    // change both together.
    Invoke("openDoor", 1.0f);
}

void DoorLiver::openDoor() {
    if (secretDoor) platform::Tween::LocalRotateTo(secretDoor->transform(), {0, 90, 0}, 1.0f);
}
