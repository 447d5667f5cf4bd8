#include "teacher/AlertComponent.h"

#include "platform/core/Register.h"
#include "teacher/NeighbourController.h"

PL_REGISTER(LineOfSight)
PL_REGISTER(AlertComponent)

Routine LineOfSight::ResetMe(float waitTime) {
    Ref<LineOfSight> self(this);
    isPlayerInLineOfSight = false;
    foundPlayer = false;
    co_await WaitForSeconds{waitTime};
    if (!self) co_return;
    // The sight's colliders go off here, and on again 1 s later, once colliders exist.
    co_await WaitForSeconds{1.0f};
}

void LineOfSight::ResetMeMethod(float waitTime) { StartCoroutine(ResetMe(waitTime)); }

void AlertComponent::Start() { target = world().FindWithTag("Player"); }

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
