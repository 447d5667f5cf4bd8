#include "level_content/reactions/CarScript.h"

#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"

PL_REGISTER(CarScript)

void CarScript::OnTriggerEnter(platform::Collider& other) {
    if (!reaction_support::IsTeacher(other)) return;
    enemy = &other.gameObject();
    enemy->SetActive(false);
    move = true;
    if (carSound) carSound->Play();
    for (const Ref<GameObject>& tire : {tire1, tire2, tire3, tire4})
        if (tire) platform::Tween::LocalRotateTo(tire->transform(), Vector3{10000, 0, 0}, 10);
    Invoke("DisableState", 20);
}

void CarScript::Update() {
    if (move) transform().Translate(Vector3{0, -4 * world().deltaTime(), 0}, platform::Space::Self);
}

void CarScript::DisableState() {
    move = false;
    if (enemy) enemy->SetActive(true);
    if (neighborObj) {
        if (auto* agent = neighborObj->GetComponent<platform::NavMeshAgent>())
            agent->SetDestination(neighborObj->transform().position());
        if (auto* navigator = neighborObj->GetComponent<WayPointMovement>()) navigator->redowayPointsMovementWithoutWait();
    }
    if (neighbor)
        if (auto* alert = neighbor->GetComponent<AlertComponent>()) alert->StartLookingForTarget();
    gameObject().SetActive(false);
}
