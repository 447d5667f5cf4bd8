/*
 * Drives the teacher from task to task: she gets one from TaskManager, sets off with its pose,
 * speed and cameras, arrives on entering its trigger, stays, then asks for another. The phases are
 * linked by steps scheduled on steps_ and confirmed with Fire. Distractions, encounters and a
 * timed walk to the player break in through TakeOver, while nextTask is kept, so a resume heads
 * for the same task. isDistracted, enemyObservence and isMovingToPlayer tell which detour is under
 * way. With isGhost set, random points around the player replace the tasks.
 */
#include "teacher/routine/WayPointMovement.h"

#include <algorithm>
#include <limits>

#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "player/pupil/PlayerController.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/senses/EnemyAI.h"
#include "teacher/senses/EnemyObserveableItem.h"
#include "teacher/senses/EnemyObserveableItemBySound.h"
#include "teacher/senses/EnemyObservence.h"

PL_REGISTER(WayPointMovement)

namespace {
/// The running level's cutaway settings; a level template's defaults before a level is built.
struct CutawaySettings {
    int fullScreenStartTaskNum = 1;
    int fullScreenEndTaskNum = 3;
    bool showHUDInStart = true;
};
// Read afresh on each call, so a newly built level takes effect without anything being cached
// here.
CutawaySettings LevelCutaway() {
    const LevelData* level = level_hub::CurrentLevel();
    if (!level) return {};
    return {level->fullScreenStartTaskNum, level->fullScreenEndTaskNum, level->showHUDInStart};
}

using level_hub::Hud;

/// How far below the player the floor of his roaming disc is looked for.
constexpr float kRoamFloorReach = 2.0f;

/// The player's main camera: the hub's player camera, else the scene's main camera.
platform::Camera* PlayerCamera() {
    // A hub camera object without a Camera component also falls through to the scene's main
    // camera.
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->playerCam)
        if (auto* camera = hub->playerCam->GetComponent<platform::Camera>()) return camera;
    return platform::Camera::main();
}

// Null for an unset rig or an index past its children, so a rig with one camera can be asked for
// child 1. Child 0 is the small view, child 1 the one shown while the camera is enlarged.
GameObject* RigChild(const Ref<GameObject>& rig, std::size_t index) {
    if (!rig) return nullptr;
    const auto& children = rig->transform().children();
    return index < children.size() ? &children[index]->gameObject() : nullptr;
}

void ShowRigChild(const Ref<GameObject>& rig, std::size_t index, bool on) {
    if (GameObject* child = RigChild(rig, index)) child->SetActive(on);
}

}  // namespace

void WayPointMovement::Start() {
    // References already set are kept; her own components fill only the empty ones.
    if (!lipSyncReference) lipSyncReference = GetComponent<platform::LipSync>();
    if (!navAgent) navAgent = GetComponent<platform::NavMeshAgent>();
    GameManager* hub = GameManager::Instance.get();
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::multi && hub)
        hub->player = world().FindWithTag(Constant::TAG::PLAYER);
    // Copied after the lookup by tag above, so in a multi game playerObject is the player just
    // found.
    if (hub) playerObject = hub->player;
    if (CentralVariables::SinglePlay() && neighborController) {
        if (!taskManager) taskManager = neighborController->taskManager;
        if (!enemyAnimationEvents) enemyAnimationEvents = neighborController->enemyAnimationEvents;
    }
    getReady = false;
    // Unlike the references above, this one is replaced even if it was already set.
    if (neighborController && neighborController->animationController)
        enemyAnimationController = neighborController->animationController;
}

// Lifts the hold that OnDisable places when her object goes inactive, so a reactivated teacher can
// take steps again. Holds of other kinds are left as they are.
void WayPointMovement::OnEnable() { steps_.End(Takeover::LevelEnd); }

void WayPointMovement::OnDisable() {
    // Only her object going off: the chase switches this component off and holds her itself.
    if (!gameObject().activeInHierarchy()) TakeOver(Takeover::LevelEnd);
}

// Enters the routine as if a stay were ending: the first task is picked when this step comes due,
// not here.
void WayPointMovement::Init(float startDelay) { steps_.Schedule(RoutineStep::Stay, startDelay); }

// The hold is tested after the wait, because something may have taken her over in the meantime.
Routine WayPointMovement::Move(float waitTime) {
    co_await WaitForSeconds{waitTime};
    if (steps_.IsHeld()) co_return;
    NextStep();
}

// The end of a stay. A distracted teacher is sent back to her distraction point instead of to a
// new task, which is why DistractEnd clears isDistracted before it schedules a stay. With
// isDeactive set, nothing is scheduled in place of this step.
void WayPointMovement::NextStep() {
    if (!steps_.Fire(RoutineStep::Stay)) return;
    if (isDeactive) return;
    if (isDistracted) {
        ResumeDistraction();
        return;
    }
    MoveToNextTask();
}

// Every taker except the walk itself first ends a walk to the player, including its tracking
// coroutine and the set-off due after it. Without that, the walk's end would make her idle and
// send her off in the middle of the new hold.
void WayPointMovement::TakeOver(Takeover who) {
    if (who != Takeover::WalkToPupil) DropWalkToPlayer();
    steps_.Begin(who);
}

// True tells the starter not to begin now. While her object is inactive the request is dropped;
// while something holds her it is kept for GiveBackHeldStarts. A walk to the pupil does not count
// as a hold here, since a distraction may break into it.
bool WayPointMovement::HoldStart(Behaviour& starter, std::string_view method) {
    if (!gameObject().activeInHierarchy()) return true;
    if (!steps_.IsHeld() || steps_.IsHeldBy(Takeover::WalkToPupil)) return false;
    // One of each kind: a later distraction point takes the place of the one held before it.
    const auto same = std::find_if(heldStarts_.begin(), heldStarts_.end(),
                                   [&](const auto& held) { return held.second == method; });
    if (same != heldStarts_.end()) same->first = &starter;
    else heldStarts_.emplace_back(&starter, std::string(method));
    return true;
}

