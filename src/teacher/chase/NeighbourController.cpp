#include "teacher/chase/NeighbourController.h"

#include <limits>
#include <string>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/level/HubParts.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/hooks/RotateHumanBodyToLook.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(NeighbourController)

namespace {

/// `list[r]` for r drawn from `first` up to `end` (excluded), or null with a warning when that
/// range is empty: short authored lists are a content fault, not a reason to stop.
template <typename T>
const T* DrawFromChaseList(const std::vector<T>& list, int first, int end, std::string_view what) {
    if (end <= first || end > static_cast<int>(list.size())) {
        platform::Log::Warning(std::string("NeighbourController: too few ") + std::string(what) + " to draw from");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(Random::Range(first, end))];
}

/// The player's chase sprint, when the player is there.
void SetPlayerChaseSprint(bool on) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->playerController) return;
    if (Controller3DExample* movement = hub->playerController->controller3DExample.get())
        movement->Toggle_Player_Sprint(on);
}
/// How far her agent looks for her floor under a destination.
constexpr float kNearFloorReach = 1.0f;
/// How far from her floor he can stand: in a corner of the garden walls her floor's corner is
/// some 1.1 m off.
constexpr float kFloorNearHimReach = 2.0f;
using level_hub::Hud;
}  // namespace

void NeighbourController::Start() {
    GameManager* hub = GameManager::Instance.get();
    if (CentralVariables::isLocalMultiplayer) playerCam = world().FindWithTag(Constant::TAG::INTRUDER_CAMERA);
    else if (hub) playerCam = hub->playerCam;
    if (hub) target = hub->player;
    if (!NavAgent) NavAgent = GetComponent<platform::NavMeshAgent>();
}

void NeighbourController::SetEnemyTasksForLevel(std::vector<EnemyTasksInLevel> enemyTasksInLevels, float _delay) {
    (void)_delay;
    if (taskManager) taskManager->SetLevelSpecificTasks(std::move(enemyTasksInLevels));
    EnableSecondaryCamera();
    if (wayPointMovement) wayPointMovement->Init(0);
}

void NeighbourController::EnableSecondaryCamera() {
    if (secondaryCamera) secondaryCamera->SetActive(true);
    Constant::isCinematicEnd = true;
}

void NeighbourController::EnableLineOfSight() { LineOfSight::deactive = false; }
void NeighbourController::DisableLineOfSight() { LineOfSight::deactive = true; }

void NeighbourController::PlayLine(const AudioClip& clip) {
    if (wayPointMovement && wayPointMovement->lipSyncReference) wayPointMovement->lipSyncReference->Play(clip);
}

bool NeighbourController::HoldsHimCaught() const {
    return wayPointMovement && wayPointMovement->routineSteps().IsHeldBy(Takeover::Catch);
}

void NeighbourController::Alert(GameObject* pTarget, bool _continuousChase) {
    // Caught, he stands before her until the revive screen's answer: her sight re-armed under
    // the catch (her coming to from a stun, a sight reset) would start a chase that catches
    // him again and fails the level twice.
    if (HoldsHimCaught()) return;
    // The sprint goes on even when she is already chasing.
    if (CentralVariables::SinglePlay()) SetPlayerChaseSprint(true);
    if (isAlert) return;
    continuousChase = _continuousChase;
    isAlert = true;
    target = pTarget;
    if (wayPointMovement) {
        wayPointMovement->SetEnabled(false);
        wayPointMovement->CancelInvoke();
        // She runs at him now: the end of her stay would send her to her next task instead of
        // where she last saw him, and the end step of a walk to him would stand her idle and
        // set her off for her task. Each end of the chase sets her going again.
        wayPointMovement->TakeOver(Takeover::Chase);
    }
    if (CentralVariables::SinglePlay()) {
        if (wayPointMovement)
            wayPointMovement->SetSecondaryCameraProperties(cameraAngleOnChase, cameraPositionOnChase,
                                                           fieldOfViewOnChase);
        if (!dialoguesOnPlayerEscape.empty()) PlayLine(dialoguesOnPlayerEscape[0]);
    }
    // She runs first to where her sight found him: a first step of her chase that no longer
    // sees him (he stepped out of view in the frame between) would leave her running to her task.
    if (NavAgent && NavAgent->enabled() && target) RunToTarget();
    StartCoroutine(chasePlayer());
}

