/*
 * Runs a distraction point in two phases. Enabling the component schedules the start phase; a
 * collider tagged as the enemy entering the trigger later runs the reach phase. Both phases push
 * their own authored values (HUD, detection, camera, animation, layer weights, dialogue, objects
 * and held props) to the teacher through neighbourController. Delayed parts are started as
 * separate routines, so a phase returns before its timed effects have happened. Steps whose hub,
 * navigator or animation reference is unset are skipped while the rest still run.
 */
#include "teacher/RedirectToMe.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/items/InteractableItem.h"
#include "teacher/AlertComponent.h"
#include "teacher/AnimationEvents.h"
#include "teacher/EnemyAnimationController.h"
#include "teacher/LineOfSight.h"
#include "teacher/NeighbourController.h"
#include "teacher/WayPointMovement.h"

PL_REGISTER(RedirectToMe)

namespace {
using level_hub::Hud;
// Accepts a null sight because ApplySight passes on whatever it managed to resolve.
void SwitchColliders(const Ref<LineOfSight>& sight, bool on) {
    if (!sight) return;
    for (platform::Collider* c : sight->GetComponentsInChildren<platform::Collider>(true)) c->SetEnabled(on);
}
}  // namespace

void RedirectToMe::Awake() {
    // A first guess that lets the start phase work before anyone has arrived; OnTriggerEnter
    // replaces it with the hub that really entered.
    neighbourController = world().FindObjectOfType<NeighbourController>();
    // Stays unset when no object carries the tag, which PlayDialogueWithWait checks before
    // speaking.
    if (GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY))
        lipSyncReference = teacher->GetComponent<platform::LipSync>();
}

// The call is bound by name, so the string must match the method listed in PL_METHODS and the one
// OnDisable cancels.
void RedirectToMe::OnEnable() { Invoke("ActionOnStart", waitTimeBeforeAction); }

// Stops only a start that is still waiting. Once ActionOnStart has run, switching the point off
// here rolls none of it back.
void RedirectToMe::OnDisable() { CancelInvoke("ActionOnStart"); }

void RedirectToMe::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY)) return;
    GameManager* hub = GameManager::Instance.get();
    // Leaves before the box is switched off, so the point stays armed and can still fire on a
    // later entry once she is calm.
    if (hub && hub->neighbourController && hub->neighbourController->isAlert) return;
    // From here on the reaction addresses the teacher who entered, even if Awake found a different
    // hub.
    if (auto* entering = other.GetComponentInParent<NeighbourController>()) neighbourController = entering;
    // Switched off before the reaction so that a second collider or a re-entry cannot play it
    // twice.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    ActionOnReach();
}

// Both phases call this first, so each begins with a full countdown instead of what was left of
// the last one.
void RedirectToMe::ResetCountdown() {
    // The level template's countdown value, which the level builder also gives the navigator.
    if (neighbourController && neighbourController->wayPointMovement)
        neighbourController->wayPointMovement->remainingTimeToMoveToPlayer =
            neighbourController->wayPointMovement->remainingTimeValue;
}

void RedirectToMe::ApplyHud(bool hide) {
    // The HUD is allowed unless a level overlay is up; overlays come with the laptop screen.
    const bool show = !hide;
    // Both calls get the same value, and false for hide actively shows the HUD. A reach phase with
    // shouldDisableHud off therefore brings back what the start phase hid.
    if (HUD* hud = Hud()) {
        hud->ToggleHudItems(show);
        hud->ToggleInventoryTrayCanvas(show);
    }
}

// Switches detection in three places that must agree: the sight's colliders, the alert component's
// search and the hub's line of sight. Each is handled on its own, so a missing alert still lets
// the hub be switched.
void RedirectToMe::ApplySight(bool on, bool clearFlags) {
    const Ref<AlertComponent> alert = neighbourController ? neighbourController->alert : nullptr;
    const Ref<LineOfSight> sight = alert ? alert->lineOfSight : nullptr;
    // Forgets an earlier sighting when detection goes off, since it would otherwise stay recorded
    // through the walk. The start phase asks for this; the reach phase passes false and keeps the
    // flags.
    if (!on && clearFlags && sight) {
        sight->isPlayerInLineOfSight = false;
        sight->foundPlayer = false;
    }
    SwitchColliders(sight, on);
    if (alert) {
        if (on) alert->StartLookingForTarget();
        else alert->StopLookingForTarget();
    }
    if (neighbourController) {
        if (on) neighbourController->EnableLineOfSight();
        else neighbourController->DisableLineOfSight();
    }
}

