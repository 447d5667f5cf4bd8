/*
 * Holds the steps that the prank props share, as free functions without state of their own. The
 * props pass in their hub or a teacher, and null is accepted for either. Both teacher actions
 * first resolve her routine through TeacherRoutine and log a warning when it is missing, so a use
 * still completes in a scene without her.
 */
#include "level_content/pranks/PrankPropSupport.h"

#include "game_core/hints/HintManager.h"
#include "game_core/level/GameManager.h"
#include "level_content/reactions/AngryAnimation.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

namespace prank_props {

bool PrankKeyHeld(const GameManager* hub, int id) {
    if (id == -1) return true;
    return hub && hub->hasKey(id);
}

bool PrankUseAllowed(const GameManager* hub, int id, bool alreadyUsed) {
    // The -1 case comes before the used flag, so a prop without a key can be used repeatedly. With
    // id 42, a held key allows the first use and alreadyUsed refuses the next.
    if (id == -1) return true;
    return !alreadyUsed && PrankKeyHeld(hub, id);
}

void SetPlayerWalkSpeed(float speed) {
    Controller3DExample* walker = nullptr;
    // The walker linked through the game manager is preferred; the scene search runs only when a
    // link in that chain is unset.
    if (GameManager::Instance && GameManager::Instance->playerController)
        walker = GameManager::Instance->playerController->controller3DExample.get();
    if (!walker) walker = platform::FindObjectOfType<Controller3DExample>();
    if (walker) walker->movementSpeed = speed;
}

void UpdateLevelHint(const GameManager* hub) {
    if (hub && hub->hintManager) hub->hintManager->UpdateHint();
}

NeighbourController* FirstTeacher() { return platform::FindObjectOfType<NeighbourController>(); }

WayPointMovement* TeacherRoutine(NeighbourController* teacher) {
    if (!teacher) return nullptr;
    // The linked routine wins over one found on the teacher's own object.
    if (teacher->wayPointMovement) return teacher->wayPointMovement.get();
    return teacher->GetComponent<WayPointMovement>();
}

void ArmTeacherRoutine(NeighbourController* teacher, bool withReactions) {
    WayPointMovement* routine = TeacherRoutine(teacher);
    if (!routine) {
        platform::Log::Warning("No teacher routine to arm");
        return;
    }
    for (const Ref<WayPoint>& point : routine->wayPointsData) {
        // Unset entries are skipped, so one gap in the list does not stop the points after it from
        // being armed.
        if (!point) continue;
        if (auto* box = point->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
        if (!withReactions) continue;
        if (auto* angry = point->GetComponent<AngryAnimation>()) angry->SetEnabled(true);
    }
}

void SendTeacherToFirstWaypoint(NeighbourController* teacher) {
    WayPointMovement* routine = TeacherRoutine(teacher);
    // A null teacher yields a null routine and returns here, which is why the lines below may use
    // teacher without a test.
    if (!routine || routine->wayPointsData.empty() || !routine->wayPointsData[0]) {
        platform::Log::Warning("No first waypoint to send the teacher to");
        return;
    }
    const Vector3 target = routine->wayPointsData[0]->transform().position();
    platform::NavMeshAgent* agent = teacher->NavAgent ? teacher->NavAgent.get()
                                                      : teacher->GetComponent<platform::NavMeshAgent>();
    if (agent) agent->SetDestination(target);
    // Child indices start at 0, so 1 is the second child; reordering her children would turn
    // another object.
    if (Transform* body = teacher->transform().GetChild(1)) body->LookAt(target);
}

}  // namespace prank_props
