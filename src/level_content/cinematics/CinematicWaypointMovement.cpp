/*
 * Walks a cinematic model along a chain of points. Entering a point's trigger runs
 * DoActionOnEndNavigation, which applies the arrival, may schedule the level's end and starts
 * MoveToNextWaypoint. That routine waits, sends the model to the next point and switches the point
 * on, so that its trigger can continue the cycle until a point has no successor. The animator,
 * agent and lip sync settled in Awake are what the shared steps act on.
 */
#include "level_content/cinematics/CinematicWaypointMovement.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "level_content/cinematics/ChainedWayPoint.h"
#include "level_content/cinematics/CinematicSteps.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(CinematicWaypointMovement)

void CinematicWaypointMovement::Awake() {
    // A reference that is already assigned is kept; the lookup fills only an empty one.
    if (!endCineEnemyAnimator) endCineEnemyAnimator = GetComponent<platform::Animator>();
    if (!endCineEnemyNavAgent) endCineEnemyNavAgent = GetComponent<platform::NavMeshAgent>();
    if (!lipSyncReference) lipSyncReference = GetComponent<platform::LipSync>();
}

void CinematicWaypointMovement::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::WayPoint)) return;
    // The tag alone is not enough, because only a ChainedWayPoint carries the link to the next
    // point. Anything else is logged and keeps its collider on.
    auto* point = other.GetComponent<ChainedWayPoint>();
    if (!point) {
        platform::Log::Warning("CinematicWaypointMovement: " + other.gameObject().name() +
                               " is tagged WayPoint but holds no ChainedWayPoint");
        return;
    }
    DoActionOnEndNavigation(point);
    // The collider that was hit need not be the BoxCollider that DoActionOnEndNavigation switches
    // off, so it is switched off here too and cannot trigger the point again.
    other.SetEnabled(false);
}

void CinematicWaypointMovement::DoActionOnEndNavigation(ChainedWayPoint* reachedWayPoint) {
    if (!reachedWayPoint) return;
    ChainedWayPoint& point = *reachedWayPoint;
    if (auto* box = point.GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    cinematic_steps::ApplyReachSettings(endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(), point);
    if (!point.endDialogue.empty())
        StartCoroutine(PlayDialogueWithWait(point.endDialogue, point.waitToPlayEndDialogue, point.isEndDialogueInLoop));
    // She stands where the point says even when her agent stopped short of it.
    transform().SetPosition(point.transform().position());
    transform().SetEulerAngles(point.transform().eulerAngles());
    // Invoke takes the method's name as a string, so renaming LevelComplete means changing it here
    // as well.
    if (cinematic_steps::MarkWin(point)) Invoke("LevelComplete", point.waitToCompleteLevel);
    else cinematic_steps::FailIfAsked(*this, point);
    // The next leg starts even from a point that ends the level, and both delays count from the
    // arrival: with timeForDoingTask 3 and waitToCompleteLevel 5, the model sets off at 3 s and
    // the win follows at 5 s.
    if (point.nextPointToMove) StartCoroutine(MoveToNextWaypoint(point.nextPointToMove, point.timeForDoingTask));
    cinematic_steps::SwitchTimed(*this, point.objectsToEnableOnNavEnd, point.timeForEnableObjectsOnNavEnd, true);
    cinematic_steps::SwitchTimed(*this, point.objectsToDisableOnNavEnd, point.timeForDisableObjectsOnNavEnd, false);
}

Routine CinematicWaypointMovement::MoveToNextWaypoint(Ref<WayPoint> pointToReach, float delay) {
    co_await WaitForSeconds{delay};
    // Tested after the wait, as the point may have been destroyed in the meantime.
    if (!pointToReach) co_return;
    WayPoint& point = *pointToReach;
    cinematic_steps::ApplyStartSettings(endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(), point);
    cinematic_steps::SendTo(endCineEnemyNavAgent.get(), point);
    cinematic_steps::SwitchTimed(*this, point.objectsToEnableOnNavStart, point.timeForEnableObjectsOnNavStart, true);
    cinematic_steps::SwitchTimed(*this, point.objectsToDisableOnNavStart, point.timeForDisableObjectsOnNavStart, false);
    if (!point.startDialogue.empty())
        StartCoroutine(
            PlayDialogueWithWait(point.startDialogue, point.waitToPlayStartDialogue, point.isStartDialogueInLoop));
}

Routine CinematicWaypointMovement::PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop) {
    (void)isLoop;
    // The speaker is this mover even when a director runs the routine, so the routines that lower
    // the house's sound belong to the mover and not to the director.
    return cinematic_steps::SpeakLine(Ref<Behaviour>(this), lipSyncReference, std::move(audioDialogue), delay);
}

Routine CinematicWaypointMovement::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    return cinematic_steps::SwitchAfter(std::move(obj), time, enableStatus);
}

void CinematicWaypointMovement::LevelComplete() {
    if (HUD* hud = level_hub::Hud()) hud->ShowLevelWin();
}

void CinematicWaypointMovement::lookAtTarget(const Vector3& targetAngle, float time, bool isLocal) {
    if (isLocal) platform::Tween::LocalRotateTo(transform(), targetAngle, time);
    else platform::Tween::RotateTo(transform(), targetAngle, time);
}
