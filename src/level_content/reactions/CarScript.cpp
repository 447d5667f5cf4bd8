/*
 * Runs a timed ride: the trigger hides the teacher and sets the car moving, Update drives it each
 * frame, and DisableState brings her back and restarts her routine and sight. `move` and `enemy`
 * carry the state between them.
 */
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
    // The wheel tween lasts 10 s, half of the 20 s ride.
    for (const Ref<GameObject>& tire : {tire1, tire2, tire3, tire4})
        if (tire) platform::Tween::LocalRotateTo(tire->transform(), Vector3{10000, 0, 0}, 10);
    Invoke("DisableState", 20);
}

void CarScript::Update() {
    // 4 units a second along the car's own negative Y, scaled by frame time: about 80 units in 20
    // s at any frame rate.
    if (move) transform().Translate(Vector3{0, -4 * world().deltaTime(), 0}, platform::Space::Self);
}

void CarScript::DisableState() {
    move = false;
    // Comes first so that her agent and navigator are driven on an active object.
    if (enemy) enemy->SetActive(true);
    // A car in a level template cannot name the scene's teacher: the one who rode it is her.
    GameObject* teacher = neighborObj ? neighborObj.get() : enemy.get();
    if (teacher) {
        if (auto* agent = teacher->GetComponent<platform::NavMeshAgent>())
            agent->SetDestination(teacher->transform().position());
        if (auto* navigator = teacher->GetComponent<WayPointMovement>()) navigator->redowayPointsMovementWithoutWait();
    }
    if (neighbor) {
        if (auto* alert = neighbor->GetComponent<AlertComponent>()) alert->StartLookingForTarget();
    } else if (enemy) {
        if (auto* alert = enemy->GetComponentInChildren<AlertComponent>(true)) alert->StartLookingForTarget();
    }
    gameObject().SetActive(false);
}
