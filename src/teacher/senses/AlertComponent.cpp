#include "teacher/senses/AlertComponent.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(AlertComponent)

void AlertComponent::Start() { target = world().FindWithTag(Constant::TAG::PLAYER); }

void AlertComponent::Alert(GameObject* pTarget) {
    // What she sees while she holds him caught alerts nothing: no sting, no chase music.
    if (NController && NController->HoldsHimCaught()) return;
    Invoke("PlayChaseSound", 0.7f);
    if (detectionSound) detectionSound->SetActive(true);
    if (NController) NController->Alert(pTarget, false);
}

void AlertComponent::PlayChaseSound() {
    if (chaseSound) chaseSound->Play();
}

void AlertComponent::StartLookingForTarget() {
    if (lineOfSight) lineOfSight->foundPlayer = false;
    StopChaseSound();
}

void AlertComponent::StopLookingForTarget() {
    StopChaseSound();
    if (detectionSound) detectionSound->SetActive(false);
}

void AlertComponent::StopChaseSound() {
    // The music starts 0.7 s after the alert: an end sooner than that would otherwise be
    // followed by music for a chase that is over.
    CancelInvoke("PlayChaseSound");
    if (chaseSound) chaseSound->Stop();
}
