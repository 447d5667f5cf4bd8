/*
 * Trigger events from colliders tagged as pins drive the test HUD's button, and entering also
 * records the pin's position. Start looks the HUD up once; while there is none, positions are
 * still recorded but nothing is switched.
 */
#include "game_core/prototype/DetectPinObject.h"

#include "game_core/prototype/TestHud.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(DetectPinObject)

void DetectPinObject::Start() {
    // A level's own HUD carries the tag too: the test HUD is the tagged object that has one.
    for (GameObject* hud : world().FindGameObjectsWithTag(Constant::TAG::HUD))
        if (auto* test = hud->GetComponent<TestHud>()) {
            // The first match wins; with no match the field keeps the value it already had.
            HudObject = test;
            return;
        }
}

void DetectPinObject::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(Constant::TAG::PIN_OBJECT)) return;
    // Taken on entry only, so it does not follow a pin that moves inside the volume.
    pinObjectPosition = other.transform().position();
    if (HudObject) HudObject->ShowInteractionBtn();
}

void DetectPinObject::OnTriggerExit(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PIN_OBJECT) && HudObject) HudObject->HideInteractionBtn();
}

void DetectPinObject::PlacePinObject() { gameObject().SetActive(false); }