void WayPointMovement::GiveBackHeldStarts() {
    std::vector<std::pair<Ref<Behaviour>, std::string>> held;
    // The list is emptied before any start runs, so a starter that is held off again can queue
    // itself anew without disturbing this loop.
    held.swap(heldStarts_);
    // On the next frame, once the state that let her go has set her up for what follows it.
    for (const auto& [starter, method] : held)
        if (starter && starter->isActiveAndEnabled()) starter->Invoke(method, 0.0f);
}

void WayPointMovement::MoveToNextTask() {
    // A roaming teacher never asks for a task. The centre is the player's place at this moment, or
    // her own when there is no player.
    if (isGhost) {
        const Vector3 center = playerObject ? playerObject->transform().position() : transform().position();
        StartCoroutine(PickRandomTargetLocation(center, maxDistanceFromPLayer));
        return;
    }
    if (!taskManager) return;
    Task* task = taskManager->GetNextTask();
    if (!task) {
        // No task could be picked: she keeps her pose and tries again after her stay (or 1 s).
        const float stay = nextTask ? nextTask->timeForDoingTask : 0.0f;
        // nextTask still holds the previous task here, so its stay is waited once more. A stay of
        // 4 gives 4 s; a stay of 0, or no earlier task, gives 1 s, which keeps the retries from
        // following each other without a pause.
        steps_.Schedule(RoutineStep::Stay, stay > 0 ? stay : 1.0f);
        return;
    }
    nextTask = task;
    // The position counts from 0 and the level's numbers from 1. With the defaults 1 and 3, the
    // first task (0 + 1) enlarges the camera and the third (2 + 1) reduces it. Chain links count
    // too, so n can run ahead of the manager's slot number.
    const int n = taskManager->GetTaskNumberInSequence(task) + 1;
    const CutawaySettings level = LevelCutaway();
    if (level.fullScreenStartTaskNum == n && !isCameraEnlarged) EnlargeCamera();
    else if (level.fullScreenEndTaskNum == n && isCameraEnlarged) ReduceCamera();
    DoActionsBeforeStartNavigation();
}

// The change runs as a coroutine of this component, so StopAllCoroutines also drops a weight still
// waiting for its delay.
void WayPointMovement::StartLayerWeight(AnimationLayerNames layer, float weight, float wait) {
    if (enemyAnimationController) StartCoroutine(enemyAnimationController->ChangeLayerWeights(layer, weight, wait));
}

// An object listed twice uses the delay of its first place both times: objects A, B, A with times
// 1, 2, 5 switch A after 1 s, never after 5.
void WayPointMovement::SwitchTimedObjects(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times,
                                          bool on) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        StartCoroutine(ObjectManipulation(objects[i], WayPoint::DelayOf(objects, times, i), on));
}

// A prop's enum value is its index in holdingItemsList, so reordering either one shows the wrong
// prop; values past the list are skipped. Here the delay goes by the prop's own place, and a
// missing one is 0.
void WayPointMovement::SwitchTimedProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& times,
                                        bool on) {
    if (!enemyAnimationEvents) return;
    const auto& list = enemyAnimationEvents->holdingItemsList;
    for (std::size_t i = 0; i < props.size(); ++i) {
        const auto index = static_cast<std::size_t>(props[i]);
        if (index >= list.size()) continue;
        StartCoroutine(ObjectManipulation(list[index], i < times.size() ? times[i] : 0.0f, on));
    }
}