float NeighbourController::DistanceToTarget() const {
    if (!target) return std::numeric_limits<float>::infinity();
    return platform::Distance(transform().position(), target->transform().position());
}

Vector3 NeighbourController::FloorNearestPupil(const Vector3& him) {
    // He can stand nearer a wall than her floor reaches, which keeps her body's width and more
    // from it, and in a corner of the garden walls farther than her agent looks for it: she goes
    // to her floor nearest him there, where she can reach him, since a destination her agent
    // cannot take stops her dead (in a chase seeing him, until he steps out).
    platform::NavMeshHit floor;
    if (!platform::NavMesh::SamplePosition(him, floor, kNearFloorReach) &&
        platform::NavMesh::SamplePosition(him, floor, kFloorNearHimReach))
        return floor.position;
    return him;
}

void NeighbourController::RunToTarget() { NavAgent->SetDestination(FloorNearestPupil(target->transform().position())); }

Routine NeighbourController::chasePlayer() {
    bool visible = false;
    co_await EndOfFrame{};
    if (wayPointMovement) wayPointMovement->lookAtTarget(Vector3{0.0f}, 0.3f, true);
    if (animationController) {
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::OneArmLayer, 0, 0));
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::TwoArmLayer, 0, 0));
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::FaceLayer, 0, 0));
        StartCoroutine(animationController->ChangeLayerWeights(AnimationLayerNames::LeftArmLayer, 0, 0));
    }
    for (;;) {
        if (!isAlert) co_return;
        if (animationController)
            animationController->ChangeAnimationState(Enemy_States::Run, 1, Enemy_Face_States::AngryFace,
                                                      Enemy_Hold_Item_WithTwoHands::OneItem);
        if (NavAgent) NavAgent->speed = kChaseSpeed;
        if (!continuousChase) visible = alert && alert->lineOfSight && alert->lineOfSight->canSeePlayer(target.get());
        // Out of sight her destination stays where she last saw him.
        if (NavAgent && NavAgent->enabled() && target && (continuousChase || visible)) {
            if (enemyAnimationEvents) enemyAnimationEvents->DisableAllHoldingItems();
            RunToTarget();
        }
        // Stunned she stands frozen where the gun caught her: a pupil who walks past her is not
        // caught, and the chase goes on once she comes to.
        if (!stunned && DistanceToTarget() <= StoppingDistance) {
            platform::Log::Debug("Should Level Fail.");
            TurnTowardCaughtPlayer();
            // A catch over a level already won ends the chase all the same, its music too.
            EndChase();
            GameObject* hudObject = world().FindWithTag(Constant::TAG::HUD);
            const HUD* hud = hudObject ? hudObject->GetComponent<HUD>() : nullptr;
            // A level already lost (a hazard felled him, she found the prank) is not lost
            // again: no catch scene and no revive over its fail screen.
            if (!(hud && hud->isLevelCompleted) && !(hud && hud->isLevelFailed)) onLevelFailed();
            co_return;
        }
        if (!continuousChase && NavAgent && NavAgent->enabled() && NavAgent->remainingDistance() < 1.0f && !visible) {
            platform::Log::Debug("Player escaped and not showing.__" + std::to_string(NavAgent->remainingDistance()));
            OnPlayerEscapeTheRange();
            co_return;
        }
        co_await WaitForSeconds{0.2f};
        if (continuousChase) {
            co_await WaitForSeconds{3.0f};
            co_await WaitForSeconds{0.2f};
        }
    }
}

void NeighbourController::TurnTowardCaughtPlayer() {
    if (!target) return;
    Transform* toward = &target->transform();
    if (CentralVariables::isLocalMultiplayer && !toward->children().empty()) toward = toward->children()[0];
    Vector3 direction = toward->position() - transform().position();
    direction.y = 0;
    if (platform::SqrMagnitude(direction) <= 0) return;
    transform().SetRotation(
        Quat::Slerp(transform().rotation(), Quat::LookRotation(direction), Time::deltaTime() * 0.2f));
}

void NeighbourController::StopContinuousChase() {
    Logger::LogError("Stop Chasing");
    EndChase();
}

