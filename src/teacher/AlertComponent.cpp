/*
 * Re-arms the teacher's sight trigger and starts or stops what goes with an alert. Alert switches
 * on the sound effects and hands the target to NeighbourController, which runs the chase and later
 * calls back to end the music. The sight's ResetMe coroutine is started by its caller and spans
 * two waits.
 */
#include "teacher/AlertComponent.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "teacher/NeighbourController.h"

PL_REGISTER(LineOfSight)
PL_REGISTER(AlertComponent)

Routine LineOfSight::ResetMe(float waitTime) {
    // The routine may run on another component, so this reference tells after the wait whether the
    // sight still exists.
    Ref<LineOfSight> self(this);
    isPlayerInLineOfSight = false;
    foundPlayer = false;
    co_await WaitForSeconds{waitTime};
    if (!self) co_return;
    std::vector<Ref<platform::Collider>> colliders;
    for (platform::Collider* c : self->GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    for (const auto& c : colliders)
        if (c) c->SetEnabled(false);
    co_await WaitForSeconds{1.0f};
    // A player still inside then enters the volume anew.
    for (const auto& c : colliders)
        if (c) c->SetEnabled(true);
}

void LineOfSight::ResetMeMethod(float waitTime) { StartCoroutine(ResetMe(waitTime)); }

void AlertComponent::Start() { target = world().FindWithTag("Player"); }

void AlertComponent::Alert(GameObject* pTarget) {
    // The method is named by text, so renaming PlayChaseSound means changing this string too.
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