// Sets off for the task already in nextTask without picking one. That lets a fresh pick, the
// return from a walk to the player and the resume after a chase share it.
void WayPointMovement::DoActionsBeforeStartNavigation() {
    if (!steps_.Fire(RoutineStep::SetOff)) return;
    Task* task = nextTask.get();
    if (!task) return;
    // Her task takes her away from any item she was walking to.
    EndItemWalk();
    if (enemyAnimationController) enemyAnimationController->resetRotations();
    if (neighborController) {
        if (task->shouldDetectOnStartNavigation) neighborController->EnableLineOfSight();
        else neighborController->DisableLineOfSight();
    }
    // Arrival switches this trigger off, so a task resumed after she had reached it needs it on
    // again, or entering it would not be noticed.
    if (auto* box = task->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    // Only a refusal by a working agent counts as unreachable; with the agent missing or disabled
    // the set-off goes on without a destination.
    if (AgentEnabled() && !navAgent->SetDestination(task->transform().position())) {
        // Her task stands off the mesh: she keeps her pose and moves on after its stay, rather
        // than waiting for an arrival that cannot come.
        platform::Log::Warning("WayPointMovement: " + platform::EnumName(task->taskName) +
                               " cannot be reached; she moves on after its stay");
        // Returning here leaves speed, pose, cameras and timed switches untouched. A task without
        // a stay still gets 1 s, so a run of unreachable tasks is spread over time.
        steps_.Schedule(RoutineStep::Stay, task->timeForDoingTask > 0 ? task->timeForDoingTask : 1.0f);
        return;
    }
    SetAgentSpeed(task->navAgentSpeedToStartNavigation);
    if (enemyAnimationController)
        enemyAnimationController->ChangeAnimationState(task->animationOnStartNavigation,
                                                       task->animationSpeedToStartNavigation,
                                                       task->faceAnimationOnStartNavigation,
                                                       task->enemyHoldItemsTwoHandsOnNavStart);
    StartLayerWeight(AnimationLayerNames::OneArmLayer, task->singleHandLyrWeightNavStart,
                     task->singleHandLyrNavStartW8Time);
    StartLayerWeight(AnimationLayerNames::TwoArmLayer, task->doubleHandLyrWeightNavStart,
                     task->doubleHandLyrNavStartW8Time);
    StartLayerWeight(AnimationLayerNames::LeftArmLayer, task->leftHandLyrWeightNavStart, task->leftHandLyrNavStartW8Time);
    StartLayerWeight(AnimationLayerNames::FaceLayer, task->faceLyrWeightNavStart, task->faceLyrNavStartW8Time);
    SetSecondaryCameraProperties(task->navigationStartCameraAngle, task->navigationStartCameraPosition,
                                 task->fieldOfViewOnStartNavigation);
    // Has to follow the call above, which gives every rig camera the task's field of view; this
    // then overrides child 0 alone. Episode 3, level 4 gets 43.5 whatever the task says, while
    // episode 1 or 5, or level 2, keeps the task's value.
    if (CentralVariables::SinglePlay() && Constant::currentEpisode != 5 && Constant::currentEpisode != 1 && Constant::CurrLevel != 2)
        if (GameObject* small = RigChild(SecondaryCamera, 0))
            if (auto* camera = small->GetComponent<platform::Camera>()) camera->fieldOfView = 43.5f;
    if (!task->startDialogue.empty())
        StartCoroutine(PlayDialogueWithWait(task->startDialogue, task->waitToPlayStartDialogue,
                                            task->isStartDialogueInLoop));
    SwitchTimedObjects(task->objectsToEnableOnNavStart, task->timeForEnableObjectsOnNavStart, true);
    SwitchTimedObjects(task->objectsToDisableOnNavStart, task->timeForDisableObjectsOnNavStart, false);
    SwitchTimedProps(task->enemyObjectsToEnableOnNavStart, task->timeForEnableEnemyObjectsOnNavStart, true);
    SwitchTimedProps(task->enemyObjectsToDisableOnNavStart, task->timeForDisableEnemyObjectsOnNavStart, false);
}

// The angle is split between rig and cameras: (10, 90, 5) turns the rig to (0, 90, 0) and each
// child to (10, 0, 5). Every child gets the same position, so the small and the large view share
// one framing.
void WayPointMovement::SetSecondaryCameraProperties(const Vector3& Angle, const Vector3& position,
                                                    float newFieldOfView) {
    if (!SecondaryCamera) return;
    SecondaryCamera->transform().SetLocalEulerAngles({0, Angle.y, 0});
    for (Transform* child : SecondaryCamera->transform().children()) {
        child->SetLocalEulerAngles({Angle.x, 0, Angle.z});
        child->SetLocalPosition(position);
        if (auto* camera = child->gameObject().GetComponent<platform::Camera>()) camera->fieldOfView = newFieldOfView;
    }
}

// Turns the body, not her own object, which the agent moves. The tween runs on after the call. A
// local target of zero lines the body up with her object again.
void WayPointMovement::lookAtTarget(const Vector3& targetAngle, float time, bool isLocal) {
    if (!body) return;
    if (isLocal) platform::Tween::LocalRotateTo(body->transform(), targetAngle, time);
    else platform::Tween::RotateTo(body->transform(), targetAngle, time);
}

// Clip and delay are taken by value because the coroutine outlives the call that started it.
Routine WayPointMovement::PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop) {
    (void)isLoop;
    co_await WaitForSeconds{delay};
    if (audioDialogue.empty() || !lipSyncReference) co_return;
    // A line already playing is neither restarted nor allowed to lower the background sound a
    // second time.
    if (lipSyncReference->currentClip() == audioDialogue) co_return;
    lipSyncReference->Play(audioDialogue);
    if (HUD* hud = Hud()) {
        StartCoroutine(hud->LowerTheBgSound());
        // Both coroutines start together; the second is given the clip's length, so the background
        // can come back when the line is over.
        StartCoroutine(hud->EnhanceBgSound(platform::ClipLength(audioDialogue)));
    }
}

// Pose, weights, cameras and the end line come from the point reached, while sight, stay and timed
// switches come from nextTask. OnTriggerEnter calls this only when both sit on the same object.
void WayPointMovement::DoActionOnEndNavigation(WayPoint* reachedWayPoint) {
    if (!reachedWayPoint) return;
    Task* task = nextTask.get();
    if (neighborController && task) {
        if (task->shouldDetectOnReachNavigationPoint) neighborController->EnableLineOfSight();
        else neighborController->DisableLineOfSight();
    }
    // Off until the next set-off, so moving about at the point does not count as another arrival.
    if (auto* box = reachedWayPoint->GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    WayPoint& point = *reachedWayPoint;
    if (enemyAnimationController)
        enemyAnimationController->ChangeAnimationState(point.animationOnReachNavigationPoint,
                                                       point.animationSpeedOnReachNavigationPoint,
                                                       point.faceAnimationOnEndNavigation,
                                                       point.enemyHoldItemsTwoHandsOnNavEnd);
    StartLayerWeight(AnimationLayerNames::OneArmLayer, point.singleHandLyrWeightNavEnd, point.singleHandLyrNavEndW8Time);
    StartLayerWeight(AnimationLayerNames::TwoArmLayer, point.doubleHandLyrWeightNavEnd, point.doubleHandLyrNavEndW8Time);
    StartLayerWeight(AnimationLayerNames::LeftArmLayer, point.leftHandLyrWeightNavEnd, point.leftHandLyrNavEndW8Time);
    StartLayerWeight(AnimationLayerNames::FaceLayer, point.faceLyrWeightNavEnd, point.faceLyrNavEndW8Time);
    if (!point.endDialogue.empty())
        StartCoroutine(PlayDialogueWithWait(point.endDialogue, point.waitToPlayEndDialogue, point.isEndDialogueInLoop));
    if (CentralVariables::SinglePlay())
        SetSecondaryCameraProperties(point.navigationEndCameraAngle, point.navigationEndCameraPosition,
                                     point.fieldOfViewOnReachDistractPoint);
    // The world rotation of the point is used, so she ends up facing the way the point faces
    // wherever she came from. Later set-offs on a detour turn the body back to zero.
    lookAtTarget(point.transform().eulerAngles(), 1.0f, false);
    steps_.Schedule(RoutineStep::Stay, task ? task->timeForDoingTask : 0.0f);
    if (point.shouldLevelComplete) {
        // Set before the test below so that a winning point always gets the full-screen view,
        // whatever was authored. The value stays changed on the point.
        point.shouldSecondaryCameraLargeOnReach = true;
        // Called by name after the delay; renaming LevelComplete means changing this string too.
        Invoke("LevelComplete", point.waitToCompleteLevel);
    }
    if (point.shouldSecondaryCameraLargeOnReach) ActionForFullScreenCinematics(true);
    if (task) {
        SwitchTimedObjects(task->objectsToEnableOnNavEnd, task->timeForEnableObjectsOnNavEnd, true);
        SwitchTimedObjects(task->objectsToDisableOnNavEnd, task->timeForDisableObjectsOnNavEnd, false);
        SwitchTimedProps(task->enemyObjectsToEnableOnNavEnd, task->timeForEnableEnemyObjectsOnNavEnd, true);
        SwitchTimedProps(task->enemyObjectsToDisableOnNavEnd, task->timeForDisableEnemyObjectsOnNavEnd, false);
    }
}

// The object is tested after the wait, since it may have been destroyed meanwhile.
Routine WayPointMovement::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    if (obj) obj->SetActive(enableStatus);
}