// Picks the NavEnd set of weights and waits for an arrival and the NavStart set otherwise. The
// main layer is left alone.
void RedirectToMe::StartLayerWeights(bool reach) {
    EnemyAnimationController* animation = neighbourController ? neighbourController->animationController.get() : nullptr;
    if (!animation) return;
    const auto weight = [&](AnimationLayerNames layer, float w, float wait) {
        // Every layer gets its own routine, so no layer has to finish before the next one starts.
        StartCoroutine(animation->ChangeLayerWeights(layer, w, wait));
    };
    if (reach) {
        weight(AnimationLayerNames::OneArmLayer, singleHandLyrWeightNavEnd, singleHandLyrNavEndW8Time);
        weight(AnimationLayerNames::TwoArmLayer, doubleHandLyrWeightNavEnd, doubleHandLyrNavEndW8Time);
        weight(AnimationLayerNames::LeftArmLayer, leftHandLyrWeightNavEnd, leftHandLyrNavEndW8Time);
        weight(AnimationLayerNames::FaceLayer, faceLyrWeightNavEnd, faceLyrNavEndW8Time);
    } else {
        weight(AnimationLayerNames::OneArmLayer, singleHandLyrWeightNavStart, singleHandLyrNavStartW8Time);
        weight(AnimationLayerNames::TwoArmLayer, doubleHandLyrWeightNavStart, doubleHandLyrNavStartW8Time);
        weight(AnimationLayerNames::LeftArmLayer, leftHandLyrWeightNavStart, leftHandLyrNavStartW8Time);
        weight(AnimationLayerNames::FaceLayer, faceLyrWeightNavStart, faceLyrNavStartW8Time);
    }
}

// Starts one routine per object, so the delays run side by side and the order in the list does not
// make one object wait for another.
void RedirectToMe::SwitchObjects(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times,
                                 bool on) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        StartCoroutine(ObjectManipulation(objects[i], DelayOf(objects, times, i), on));
}

void RedirectToMe::SwitchProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& times, bool on,
                               bool reach) {
    // The target is looked up now, not after the delay, so replacing an entry in the held list
    // during the wait has no effect on this switch.
    const AnimationEvents* events = neighbourController ? neighbourController->enemyAnimationEvents.get() : nullptr;
    for (std::size_t i = 0; i < props.size(); ++i) {
        Ref<GameObject> target;
        // Applies on arrival only; in the start phase the same value goes through the held list.
        // If the hub or its utility is missing, the target stays null and the held list is not
        // tried instead.
        if (reach && props[i] == EnemyHoldingItems::BrokenChair) {
            // On arrival the broken chair is the scene's shared one, not a held prop.
            GameManager* hub = GameManager::Instance.get();
            if (hub && hub->environmentUtility) target = hub->environmentUtility->brokenChair;
            if (on) platform::Log::Error("Enabling Object");
        } else if (events) {
            // The enumerator's value is the list position: pin is 10, so the list needs at least
            // 11 entries for it to resolve.
            const auto index = static_cast<std::size_t>(props[i]);
            if (index < events->holdingItemsList.size()) target = events->holdingItemsList[index];
        }
        // Props beyond the end of the times list switch with no delay. With three props and times
        // {1.5}, the waits are 1.5, 0 and 0 seconds.
        StartCoroutine(ObjectManipulation(target, i < times.size() ? times[i] : 0.0f, on));
    }
}

void RedirectToMe::ActionOnStart() {
    ResetCountdown();
    ApplyHud(shouldDisableHudOnNavStart);
    WayPointMovement* navigator = neighbourController ? neighbourController->wayPointMovement.get() : nullptr;
    // Passes this point to the navigator, which is how it learns which distraction it is serving.
    if (navigator) navigator->DistractStart(this);
    ApplySight(shouldDetectOnStartNavigation, true);
    if (navigator)
        navigator->SetSecondaryCameraProperties(navigationStartCameraAngle, navigationStartCameraPosition,
                                                fieldOfViewOnStartNavigation);
    // A false flag leaves the full-screen camera as it is; it does not switch it off.
    // ActionForFullScreenCinematics gets false here and true on arrival.
    if (shouldSecondaryCameraLargeOnStart && neighbourController) {
        if (neighbourController->cameraForFullScreenReaction)
            neighbourController->cameraForFullScreenReaction->SetActive(true);
        if (navigator) navigator->ActionForFullScreenCinematics(false);
    }
    if (neighbourController && neighbourController->animationController)
        neighbourController->animationController->ChangeAnimationState(
            animationOnStartNavigation, animationSpeedToStartNavigation, faceAnimationOnStartNavigation,
            enemyHoldItemsTwoHandsOnNavStart);
    StartLayerWeights(false);
    StartCoroutine(PlayDialogueWithWait(startDialogue, waitToPlayStartDialogue, false));
    SwitchObjects(objectsToEnableOnNavStart, timeForEnableObjectsOnNavStart, true);
    SwitchObjects(objectsToDisableOnNavStart, timeForDisableObjectsOnNavStart, false);
    // The interactables of the start lists change here once interactables exist.
    SwitchProps(enemyObjectsToEnableOnNavStart, timeForEnableEnemyObjectsOnNavStart, true, false);
    SwitchProps(enemyObjectsToDisableOnNavStart, timeForDisableEnemyObjectsOnNavStart, false, false);
}

