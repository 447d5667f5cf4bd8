/*
 * Starts a delayed switch-on when an enemy-tagged collider enters.
 */
#include "game_core/triggers/EnableObjectOnTrigger.h"

#include "game_core/state/Constant.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(EnableObjectOnTrigger)

void EnableObjectOnTrigger::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY)) return;
    if (ObjectToEnable) StartCoroutine(level_triggers::SwitchAfter(ObjectToEnable, WaitToEnableObject, true));
    // The detector goes off at once rather than after the wait, so it cannot react again during
    // the delay.
    if (!IsRepititive && ColliderToDetect) ColliderToDetect->SetEnabled(false);
}
