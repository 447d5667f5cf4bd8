/*
 * Both overrides end a chase and hand the teacher back to her own movement, clearing the target as
 * their last change. The escape handler halts her and restarts her routine's walk. The check
 * reports whether it acted, and sends her to where the target stands at that moment.
 */
#include "teacher/chase/NeighbourControllerMultiplayer.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"

PL_REGISTER(NeighbourControllerMultiplayer)

void NeighbourControllerMultiplayer::OnPlayerEscapeTheRange() {
    HaltAgent();
    EndChase();
    NavigatorOn();
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::Idle, 1, Enemy_Face_States::IdleFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    if (wayPointMovement) wayPointMovement->redowayPointsMovement();
    if (alert) alert->StartLookingForTarget();
    target.Reset();
}

bool NeighbourControllerMultiplayer::CheckIfPlayerEscapeTheRange() {
    if (!AgentActive() || isPlayerVisible()) return false;
    NavAgent->speed = 1.5f;
    EndChase();
    NavAgent->stoppingDistance = 0.2f;
    NavigatorOn();
    // The position has to be read while `target` is still set, as the reset below leaves nothing
    // to aim at.
    if (target) {
        const Vector3 lastSeen = target->transform().position();
        if (wayPointMovement) wayPointMovement->setWaypointAtLastSightening(lastSeen);
        NavAgent->SetDestination(lastSeen);
    }
    if (alert) alert->StartLookingForTarget();
    target.Reset();
    return true;
}