void WayPointMovement::EnlargeCamera() {
    // Her cinematic closes the hint panel first, as her catch does: closed later, under the
    // cutaway, it would hand the player his controls and the tray back.
    if (GameManager* hub = GameManager::Instance.get();
        hub && hub->hintManager && hub->hintManager->hintPanel && hub->hintManager->hintPanel->activeInHierarchy())
        hub->hintManager->HideHintPanel();
    // MoveToNextTask reads this flag so that the cutaway opens once and is reduced only while
    // open.
    isCameraEnlarged = true;
    if (HUD* hud = Hud()) {
        hud->EnlargeSecondaryCamera(false);
        hud->ToggleHudItems(false);
        hud->ToggleInventoryTrayCanvas(false);
    }
    ShowRigChild(SecondaryCamera, 0, false);
    ShowRigChild(SecondaryCamera, 1, true);
    // With the far plane at 1, the player's camera draws next to nothing of the scene behind the
    // cutaway. ReduceCamera puts it at 35, so the two methods must stay paired, as must stopping
    // and resuming the player.
    if (platform::Camera* camera = PlayerCamera()) camera->farClipPlane = 1;
    if (GameManager* hub = GameManager::Instance.get())
        if (hub->playerController) hub->playerController->StopPlayerMovementRotation();
    if (neighborController && neighborController->secondaryCamera) neighborController->secondaryCamera->SetActive(false);
}

// Undoes EnlargeCamera, then starts the countdown to her first walk to the player. The level's
// showHUDInStart decides whether tray, HUD items and joystick come back with it.
void WayPointMovement::ReduceCamera() {
    isCameraEnlarged = false;
    ShowRigChild(SecondaryCamera, 0, true);
    const bool showHud = LevelCutaway().showHUDInStart;
    if (HUD* hud = Hud()) {
        hud->EnlargeSecondaryCamera(true);
        hud->ToggleCam();
        hud->ToggleInventoryTrayCanvas(showHud);
        hud->ToggleHudItems(showHud);
        if (hud->JoyStick) hud->JoyStick->SetActive(showHud);
    }
    if (platform::Camera* camera = PlayerCamera()) camera->farClipPlane = 35;
    if (GameManager* hub = GameManager::Instance.get())
        if (hub->playerController) hub->playerController->ResumePlayerMovementRotation();
    ShowRigChild(SecondaryCamera, 1, false);
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->assistant)
        hub->assistant->EnableDisableSkipCinematicButton(false);

    int plays = 0;
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->enemyAI) {
        const auto& counts = hub->enemyAI->levelPlayIterations;
        const int index = Constant::CurrLevel - 1;
        // Levels count from 1 and the list from 0: level 3 reads entry 2. A level outside the list
        // counts as 0 plays.
        if (index >= 0 && index < static_cast<int>(counts.size())) plays = counts[static_cast<std::size_t>(index)];
    }
    // Later levels and repeated plays shorten the wait: a remainingTimeValue of 100 on level 3
    // after 4 plays leaves 100 - 3 * 4 = 88 ticks of one second. At zero or below, the first tick
    // may already send her off.
    remainingTimeToMoveToPlayer = remainingTimeValue - Constant::CurrLevel * plays;
    StartCoroutine(MoveToPlayer());
}

// With false only the secondary view changes; with true the HUD items, hints, store and tray are
// cleared away too, for a scene that ends the level.
void WayPointMovement::ActionForFullScreenCinematics(bool isLevelEnding) {
    HUD* hud = Hud();
    if (hud) hud->EnlargeSecondaryCamera(false);
    if (!isLevelEnding) return;
    if (hud) hud->ToggleHudItems(false);
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->HideHintPanel();
    if (StoreMenu* store = StoreMenu::Instance.get()) store->HideStoreMenu();
    if (hud) hud->ToggleInventoryTrayCanvas(false);
}

// Reached by name through the delayed call in DoActionOnEndNavigation.
void WayPointMovement::LevelComplete() {
    if (HUD* hud = Hud()) hud->ShowLevelWin();
}

// Start sets getReady to false; this is where it turns true and the player's object is switched
// on.
void WayPointMovement::OnCinematicEnd() {
    getReady = true;
    if (neighborController) neighborController->EnableSecondaryCamera();
    if (playerObject) playerObject->SetActive(true);
}

void WayPointMovement::redowayPointsMovement() {
    // The stay is scheduled before the listeners run, so one that schedules a step of its own does
    // so after this one.
    steps_.Schedule(RoutineStep::Stay, 5.0f);
    if (OnWayPointReached.listenerCount() > 0 || !OnWayPointReached.persistentCalls().empty())
        OnWayPointReached.Invoke();
}

void WayPointMovement::redowayPointsMovementWithoutWait() { steps_.Schedule(RoutineStep::Stay, 0.0f); }

// Goes back to what she was doing before the chase: the distraction point if she was distracted,
// otherwise the current task from its set-off. No new task is picked.
void WayPointMovement::StartMovementAfterChaseEnd() {
    if (!steps_.Fire(RoutineStep::Resume)) return;
    // Called straight away, it is the revive's escape: the catch lets her go.
    steps_.End(Takeover::Catch);
    if (isDistracted) {
        ResumeDistraction();
        return;
    }
    DoActionsBeforeStartNavigation();
}

