/*
 * Moves the cinematic's model from point to point. MoveToNextWaypoint applies a point's set-off
 * settings and sends the agent there; the trigger on arrival runs DoActionOnEndNavigation, which
 * places the model on the point, starts its line and its timed object switches, and wins or fails
 * the level if the point asks for it. The first arrival with both NextTask and a director set also
 * starts the director's next leg.
 */
#include "teacher/cinematic/BathingWayPointMovement.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "level_content/cinematics/CinematicSteps.h"
#include "level_content/cinematics/ItchingPowderEndCinematic.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "teacher/distraction/RedirectToMe.h"

PL_REGISTER(BathingWayPointMovement)

void BathingWayPointMovement::Awake() {
    // A reference that is already set is kept; the lookup on this object only fills an empty one.
    if (!endCineEnemyAnimator) endCineEnemyAnimator = GetComponent<platform::Animator>();
    if (!endCineEnemyNavAgent) endCineEnemyNavAgent = GetComponent<platform::NavMeshAgent>();
    if (!lipSyncReference) lipSyncReference = GetComponent<platform::LipSync>();
}

void BathingWayPointMovement::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::WayPoint)) return;
    auto* point = other.GetComponent<RedirectToMe>();
    if (!point) {
        platform::Log::Warning("BathingWayPointMovement: " + other.gameObject().name() +
                               " is tagged WayPoint but holds no RedirectToMe");
        return;
    }
    DoActionOnEndNavigation(point);
    // This switches off the collider that was touched, which need not be the BoxCollider that
    // DoActionOnEndNavigation looks up.
    other.SetEnabled(false);
    // The director gets the timeForDoingTask of the point just reached, not that of NextTask.
    // NextTask serves here as a one-time flag, and clearing it keeps later points from starting
    // the leg again.
    if (NextTask && endCinematic) {
        StartCoroutine(endCinematic->SetNewDestination(point->timeForDoingTask));
        NextTask = nullptr;
    }
}

void BathingWayPointMovement::DoActionOnEndNavigation(RedirectToMe* reachedWayPoint) {
    if (!reachedWayPoint) return;
    RedirectToMe& point = *reachedWayPoint;
    if (auto* box = point.GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    cinematic_steps::ApplyReachSettings(endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(), point);
    if (!point.endDialogue.empty())
        StartCoroutine(PlayDialogueWithWait(point.endDialogue, point.waitToPlayEndDialogue, point.isEndDialogueInLoop));
    // The trigger fires at the collider's edge, with the model still short of the point, so its
    // position and angles are set outright.
    transform().SetPosition(point.transform().position());
    transform().SetEulerAngles(point.transform().eulerAngles());
    // A win takes precedence: the fail path is tried only when MarkWin returns false.
    // LevelComplete is called by name, so a rename must be carried into this string and into
    // PL_METHODS.
    if (cinematic_steps::MarkWin(point)) Invoke("LevelComplete", point.waitToCompleteLevel);
    else cinematic_steps::FailIfAsked(*this, point);
    cinematic_steps::SwitchTimed(*this, point.objectsToEnableOnNavEnd, point.timeForEnableObjectsOnNavEnd, true);
    cinematic_steps::SwitchTimed(*this, point.objectsToDisableOnNavEnd, point.timeForDisableObjectsOnNavEnd, false);
}

Routine BathingWayPointMovement::PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop) {
    (void)isLoop;
    return cinematic_steps::SpeakLine(Ref<Behaviour>(this), lipSyncReference, std::move(audioDialogue), delay);
}

Routine BathingWayPointMovement::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    return cinematic_steps::SwitchAfter(std::move(obj), time, enableStatus);
}

Routine BathingWayPointMovement::MoveToNextWaypoint(Ref<WayPoint> pointToReach, float delay) {
    // The point is tested after the wait, so an empty reference still spends `delay` before the
    // routine ends.
    co_await WaitForSeconds{delay};
    if (!pointToReach) co_return;
    WayPoint& point = *pointToReach;
    // The settings reach the agent before its destination does, so the walk begins under them.
    cinematic_steps::ApplyStartSettings(endCineEnemyAnimator.get(), endCineEnemyNavAgent.get(), point);
    cinematic_steps::SendTo(endCineEnemyNavAgent.get(), point);
    cinematic_steps::SwitchTimed(*this, point.objectsToEnableOnNavStart, point.timeForEnableObjectsOnNavStart, true);
    cinematic_steps::SwitchTimed(*this, point.objectsToDisableOnNavStart, point.timeForDisableObjectsOnNavStart, false);
    if (!point.startDialogue.empty())
        StartCoroutine(
            PlayDialogueWithWait(point.startDialogue, point.waitToPlayStartDialogue, point.isStartDialogueInLoop));
}

void BathingWayPointMovement::lookAtTarget(const Vector3& targetAngle, float time, bool isLocal) {
    if (isLocal) platform::Tween::LocalRotateTo(transform(), targetAngle, time);
    else platform::Tween::RotateTo(transform(), targetAngle, time);
}

void BathingWayPointMovement::LevelComplete() {
    if (HUD* hud = level_hub::Hud()) hud->ShowLevelWin();
}

void BathingWayPointMovement::SetTeacherTransformInBathTub() {
    if (!endCineEnemyAnimator) return;
    GameObject& model = endCineEnemyAnimator->gameObject();
    // An active agent drives its object's transform and would work against the placement, so it
    // goes off first. Without a tub spot the agent still goes off and the model stays where it is.
    if (auto* agent = model.GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(false);
    if (TeacherPositionInTub)
        model.transform().SetPositionAndRotation(TeacherPositionInTub->transform().position(),
                                                 TeacherPositionInTub->transform().rotation());
}

void BathingWayPointMovement::EnableSteamFromMouth() {
    if (steamFromMouth) steamFromMouth->SetActive(true);
}
