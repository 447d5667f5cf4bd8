/*
 * Casts one ray from the bot teacher toward the main camera and, when the first thing it hits
 * within reach is the player, switches on the detection sound and goes on to the inherited alert.
 */
#include "teacher/senses/BotAlertComponent.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

PL_REGISTER(BotAlertComponent)

void BotAlertComponent::IsPlayerDetect() {
    if (!rayCastOrigion) return;
    GameObject* camera = world().FindWithTag(Constant::TAG::MAIN_CAMERA);
    if (!camera) return;
    const Vector3 origin = rayCastOrigion->transform().position();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(origin, camera->transform().position() - origin, hit, kDetectReach,
                                    platform::Physics::AllLayers))
        return;
    // Anything nearer than the player takes the hit, so a wall between them ends the test here.
    if (!hit.gameObject || !hit.gameObject->CompareTag(Constant::TAG::PLAYER)) return;
    if (detectionSound) detectionSound->SetActive(true);
    Invoke("PlayChaseSound", 0.7f);
    Alert(target.get());
}