void NeighbourController::EndChase() {
    isAlert = false;
    continuousChase = false;
    if (wayPointMovement) wayPointMovement->GiveBack(Takeover::Chase);
    // What the alert started: his sprint, the chase music (also when still to start) and the
    // detection sound, which is on only while she is alerted, so that her next spotting stings.
    if (CentralVariables::SinglePlay()) SetPlayerChaseSprint(false);
    if (alert) alert->StopLookingForTarget();
}

void NeighbourController::onLevelFailed() {
    GameManager* hub = GameManager::Instance.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    if (hub && hub->currentLevelBasedUI) hub->currentLevelBasedUI->gameObject().SetActive(false);
    if (NavAgent) NavAgent->SetEnabled(false);
    if (enemyAnimationEvents) enemyAnimationEvents->DisableAllHoldingItems();
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::Attack, 1, Enemy_Face_States::IdleFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    if (CentralVariables::SinglePlay() && player && player->playerModelController)
        player->playerModelController->gameObject().SetActive(false);
    if (wayPointMovement) {
        // Until the revive's escape or for good under the fail screen she keeps her catch pose:
        // a walk to him that the chase broke into would end under it, idle, and a step of her
        // routine would set her off before the revive screen.
        wayPointMovement->TakeOver(Takeover::Catch);
        wayPointMovement->remainingTimeToMoveToPlayer = 5000;
    }
    if (playerCam) {
        if (auto* camera = playerCam->GetComponent<platform::Camera>()) camera->SetEnabled(true);
        if (Transform* pivot = playerCam->transform().parent()) {
            // The player's view turns to her face, and she turns to him.
            if (face) platform::Tween::LookAt(*pivot, face->position(), 0.5f);
            Vector3 toPivot = pivot->position() - transform().position();
            toPivot.y = 0;
            if (platform::SqrMagnitude(toPivot) > 0) transform().SetRotation(Quat::LookRotation(toPivot));
        }
    }
    HUD* hud = Hud();
    if (CentralVariables::isLocalMultiplayer) {
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::SCREAM);
        if (hud) hud->LevelFailed(4, LevelFailCase::PrankFailed);
        const std::string& pictureTag = CentralVariables::GAME_MODE == CentralVariables::MP_MODE::Theif
                                            ? Constant::TAG::NeighbourSecondaryCam
                                            : Constant::TAG::ThiefSecondaryCam;
        if (GameObject* picture = world().FindWithTag(pictureTag))
            if (auto* camera = picture->GetComponent<platform::Camera>()) camera->SetEnabled(false);
    } else if (CentralVariables::SinglePlay()) {
        if (const AudioClip* line = DrawFromChaseList(dialogueOnCatchPlayer, 0,
                                                      static_cast<int>(dialogueOnCatchPlayer.size()), "catch lines"))
            PlayLine(*line);
        if (hub && hub->hintManager) hub->hintManager->HideHintPanel();
        if (hud) {
            hud->ToggleHudItems(false);
            hud->ToggleInventoryTrayCanvas(false);
            hud->PutAwayLevelButtonsForCatch();
        }
        if (hub && hub->stockInventory) hub->stockInventory->gameObject().SetActive(false);
        if (player) {
            player->StopPlayerMovementRotation();
            if (player->joyStick) player->joyStick->SetActive(false);
        }
        // A screen that stands over the catch (the pause, opened in its frame or over a panel
        // that let time run) gives back as it closes only what the catch left him.
        HudSnapshot::PutAwayUnderOpenNotes({hud ? hud->HUDITems.get() : nullptr, hud ? hud->energyPanel.get() : nullptr,
                                            player ? player->joyStick.get() : nullptr},
                                           true);
    }
    if (CentralVariables::isLocalMultiplayer) {
        Controller3DExampleMultiplayer* thief =
            target ? target->GetComponent<Controller3DExampleMultiplayer>() : nullptr;
        if (!thief) thief = world().FindObjectOfType<Controller3DExampleMultiplayer>();
        if (thief) thief->isActive = false;
    }
    Constant::LogDesignEvent("Gameplay:PlayerCaught");
    if (CentralVariables::SinglePlay() && hud) hud->Invoke("ShowRevivePopup", kReviveDelay);
}

