/*
 * Shows a switch's button while the player's camera is in the volume and toggles the lights when
 * lightOnOff is called. It adds no listener itself, so the press must be bound to the button in
 * the content.
 */
#include "player/legacy/LightInteraction.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(LightInteraction)

void LightInteraction::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PLAYER_CAM) && interactionBtn) interactionBtn->SetActive(true);
}

void LightInteraction::OnTriggerExit(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PLAYER_CAM) && interactionBtn) interactionBtn->SetActive(false);
}

void LightInteraction::onCollection() {
    // Replaces the key grant of Collectable; the hub is not found here, and not needed.
    if (interactionBtn) interactionBtn->SetActive(false);
}

void LightInteraction::lightOnOff() {
    if (lights) lights->SetActive(!isOn);
    // Chosen before isOn flips: from off, the lights go on and the panel turns to -38 degrees
    // about x; from on, it turns to 30.
    const Vector3 tilt = isOn ? Vector3{30, 0, 0} : Vector3{-38, 0, 0};
    isOn = !isOn;
    if (panel) platform::Tween::LocalRotateTo(panel->transform(), tilt, 1.0f);
}
