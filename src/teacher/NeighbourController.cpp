/*
 * Runs the teacher's chase from alert to catch or escape. Alert stops her waypoint round and
 * starts the chasePlayer coroutine, which repeats while `isAlert` is set and calls onLevelFailed
 * once the target is close enough. OnPlayerEscapeTheRange and EnemyActionsOnItemHitting end a
 * chase instead: they clear `isAlert`, halt the agent, schedule the round's return and re-arm the
 * sight. The chase loop notices a cleared flag only when its current wait is over.
 */
#include "teacher/NeighbourController.h"

#include <limits>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/AlertComponent.h"
#include "teacher/AnimationEvents.h"
#include "teacher/EnemyAI.h"
#include "teacher/EnemyAnimationController.h"
#include "teacher/LineOfSight.h"
#include "teacher/TaskManager.h"
#include "teacher/WayPointMovement.h"
#include "teacher/hooks/RotateHumanBodyToLook.h"

PL_REGISTER(NeighbourController)

namespace {
bool SinglePlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::single; }

/// The player's chase sprint, when the player is there.
void SetPlayerChaseSprint(bool on) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->playerController) return;
    if (Controller3DExample* movement = hub->playerController->controller3DExample.get())
        movement->Toggle_Player_Sprint(on);
}
using level_hub::Hud;
}  // namespace

void NeighbourController::Start() {
    GameManager* hub = GameManager::Instance.get();
    // Local multiplayer finds the camera by tag, while other modes take it from the GameManager.
    if (CentralVariables::isLocalMultiplayer) playerCam = world().FindWithTag("IntruderCamera");
    else if (hub) playerCam = hub->playerCam;
    if (hub) target = hub->player;
    if (!NavAgent) NavAgent = GetComponent<platform::NavMeshAgent>();
}

void NeighbourController::SetEnemyTasksForLevel(std::vector<EnemyTasksInLevel> enemyTasksInLevels, float _delay) {
    (void)_delay;
    // The tasks are handed over before Init, so the round begins with this level's list in place.
    if (taskManager) taskManager->SetLevelSpecificTasks(std::move(enemyTasksInLevels));
    EnableSecondaryCamera();
    if (wayPointMovement) wayPointMovement->Init(0);
}

void NeighbourController::EnableSecondaryCamera() {
    if (secondaryCamera) secondaryCamera->SetActive(true);
    Constant::isCinematicEnd = true;
}

// The switch is static, so it acts on every LineOfSight at once.
void NeighbourController::EnableLineOfSight() { LineOfSight::deactive = false; }
void NeighbourController::DisableLineOfSight() { LineOfSight::deactive = true; }

void NeighbourController::PlayLine(const AudioClip& clip) {
    if (wayPointMovement && wayPointMovement->lipSyncReference) wayPointMovement->lipSyncReference->Play(clip);
}

void NeighbourController::Alert(GameObject* pTarget, bool _continuousChase) {
    // The sprint goes on even when she is already chasing.
    if (SinglePlay()) SetPlayerChaseSprint(true);
    // A second alert during a chase changes neither the target nor the kind of chase, and starts
    // no second coroutine.
    if (isAlert) return;
    continuousChase = _continuousChase;
    isAlert = true;
    target = pTarget;
    if (wayPointMovement) {
        wayPointMovement->SetEnabled(false);
        // Drops a pending StartMovementAfterChaseEnd from an earlier chase, which would otherwise
        // send her back to her round in the middle of this one.
        wayPointMovement->CancelInvoke();
    }
    if (SinglePlay()) {
        if (wayPointMovement)
            wayPointMovement->SetSecondaryCameraProperties(cameraAngleOnChase, cameraPositionOnChase,
                                                           fieldOfViewOnChase);
        // Entry 0 is the line for the start of a chase; the later entries are kept for the escape.
        if (!dialoguesOnPlayerEscape.empty()) PlayLine(dialoguesOnPlayerEscape[0]);
    }
    StartCoroutine(chasePlayer());
}

// Without a target the distance is infinite, so the catch test in chasePlayer cannot succeed by
// accident.
float NeighbourController::DistanceToTarget() const {
    if (!target) return std::numeric_limits<float>::infinity();
    return platform::Distance(transform().position(), target->transform().position());
}

Routine NeighbourController::chasePlayer() {
    co_await EndOfFrame{};
    if (wayPointMovement) wayPointMovement->lookAtTarget(Vector3{0.0f}, 0.3f, true);
    if (animationController) {
        // Fades out the arm and face layers, so that poses left from her tasks do not lie over the
        // run.
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::OneArmLayer, 0, 0));
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::TwoArmLayer, 0, 0));
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::FaceLayer, 0, 0));
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::LeftArmLayer, 0, 0));
    }
    for (;;) {
        // Tested at the top of each pass, after the waits, so an escape or a hit during a wait
        // ends the loop before she moves or catches.
        if (!isAlert) co_return;
        if (animationController)
            animationController->ChangeAnimationState(Enemy_States::Run, 1, Enemy_Face_States::AngryFace,
                                                      Enemy_Hold_Item_WithTwoHands::OneItem);
        // Set again on each pass because HaltAgent leaves the speed at 0 after the previous chase.
        if (NavAgent) NavAgent->speed = 4;
        // Waits for: sight (the visibility test; until then she follows only a continuous chase,
        // and cannot lose him).
        if (NavAgent && NavAgent->enabled() && continuousChase && target) {
            if (enemyAnimationEvents) enemyAnimationEvents->DisableAllHoldingItems();
            NavAgent->SetDestination(target->transform().position());
        }
        if (DistanceToTarget() <= StoppingDistance) {
            platform::Log::Debug("Should Level Fail.");
            // Cleared before the outcome is handled, so the chase counts as over whether or not
            // the level fails.
            isAlert = false;
            GameObject* hudObject = world().FindWithTag(Constant::TAG::HUD);
            const HUD* hud = hudObject ? hudObject->GetComponent<HUD>() : nullptr;
            // A player who has already completed the level is not failed by a late catch; the
            // chase just ends.
            if (!(hud && hud->isLevelCompleted)) {
                onLevelFailed();
                if (alert) alert->StopLookingForTarget();
            }
            co_return;
        }
        co_await WaitForSeconds{0.2f};
        // A continuous chase refreshes its destination and tests for a catch every 0.2 + 3.0 + 0.2
        // = 3.4 seconds; an ordinary one repeats after 0.2 seconds.
        if (continuousChase) {
            co_await WaitForSeconds{3.0f};
            co_await WaitForSeconds{0.2f};
        }
    }
}