void NeighbourController::OnPlayerEscapeTheRange() {
    EndChase();
    HaltAgent();
    NavigatorOn();
    if (wayPointMovement) wayPointMovement->routineSteps().Schedule(RoutineStep::Resume, 5.0f);
    // Never the spotting line at 0.
    if (const AudioClip* line = DrawFromChaseList(dialoguesOnPlayerEscape, 1,
                                                  static_cast<int>(dialoguesOnPlayerEscape.size()), "escape lines"))
        PlayLine(*line);
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::LookAround, 1, Enemy_Face_States::AngryFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    if (alert && alert->lineOfSight) StartCoroutine(alert->lineOfSight->ResetMe(2));
    if (alert) alert->StartLookingForTarget();
    target.Reset();
}

void NeighbourController::EnemyActionsOnItemHitting(float resumeMovementTime) {
    EndChase();
    HaltAgent();
    NavigatorOn();
    if (wayPointMovement) {
        // The hit stops her its whole time: her walk to him would end under it, idle, and the
        // end of her stay would set her off for her next task before it wears off.
        wayPointMovement->TakeOver(Takeover::Hit);
        wayPointMovement->routineSteps().Schedule(RoutineStep::Resume, resumeMovementTime, Takeover::Hit);
    }
    if (alert && alert->lineOfSight) StartCoroutine(alert->lineOfSight->ResetMe(resumeMovementTime));
    if (alert) alert->StartLookingForTarget();
    target.Reset();
}

bool NeighbourController::isPlayerVisible() {
    GameObject* player = target.get();
    if (!player)
        if (GameManager* hub = GameManager::Instance.get()) player = hub->player.get();
    if (!player) return false;
    const Vector3 at = transform().position();
    platform::RaycastHit hit;
    // Invisible trigger volumes (doorways, her own sight) hide nothing.
    if (!platform::Physics::Raycast(at + Vector3{0, 1.4f, 0}, player->transform().position() + Vector3{0, 0.1f, 0} - at,
                                    hit, 15.0f, platform::Physics::AllLayers, platform::QueryTriggers::Ignore))
        return false;
    return hit.gameObject && hit.gameObject->CompareTag(Constant::TAG::PLAYER);
}

bool NeighbourController::CheckIfPlayerEscapeTheRange() {
    if (!AgentActive() || isPlayerVisible()) return false;
    NavAgent->speed = 1.5f;
    EndChase();
    NavAgent->stoppingDistance = 0.2f;
    NavigatorOn();
    NavAgent->SetDestination(transform().position());
    if (wayPointMovement) wayPointMovement->redowayPointsMovement();
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::Idle, 1, Enemy_Face_States::IdleFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    if (alert) alert->StartLookingForTarget();
    target.Reset();
    return true;
}

void NeighbourController::RespawnNeighbour() {
    // r from 0 to n - 2: the last point is never drawn, unless it is the only one.
    const int n = static_cast<int>(RespawnPosition.size());
    const Ref<GameObject>* point = DrawFromChaseList(RespawnPosition, 0, n > 1 ? n - 1 : n, "respawn points");
    if (point && *point) {
        const Transform& spot = (*point)->transform();
        if (AgentActive()) NavAgent->Warp(spot.position());
        else transform().SetPosition(spot.position());
        transform().SetRotation(spot.rotation());
    } else if (point) {
        platform::Log::Warning("NeighbourController: a respawn point is missing; she resumes where she stands");
    }
    EndChase();
    if (animationController)
        animationController->ChangeAnimationState(Enemy_States::Walk, 1, Enemy_Face_States::IdleFace,
                                                  Enemy_Hold_Item_WithTwoHands::OneItem);
    if (secondaryCamera) secondaryCamera->SetActive(true);
    target.Reset();
    if (NavAgent) NavAgent->stoppingDistance = 0.5f;
    NavigatorOn();
    if (wayPointMovement) wayPointMovement->redowayPointsMovement();
    if (alert) alert->StartLookingForTarget();
}

void NeighbourController::HaltAgent() {
    if (!NavAgent) return;
    NavAgent->speed = 0;
    NavAgent->stoppingDistance = 0.2f;
}

bool NeighbourController::AgentActive() const { return NavAgent && NavAgent->isActiveAndEnabled(); }

void NeighbourController::NavigatorOn() {
    if (auto* navigator = GetComponent<WayPointMovement>()) navigator->SetEnabled(true);
    else if (wayPointMovement) wayPointMovement->SetEnabled(true);
}