void WayPointMovement::ResumeDistraction() {
    RedirectToMe* point = distractPoint.get();
    DistractStart(point);
    // The trigger is switched on again so that she can arrive at the point a second time.
    if (point)
        if (auto* box = point->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
}

void WayPointMovement::DistractStart(RedirectToMe* redirectPoint) {
    if (enemyAnimationController) enemyAnimationController->resetRotations();
    // The point owns her from here: a walk to the pupil it broke into is over, and so is every
    // step her routine left pending (her stay, the set-off after that walk, a resume). Left
    // pending, the set-off sent her off to her task under the distraction, where her arrival
    // does not count, and she never reached the point.
    TakeOver(Takeover::Distraction);
    // Toggles, lines, layer weights and the countdown all end here.
    StopAllCoroutines();
    distractPoint = redirectPoint;
    if (redirectPoint) {
        // The stopped coroutines may have included props waiting to be hidden, so all of them are
        // put away at once.
        if (enemyAnimationEvents) enemyAnimationEvents->DisableAllHoldingItems();
        if (enemyAnimationController)
            enemyAnimationController->ChangeAnimationState(
                redirectPoint->animationOnStartNavigation, redirectPoint->animationSpeedToStartNavigation,
                redirectPoint->faceAnimationOnStartNavigation, redirectPoint->enemyHoldItemsTwoHandsOnNavStart);
        SetSecondaryCameraProperties(redirectPoint->navigationStartCameraAngle,
                                     redirectPoint->navigationStartCameraPosition,
                                     redirectPoint->fieldOfViewOnStartNavigation);
        SetAgentSpeed(redirectPoint->navAgentSpeedToStartNavigation);
        if (navAgent) navAgent->SetDestination(redirectPoint->transform().position());
    }
    // Set even without a point, so the routine stays suspended until DistractEnd clears it.
    isDistracted = true;
    if (body) platform::Tween::LocalRotateTo(body->transform(), Vector3{0.0f}, 0.3f);
}

void WayPointMovement::DistractEnd() {
    // When the release is refused, she stays distracted and keeps her point.
    if (!steps_.Fire(RoutineStep::Release)) return;
    isDistracted = false;
    distractPoint.Reset();
    // The flag is already clear, so the coming step picks a new task; the one the distraction
    // broke into is not taken up again.
    steps_.Schedule(RoutineStep::Stay, 0.0f);
}

// Sorts what she touched: the point of an item she is walking to, a way point in a multi game, a
// roaming target, or her current task. Anything else is ignored, so crossing another task's
// trigger on the way does nothing.
void WayPointMovement::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ItemObservingPoint)) {
        if (enemyObservence) ArriveAtObservingPoint(other);
        return;
    }
    if (!other.CompareTag(Constant::TAG::WayPoint)) return;
    auto* point = other.GetComponent<WayPoint>();
    // Both kinds of subscriber count: those added at run time and those stored with the event.
    const bool listened = OnWayPointReached.listenerCount() > 0 || !OnWayPointReached.persistentCalls().empty();
    if (CentralVariables::GAME_TYPE == CentralVariables::gType::multi) {
        // An arrival while distracted only ends the distraction here, and the listeners are not
        // told.
        if (!listened || isDistracted) isDistracted = false;
        else OnWayPointReached.Invoke();
        if (auto* box = other.GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
        if (point && enemyAnimationController)
            enemyAnimationController->ChangeAnimationState(point->animationOnReachNavigationPoint, 1,
                                                           Enemy_Face_States::IdleFace,
                                                           Enemy_Hold_Item_WithTwoHands::OneItem);
        // The stay is read from the roaming target in wayPointsData[0], while the pose above came
        // from the point she touched.
        const float stay = !wayPointsData.empty() && wayPointsData[0] ? wayPointsData[0]->timeForDoingTask : 0.0f;
        steps_.Schedule(RoutineStep::Stay, stay);
        return;
    }
    if (!CentralVariables::SinglePlay()) return;
    // A roaming teacher in single play has no task: she takes her point's pose and stay, and the
    // next step picks a new point around the player, as the online bot does.
    if (isGhost) {
        // Compared by object, so triggers of other way points she passes do not stop her.
        if (!wayPointsData.empty() && wayPointsData[0] && &other.gameObject() == &wayPointsData[0]->gameObject())
            ArriveAtRoamingPoint(other);
        return;
    }
    // Only the current task counts, and only while nothing else owns her.
    if (!nextTask || &other.gameObject() != &nextTask->gameObject()) return;
    if (neighborController && neighborController->isAlert) return;
    // Whatever holds her (her walk to the pupil crossing her task's trigger, a hit, a trap) is
    // not her arriving.
    if (steps_.IsHeld()) return;
    // A set enemyObservence means she is on her way to a noticed item, and her task's trigger then
    // only lies on her path.
    if (!listened || isDistracted || enemyObservence) return;
    OnWayPointReached.Invoke();
    DoActionOnEndNavigation(point);
}

// --- noticed items ---------------------------------------------------------------------

void WayPointMovement::StartDistractionToObserveableItem(EnemyObservence* enemy_Observence) {
    if (isDistracted) return;
    // An item she heard or saw a moment before something took her over (the catch, a hit, a
    // stun, a trap) does not draw her out of it.
    if (steps_.IsHeld() && !steps_.IsHeldBy(Takeover::WalkToPupil)) return;
    // Being set marks the walk to the item: task arrivals stop counting and observing points start
    // to. It must be cleared when the walk ends, as arrival and EndItemWalk do.
    enemyObservence = enemy_Observence;
    if (EnemyObservence* observence = enemyObservence.get()) {
        ActionsOnStartNavigationToItem(observence->itemToObserve.get());
        // Nothing else is noticed on the way.
        observence->DisableMyCollider();
        if (navAgent) navAgent->SetDestination(observence->GetNavPointToReachItem());
    }
    // Arrival at a task may have left the body turned to the task's facing; it is brought back in
    // line for the walk.
    lookAtTarget(Vector3{0.0f}, 0.3f, true);
}

