#include "teacher/senses/AlertComponent.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(AlertComponent)

void AlertComponent::Start() { target = world().FindWithTag(Constant::TAG::PLAYER); }

void AlertComponent::Alert(GameObject* pTarget) {
    Invoke("PlayChaseSound", 0.7f);
    if (detectionSound) detectionSound->SetActive(true);
    if (NController) NController->Alert(pTarget, false);
}

void AlertComponent::PlayChaseSound() {
    if (chaseSound) chaseSound->Play();
}

void AlertComponent::StartLookingForTarget() {
    if (lineOfSight) lineOfSight->foundPlayer = false;
    if (chaseSound) chaseSound->Stop();
}

void AlertComponent::StopLookingForTarget() {
    if (chaseSound) chaseSound->Stop();
    if (detectionSound) detectionSound->SetActive(false);
}