void NeighbourController::StopContinuousChase() {
    platform::Log::Error("Stop Chasing");
    isAlert = false;
    continuousChase = false;
}

// Stages the catch: she stops and attacks, the camera turns to her face and she turns to the
// camera, then the mode decides what the HUD shows.
void NeighbourController::onLevelFailed() {
    // Waits for: the level's own panel (it hides here).
    if (NavAgent) NavAgent->SetEnabled(false);
    if (enemyAnimationEvents) enemyAnimationEvents->DisableAllHoldingItems();
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::Attack, 1, Enemy_Face_States::IdleFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    if (wayPointMovement) wayPointMovement->remainingTimeToMoveToPlayer = 5000;
    if (playerCam) {
        if (auto* camera = playerCam->GetComponent<platform::Camera>()) camera->SetEnabled(true);
        // The camera's parent is turned, not the camera itself, so the camera keeps its own
        // offset; without a parent both turns are skipped.
        if (Transform* pivot = playerCam->transform().parent()) {
            if (face) platform::Tween::LookAt(*pivot, face->position(), 0.5f);
            Vector3 toPivot = pivot->position() - transform().position();
            // Dropping the height keeps her upright: an offset of (3, 2, 4) becomes (3, 0, 4), and
            // she turns only about the vertical axis.
            toPivot.y = 0;
            // If the pivot is straight above or below her, nothing is left of the offset and there
            // is no direction to face, so she keeps her rotation.
            if (platform::SqrMagnitude(toPivot) > 0) transform().SetRotation(Quat::LookRotation(toPivot));
        }
    }
    HUD* hud = Hud();
    if (CentralVariables::isLocalMultiplayer) {
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::SCREAM);
        if (hud) hud->LevelFailed(4, LevelFailCase::PrankFailed);
    } else if (SinglePlay()) {
        // An empty list is ruled out first, since there would be no valid index to draw.
        if (!dialogueOnCatchPlayer.empty())
            PlayLine(dialogueOnCatchPlayer[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(dialogueOnCatchPlayer.size())))]);
        if (hud) {
            hud->ToggleHudItems(false);
            hud->ToggleInventoryTrayCanvas(false);
        }
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->HideHintPanel();
        // Waits for: the catch (the stock panel, the player's body model, movement and joystick go here).
    }
    Constant::LogDesignEvent("Gameplay:PlayerCaught");
    // Waits for: the revive screen (HUD.ShowRevivePopup); in single play the catch calls it on
    // the HUD by name 4 s later.
}

void NeighbourController::OnPlayerEscapeTheRange() {
    SetPlayerChaseSprint(false);
    HaltAgent();
    isAlert = false;
    // The round is enabled now but resumes after five seconds, which leaves time for the
    // look-around animation.
    if (wayPointMovement) {
        wayPointMovement->SetEnabled(true);
        wayPointMovement->Invoke("StartMovementAfterChaseEnd", 5.0f);
    }
    // Draws from entry 1 upward, because entry 0 belongs to the start of the chase. With three
    // lines the draw gives 1 or 2; with a single line she stays silent.
    if (dialoguesOnPlayerEscape.size() > 1)
        PlayLine(dialoguesOnPlayerEscape[static_cast<std::size_t>(
            Random::Range(1, static_cast<int>(dialoguesOnPlayerEscape.size())))]);
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::LookAround, 1, Enemy_Face_States::AngryFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    // The sight waits 2 seconds and keeps its colliders off for 1 more, so it works again after
    // about 3 seconds, before her round resumes at 5.
    if (alert && alert->lineOfSight) StartCoroutine(alert->lineOfSight->ResetMe(2));
    if (alert) alert->StartLookingForTarget();
    // Forgetting the target makes DistanceToTarget infinite until the next Alert supplies a new
    // one.
    target.Reset();
}

// Ends the chase much as an escape does, but with no spoken line or animation change here, and
// with the caller's time for both delays. For 4 seconds, her round resumes at 4 and the sight's
// colliders are back at about 5.
void NeighbourController::EnemyActionsOnItemHitting(float resumeMovementTime) {
    SetPlayerChaseSprint(false);
    isAlert = false;
    HaltAgent();
    if (wayPointMovement) {
        wayPointMovement->SetEnabled(true);
        wayPointMovement->Invoke("StartMovementAfterChaseEnd", resumeMovementTime);
    }
    if (alert && alert->lineOfSight) StartCoroutine(alert->lineOfSight->ResetMe(resumeMovementTime));
    if (alert) alert->StartLookingForTarget();
    target.Reset();
}

// Stops her through the speed alone: the agent stays enabled and its destination is not cleared,
// so the next chase only has to raise the speed.
void NeighbourController::HaltAgent() {
    if (!NavAgent) return;
    NavAgent->speed = 0;
    NavAgent->stoppingDistance = 0.2f;
}