// The item's counterpart of a task's set-off. It keeps her sight on, so the player can still be
// seen on the way, and it leaves layer weights and destination alone.
void WayPointMovement::ActionsOnStartNavigationToItem(Pranklore_5::EnemyObserveableItem* itemToObserve) {
    if (!itemToObserve) return;
    Pranklore_5::EnemyObserveableItem& item = *itemToObserve;
    if (neighborController) neighborController->EnableLineOfSight();
    SetAgentSpeed(item.navAgentSpeedToStartNavigation);
    if (enemyAnimationController) {
        enemyAnimationController->resetRotations();
        enemyAnimationController->ChangeAnimationState(item.animationOnStartNavigation,
                                                       item.animationSpeedToStartNavigation,
                                                       Enemy_Face_States::IdleFace,
                                                       Enemy_Hold_Item_WithTwoHands::OneItem);
    }
    if (!item.startDialogue.empty())
        StartCoroutine(
            PlayDialogueWithWait(item.startDialogue, item.waitToPlayStartDialogue, item.isStartDialogueInLoop));
    SetSecondaryCameraProperties(item.navigationStartCameraAngle, item.navigationStartCameraPosition,
                                 item.fieldOfViewOnStartNavigation);
    SwitchTimedObjects(item.objectsToEnableOnNavStart, item.timeForEnableObjectsOnNavStart, true);
    SwitchTimedObjects(item.objectsToDisableOnNavStart, item.timeForDisableObjectsOnNavStart, false);
    SwitchTimedProps(item.enemyObjectsToEnableOnNavStart, item.timeForEnableEnemyObjectsOnNavStart, true);
    SwitchTimedProps(item.enemyObjectsToDisableOnNavStart, item.timeForDisableEnemyObjectsOnNavStart, false);
}

void WayPointMovement::ActionsOnEncounterItem(Pranklore_5::EnemyObserveableItem* itemToObserve,
                                              EnemyObservence* enemyObservenceNew) {
    // The encounter's wait is hers: a walk to the player it broke into (a trap in her way to
    // him) would end in the middle of it, idle, and send her off before it is over; the resume
    // of a trap she fell into before would end it too soon, and her stay would set her off
    // from it.
    TakeOver(Takeover::Encounter);
    // A trap passes its own observence, which takes the place of any item she was walking to. An
    // arrival passes null, so the current one stays until ArriveAtObservingPoint is done with it.
    if (enemyObservenceNew) enemyObservence = enemyObservenceNew;
    if (!itemToObserve) {
        // An observing point without its item: nothing to play, and she goes back to her task.
        platform::Log::Warning("WayPointMovement: an item encounter without its item");
        steps_.Schedule(RoutineStep::Resume, 0.0f, Takeover::Encounter);
    } else {
        Pranklore_5::EnemyObserveableItem& item = *itemToObserve;
        if (enemyObservence) enemyObservence->ActionOnReachedItemToObserve(item.itemName);
        // She sees nothing while the item has her; the set-off that follows decides about her
        // sight anew.
        if (neighborController) neighborController->DisableLineOfSight();
        SetAgentSpeed(item.navAgentSpeedOnReachPointAndEncounterItem);
        if (enemyAnimationController)
            enemyAnimationController->ChangeAnimationState(item.animationOnReachPointAndEncounterItem,
                                                           item.animationSpeedOnReachPointAndEncounterItem,
                                                           Enemy_Face_States::IdleFace,
                                                           Enemy_Hold_Item_WithTwoHands::OneItem);
        if (!item.endDialogueOnEncounter.empty())
            StartCoroutine(PlayDialogueWithWait(item.endDialogueOnEncounter, item.waitToPlayEndDialogueOnEncounter,
                                                item.isEndDialogueInLoopOnEncounter));
        SetSecondaryCameraProperties(item.cameraAngleOnNavEndAndEncounterItem,
                                     item.cameraPositionOnNavEndAndEncounterItem,
                                     item.fieldOfViewOnNavEndAndEncounterItem);
        SwitchTimedObjects(item.objectsToEnableOnEndAndEncounter, item.timeForEnableObjectsOnEndAndEncounter, true);
        SwitchTimedObjects(item.objectsToDisableOnEndAndEncounter, item.timeForDisableObjectsOnEndAndEncounter, false);
        SwitchTimedProps(item.enemyObjectsToEnableOnEndAndEncounter, item.timeForEnableEnemyObjectsOnEndAndEncounter,
                         true);
        SwitchTimedProps(item.enemyObjectsToDisableOnEndAndEncounter, item.timeForDisableEnemyObjectsOnEndAndEncounter,
                         false);
        // Ends the encounter after the item's own wait. The resume carries the Encounter hold with
        // it, as does the immediate one for a missing item above.
        steps_.Schedule(RoutineStep::Resume, item.waitTimeOnEncounterWithMe, Takeover::Encounter);
    }
    // A trap needs no walk, so no observing point would ever end it: held, it would keep her
    // routine arrivals from counting for the rest of the level.
    if (enemyObservenceNew) enemyObservence.Reset();
}

// Unlike an encounter, a dodge begins no takeover and schedules no step, and her sight stays on.
void WayPointMovement::ActionsOnDodgeItem(Pranklore_5::EnemyObserveableItem* itemToObserve) {
    if (!itemToObserve) return;
    Pranklore_5::EnemyObserveableItem& item = *itemToObserve;
    if (neighborController) neighborController->EnableLineOfSight();
    SetAgentSpeed(item.navAgentSpeedOnReachPointAndDodgeItem);
    if (enemyAnimationController)
        enemyAnimationController->ChangeAnimationState(item.animationOnReachPointAndDodgeItem,
                                                       item.animationSpeedOnReachPointAndDodgeItem,
                                                       Enemy_Face_States::IdleFace,
                                                       Enemy_Hold_Item_WithTwoHands::OneItem);
    if (!item.endDialogueOnDodge.empty())
        StartCoroutine(PlayDialogueWithWait(item.endDialogueOnDodge, item.waitToPlayEndDialogueOnDodge,
                                            item.isEndDialogueInLoopOnDodge));
    SetSecondaryCameraProperties(item.cameraAngleOnNavEndAndDodgeItem, item.cameraPositionOnNavEndAndDodgeItem,
                                 item.fieldOfViewOnNavEndAndDodgeItem);
    SwitchTimedObjects(item.objectsToEnableOnEndAndDodge, item.timeForEnableObjectsOnEndAndDodge, true);
    SwitchTimedObjects(item.objectsToDisableOnEndAndDodge, item.timeForDisableObjectsOnEndAndDodge, false);
    SwitchTimedProps(item.enemyObjectsToEnableOnEndAndDodge, item.timeForEnableEnemyObjectsOnEndAndDodge, true);
    SwitchTimedProps(item.enemyObjectsToDisableOnEndAndDodge, item.timeForDisableEnemyObjectsOnEndAndDodge, false);
}