void RedirectToMe::ActionOnReach() {
    ResetCountdown();
    EnemyAnimationController* animation = neighbourController ? neighbourController->animationController.get() : nullptr;
    WayPointMovement* navigator = neighbourController ? neighbourController->wayPointMovement.get() : nullptr;
    // Takes the face layer down at once. StartLayerWeights(true) below starts a second change of
    // the same layer, towards its authored arrival weight.
    if (animation) StartCoroutine(animation->ChangeLayerWeights(AnimationLayerNames::FaceLayer, 0, 0));
    // The delayed call sits on the navigator, not on this point, so disabling the point does not
    // cancel it. With the flag off, this method schedules no end to the distraction.
    if (shouldContinueMovementOnReachNavigation && navigator) navigator->Invoke("DistractEnd", timeForDoingTask);
    ApplySight(shouldDetectOnReachNavigationPoint, false);
    ApplyHud(shouldDisableHud);
    if (navigator)
        navigator->SetSecondaryCameraProperties(navigationEndCameraAngle, navigationEndCameraPosition,
                                                fieldOfViewOnReachDistractPoint);
    if (shouldSecondaryCameraLargeOnReach) {
        if (neighbourController && neighbourController->cameraForFullScreenReaction)
            neighbourController->cameraForFullScreenReaction->SetActive(true);
        if (navigator) navigator->ActionForFullScreenCinematics(true);
        // Waits for: the teacher's reactions (the player's camera narrows to 1 degree and the player
        // stops here).
    }
    // Passes the point's rotation in angles, not its position, so the way the point is turned in
    // the scene matters.
    if (navigator) navigator->lookAtTarget(transform().eulerAngles(), 1.0f, false);
    if (animation)
        animation->ChangeAnimationState(animationOnReachNavigationPoint, animationSpeedOnReachNavigationPoint,
                                        faceAnimationOnEndNavigation, enemyHoldItemsTwoHandsOnNavEnd);
    StartLayerWeights(true);
    StartCoroutine(PlayDialogueWithWait(endDialogue, waitToPlayEndDialogue, false));
    if (GameManager* hub = GameManager::Instance.get()) {
        // Winning takes precedence when both flags are set. The win is a delayed call on the level
        // hub, while the failure is a routine started by this point.
        if (shouldLevelComplete) hub->Invoke("ShowLevelWin", waitToCompleteLevel);
        else if (shouldLevelFail) StartCoroutine(hub->ShowLevelFail(waitToFailLevel, failCase));
    }
    // The interactables of the reach lists change here once interactables exist.
    SwitchObjects(objectsToEnableOnNavEnd, timeForEnableObjectsOnNavEnd, true);
    SwitchObjects(objectsToDisableOnNavEnd, timeForDisableObjectsOnNavEnd, false);
    SwitchProps(enemyObjectsToEnableOnNavEnd, timeForEnableEnemyObjectsOnNavEnd, true, true);
    SwitchProps(enemyObjectsToDisableOnNavEnd, timeForDisableEnemyObjectsOnNavEnd, false, true);
}

// The line is spoken once whatever isLoop says, because the flag is discarded.
Routine RedirectToMe::PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop) {
    (void)isLoop;
    co_await WaitForSeconds{delay};
    // Checked before the sound is touched, so a point without a line does not dip the background.
    if (audioDialogue.empty()) co_return;
    HUD* hud = Hud();
    if (hud) StartCoroutine(hud->LowerTheBgSound());
    if (lipSyncReference) lipSyncReference->Play(audioDialogue);
    // Started right after the lowering, not once the line is over; the clip's length is passed
    // along, for example 3 for a three-second line.
    if (hud) StartCoroutine(hud->EnhanceBgSound(platform::ClipLength(audioDialogue)));
}

Routine RedirectToMe::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    // Tested after the wait because the object may be gone by then, and because SwitchProps also
    // passes targets it could not resolve.
    if (obj) obj->SetActive(enableStatus);
}