void WayPointMovement::ArriveAtObservingPoint(platform::Collider& point) {
    // Taken before the encounter starts because its collider is switched back on afterwards.
    EnemyObservence* observence = enemyObservence.get();
    GameObject& pointObject = point.gameObject();
    // She faces the item, upright, and leans a little toward the way the point faces.
    if (GameObject* item = observence ? observence->GetObservingItem() : nullptr) {
        Vector3 toItem = item->transform().position() - transform().position();
        // Dropping the height keeps her from tilting toward an item on a shelf or the floor. The
        // length test guards against an item straight above or below her, which leaves no
        // direction to look in.
        toItem.y = 0;
        if (platform::SqrMagnitude(toItem) > 0) transform().SetRotation(Quat::LookRotation(toItem));
    }
    // The lean is small: a frame of 0.02 s gives a factor of 0.004, or 0.4 percent of the
    // remaining turn.
    transform().SetRotation(
        Quat::Slerp(transform().rotation(), pointObject.transform().rotation(), Time::deltaTime() * 0.2f));

    Pranklore_5::EnemyObserveableItem* item = nullptr;
    GameObject* spent = &pointObject;
    if (pointObject.GetComponentInParent<Pranklore_5::EnemyObserveableItemBySound>()) {
        // A sounding item's point is its child: the item rings no more.
        item = pointObject.GetComponentInParent<Pranklore_5::EnemyObserveableItem>();
        if (Transform* parent = pointObject.transform().parent()) spent = &parent->gameObject();
    } else {
        item = pointObject.GetComponent<Pranklore_5::EnemyObserveableItem>();
    }
    ActionsOnEncounterItem(item, nullptr);
    // Switched off after the item has been read from it, so the same point cannot catch her twice.
    spent->SetActive(false);
    // Undoes the DisableMyCollider of the set-off, so she can notice things again.
    if (observence) observence->EnableMyCollider();
    enemyObservence.Reset();
}

// Handles a contact once: the arrival clears enemyObservence, and later calls for the same contact
// then fail the test.
void WayPointMovement::OnTriggerStay(platform::Collider& other) {
    // Entry alone would miss an item planted or noticed right beside her: she touches its point
    // before she sets off, and would walk to it for ever.
    if (enemyObservence && other.CompareTag(Constant::TAG::ItemObservingPoint)) ArriveAtObservingPoint(other);
}

// Gives up the walk without an arrival: she can notice things again, and the item's point stays
// active since nothing was triggered.
void WayPointMovement::EndItemWalk() {
    EnemyObservence* observence = enemyObservence.get();
    if (!observence) return;
    observence->EnableMyCollider();
    enemyObservence.Reset();
}

// --- walk-to-player countdown ---------------------------------------------------------

Routine WayPointMovement::MoveToPlayer() {
    // One pass is one second, so the counter below is in seconds.
    co_await WaitForSeconds{1.0f};
    --remainingTimeToMoveToPlayer;
    const bool alert = neighborController && neighborController->isAlert;
    const HUD* hud = Hud();
    const bool won = hud && hud->isLevelCompleted;
    // While something blocks the walk, the counter runs on below zero. If it reaches 0 during an
    // alert that lasts four more ticks, it stands at -4, and she leaves at the first tick after
    // the alert.
    if (remainingTimeToMoveToPlayer <= 0 && !isMovingToPlayer && !alert && !isDistracted && !won) {
        isMovingToPlayer = true;
        // This stops every loop, this one too once it returns; the new loop below keeps one running.
        StartMovementToPlayer();
    }
    StartCoroutine(MoveToPlayer());
}

// Adds a countdown loop without stopping one already running; two loops would take two off the
// counter each second.
void WayPointMovement::MoveToPlayerMethod() { StartCoroutine(MoveToPlayer()); }

void WayPointMovement::StartMovementToPlayer() {
    if (enemyAnimationController) enemyAnimationController->resetRotations();
    // The hold makes her task's trigger on the way not count as an arrival.
    TakeOver(Takeover::WalkToPupil);
    // Comes before the weight changes and the tracking coroutine below, which it would otherwise
    // stop as well.
    StopAllCoroutines();
    if (enemyAnimationEvents) enemyAnimationEvents->DisableAllHoldingItems();
    if (enemyAnimationController)
        enemyAnimationController->ChangeAnimationState(Enemy_States::Walk, 1, Enemy_Face_States::HappyFace,
                                                       Enemy_Hold_Item_WithTwoHands::OneItem);
    SetAgentSpeed(1);
    // Where the player is now; she does not follow him as he moves on. In a corner of the garden
    // walls her agent refuses his place, and her walk would never end.
    if (navAgent && playerObject)
        navAgent->SetDestination(NeighbourController::FloorNearestPupil(playerObject->transform().position()));
    if (body) platform::Tween::LocalRotateTo(body->transform(), Vector3{0.0f}, 0.3f);
    // A task may have raised the arm layers for something she held; the props are gone, so just
    // the face layer keeps its weight.
    StartLayerWeight(AnimationLayerNames::OneArmLayer, 0, 0);
    StartLayerWeight(AnimationLayerNames::TwoArmLayer, 0, 0);
    StartLayerWeight(AnimationLayerNames::FaceLayer, 1, 0);
    StartLayerWeight(AnimationLayerNames::LeftArmLayer, 0, 0);
    // The handle is kept so that DropWalkToPlayer can stop this coroutine alone.
    walkToPlayer_ = StartCoroutine(TrackEnemyMovementToPlayer());
}

// Called for every other takeover, so it must also work when no walk is on: the countdown is then
// left as it is.
void WayPointMovement::DropWalkToPlayer() {
    if (walkToPlayer_) StopCoroutine(walkToPlayer_);
    walkToPlayer_ = {};
    steps_.Drop(RoutineStep::SetOff);
    steps_.End(Takeover::WalkToPupil);
    // A walk cut short counts as done, as its end would: a countdown left at zero would send
    // her off to him again at its next tick.
    if (isMovingToPlayer) remainingTimeToMoveToPlayer = remainingTimeValue;
    isMovingToPlayer = false;
}

// Infinity without an agent, so a missing agent is never taken for having arrived.
float WayPointMovement::RemainingDistance() const {
    return navAgent ? navAgent->remainingDistance() : std::numeric_limits<float>::infinity();
}

bool WayPointMovement::AgentEnabled() const { return navAgent && navAgent->enabled(); }

void WayPointMovement::SetAgentSpeed(float speed) {
    if (navAgent) navAgent->speed = speed;
}

Routine WayPointMovement::TrackEnemyMovementToPlayer() {
    // Waits before the first reading, then checks once a second: at 5.2 she walks on, at 4.9 she
    // stops.
    do {
        co_await WaitForSeconds{1.0f};
    } while (RemainingDistance() > 5.0f);
    if (enemyAnimationController)
        enemyAnimationController->ChangeAnimationState(Enemy_States::Idle, 1, Enemy_Face_States::AngryFace,
                                                       Enemy_Hold_Item_WithTwoHands::OneItem);
    SetAgentSpeed(0);
    // The hold ends before the set-off is scheduled, so it no longer stands in the way of her
    // return to the current task.
    steps_.End(Takeover::WalkToPupil);
    steps_.Schedule(RoutineStep::SetOff, 3.0f);
    // The full value, without the deduction for level and plays that ReduceCamera makes.
    remainingTimeToMoveToPlayer = remainingTimeValue;
    co_await WaitForSeconds{2.0f};
    // Cleared 2 s after she stops, one second before the set-off is due. A takeover in between
    // clears it through DropWalkToPlayer.
    isMovingToPlayer = false;
}

// Moves only the roaming target; her agent's destination is not changed here.
void WayPointMovement::setWaypointAtLastSightening(const Vector3& lastSightening) {
    if (!wayPointsData.empty() && wayPointsData[0]) wayPointsData[0]->transform().SetPosition(lastSightening);
}

Routine WayPointMovement::PickRandomTargetLocation(Vector3 center, float range) {
    WayPoint* point = !wayPointsData.empty() ? wayPointsData[0].get() : nullptr;
    if (!point) {
        platform::Log::Warning("WayPointMovement: roaming needs a target point in wayPointsData[0]");
        co_return;
    }
    // The disc is laid on the floor under the player: his own position can stand above it (a
    // body resting on something), and lifted by a tenth of the range on top of that, no candidate
    // would come within reach of the mesh and she would never set off.
    if (platform::NavMeshHit floor; platform::NavMesh::SamplePosition(center, floor, kRoamFloorReach))
        center.y = floor.position.y;
    for (;;) {
        platform::NavMeshHit hit;
        bool found = false;
        do {
            const Vector3 u = Random::insideUnitSphere();
            // The random height is replaced by a fixed tenth of the range. With range 10 and u.x
            // 0.5, u.z -0.2, the candidate lies 5 and -2 to the sides and 1 above the floor, just
            // within the sampling reach of 1.
            const Vector3 candidate = center + Vector3{u.x, 0.1f, u.z} * range;
            found = platform::NavMesh::SamplePosition(candidate, hit, 1.0f);
            // The pause hands control back between misses, so a centre far from the mesh cannot
            // freeze the frame.
            if (!found) co_await WaitForSeconds{0.1f};
        } while (!found);
        randomPosition = hit.position;
        point->transform().SetPosition(randomPosition);
        if (auto* box = point->GetComponent<platform::BoxCollider>()) {
            box->SetEnabled(true);
            // The box is 20 high, so she enters it even if the point and her own origin differ in
            // height.
            box->SetSize({1, 20, 1});
        }
        if (AgentEnabled()) {
            if (CentralVariables::isLocalMultiplayer) {
                // Draws from 0 to 29 walk at 1.5, the others run at 3, so she walks in roughly
                // three picks of ten. Pose and speed come from the same draw and have to agree.
                const bool walk = Random::Range(0, 100) < 30;
                GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
                if (auto* driver = teacher ? teacher->GetComponent<EnemyAnimationController>() : nullptr)
                    driver->OnMoveStart(walk ? Enemy_States::Walk : Enemy_States::Run);
                SetAgentSpeed(walk ? 1.5f : 3.0f);
            }
            navAgent->SetDestination(point->transform().position());
        }
        // The path is judged only after the frame has ended, not in the same breath as the
        // request.
        co_await EndOfFrame{};
        // No usable path: a whole new pick around the same centre.
        if (AgentEnabled() && navAgent->remainingDistance() > 10000) continue;
        co_await WaitForSeconds{0.1f};
        // The agent may have settled on a slightly different spot; the trigger is moved there, or
        // she could stop beside it and never arrive.
        if (AgentEnabled()) point->transform().SetPosition(navAgent->destination());
        co_return;
    }
}

// Switches the trigger off until the next pick turns it on again. The stay scheduled at the end
// leads back to that pick; without a way point record it is 0.
void WayPointMovement::ArriveAtRoamingPoint(platform::Collider& point) {
    if (auto* box = point.GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    auto* record = point.GetComponent<WayPoint>();
    if (record && enemyAnimationController)
        enemyAnimationController->ChangeAnimationState(record->animationOnReachNavigationPoint, 1,
                                                       Enemy_Face_States::IdleFace,
                                                       Enemy_Hold_Item_WithTwoHands::OneItem);
    steps_.Schedule(RoutineStep::Stay, record ? record->timeForDoingTask : 0.0f);
}
