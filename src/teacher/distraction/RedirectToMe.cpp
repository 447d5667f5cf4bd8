/*
 * Draws the teacher to a point in two phases. Enabling the point schedules ActionOnStart, which
 * takes over her navigator and applies the set-off settings unless the navigator holds the start
 * back. Her entry into the trigger runs ActionOnReach with the arrival settings. Both phases go
 * through the same helpers for countdown, HUD, sight, layer weights and timed switches, with
 * arguments telling them which phase or state is meant. The timed switches and dialogue are
 * coroutines started on this component, while a level win is scheduled on the hub. A separate
 * check reports authored values that do not fit together.
 */
#include "teacher/distraction/RedirectToMe.h"

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/state/Constant.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "platform/Engine.h"
#include "platform/animation/LipSync.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/items/InteractableItem.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(RedirectToMe)

using Pranklore_5::InteractableItem;

namespace {
using level_hub::Hud;

// The `true` takes in inactive children, so a collider on a switched-off child does not keep its
// old state.
void SwitchSightColliders(const Ref<LineOfSight>& sight, bool on) {
    if (!sight) return;
    for (platform::Collider* c : sight->GetComponentsInChildren<platform::Collider>(true)) c->SetEnabled(on);
}

/// The HUD may come back unless a level overlay is up.
bool RedirectHudAllowed() {
    // While an overlay is shown the HUD and the tray stay hidden whatever the point says; so too
    // once the level has ended (a hazard's fall, whose screen follows seconds later, leaves her
    // free to set off), or its buttons would be pressable under the end screen.
    GameManager* hub = GameManager::Instance.get();
    if (HUD* hud = Hud(); hud && hud->LevelHasEnded()) return false;
    return !(hub && hub->currentLevelBasedUI && hub->currentLevelBasedUI->gameObject().activeSelf());
}

/// The player's main camera: the camera object of his movement controller, else the hub's.
platform::Camera* RedirectPlayerCamera() {
    // A missing link at any step (player, controller, camera object or its Camera) falls through
    // to the hub's camera instead of returning null.
    if (PlayerController* player = level_hub::Player(); player && player->controller3DExample)
        if (const Ref<GameObject>& camera = player->controller3DExample->mainCamera)
            if (auto* c = camera->GetComponent<platform::Camera>()) return c;
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->playerCam)
        return hub->playerCam->GetComponent<platform::Camera>();
    return nullptr;
}
}  // namespace

void RedirectToMe::Awake() {
    // This is a first guess by type: OnTriggerEnter replaces it with the controller that actually
    // enters. The lip-sync is looked up separately, on the tagged object itself, and is not
    // replaced there.
    neighbourController = world().FindObjectOfType<NeighbourController>();
    if (GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY))
        lipSyncReference = teacher->GetComponent<platform::LipSync>();
}

// The call is made by name so that OnDisable can cancel it with the same string: a point switched
// off during the wait does not draw her.
void RedirectToMe::OnEnable() { Invoke("ActionOnStart", waitTimeBeforeAction); }

void RedirectToMe::OnDisable() { CancelInvoke("ActionOnStart"); }

void RedirectToMe::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY)) return;
    GameManager* hub = GameManager::Instance.get();
    // Met as she runs at him or holds him caught (a prank arms the point beside her catch), the
    // point stays armed for her next arrival, after his escape: reacting now would sit her down
    // out of her catch pose and win the level under the catch. A fail screen keeps her for good.
    if (hub && hub->neighbourController &&
        (hub->neighbourController->isAlert || hub->neighbourController->HoldsHimCaught()))
        return;
    // The search goes upward because the tagged collider may sit on a child of the controller's
    // object. If it finds none, the controller from Awake stays in use.
    if (auto* entering = other.GetComponentInParent<NeighbourController>()) neighbourController = entering;
    // The box goes off before the arrival steps, so that a further contact with it does not run
    // them a second time.
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    ActionOnReach();
}

// Gives null when either link is missing, so callers test the result before use.
WayPointMovement* RedirectToMe::Navigator() const {
    return neighbourController ? neighbourController->wayPointMovement.get() : nullptr;
}

// The current level's value is preferred, and the navigator's own remainingTimeValue serves when
// there is no level data. Both phases call this, so an arrival starts again from the full value,
// however much the walk used up.
void RedirectToMe::ResetCountdown() {
    WayPointMovement* navigator = Navigator();
    if (!navigator) return;
    const LevelData* level = level_hub::CurrentLevel();
    navigator->remainingTimeToMoveToPlayer =
        level ? level->remainingTimeValueForMovingToPlayer : navigator->remainingTimeValue;
}

// `disable` is the point's own wish, and RedirectHudAllowed can only hide more, never show against
// it. With `disable` false and an overlay up, `show` is false: the HUD items and the tray go, but
// the hint panel is left alone.
void RedirectToMe::ApplyHud(bool disable) {
    const bool show = !disable && RedirectHudAllowed();
    HUD* hud = Hud();
    if (hud) hud->ToggleHudItems(show);
    if (disable)
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->hintManager) hub->hintManager->HideHintPanel();
    if (hud) hud->ToggleInventoryTrayCanvas(show);
}

// `clearFlags` counts only when sight goes off. ActionOnStart passes true, so a set-off without
// detection also forgets a player already seen; ActionOnReach passes false and leaves the two
// flags as they are.
void RedirectToMe::ApplySight(bool on, bool clearFlags) {
    const Ref<AlertComponent> alert = neighbourController ? neighbourController->alert : nullptr;
    const Ref<LineOfSight> sight = alert ? alert->lineOfSight : nullptr;
    if (!on && clearFlags && sight) {
        sight->isPlayerInLineOfSight = false;
        sight->foundPlayer = false;
    }
    // The sight's colliders, the alert's search and the controller's own line of sight are
    // switched to the same state. The controller's switch does not depend on the alert, so it
    // still happens when there is none.
    SwitchSightColliders(sight, on);
    if (alert) {
        if (on) alert->StartLookingForTarget();
        else alert->StopLookingForTarget();
    }
    if (neighbourController) {
        if (on) neighbourController->EnableLineOfSight();
        else neighbourController->DisableLineOfSight();
    }
}

// `reach` picks the NavEnd fields over the NavStart ones. Each layer gets its own coroutine, so
// the waits all count from this call and not one after another.
void RedirectToMe::StartLayerWeights(bool reach) {
    EnemyAnimationController* animation = neighbourController ? neighbourController->animationController.get() : nullptr;
    if (!animation) return;
    const auto weight = [&](AnimationLayerNames layer, float w, float wait) {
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

// Each object waits in its own coroutine: delays of 0 and 3 switch the first object at once and
// the second three seconds after the call. GetActualObject runs before the wait, so a change to an
// item's reference during the wait has no effect on what is switched.
void RedirectToMe::SwitchObjects(const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times,
                                 bool on) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        StartCoroutine(ObjectManipulation(GetActualObject(objects[i].get()), DelayOf(objects, times, i), on));
}

// Three items with the delays 1 and 2 switch after 1 second, 2 seconds and, for the third, a wait
// of 0.
void RedirectToMe::SwitchInteractables(const std::vector<Ref<InteractableItem>>& items, const std::vector<float>& times,
                                       bool on) {
    // A delay list shorter than its list is an authoring slip (validation reports it): at once.
    for (std::size_t i = 0; i < items.size(); ++i)
        StartCoroutine(InteractablesManipulation(GetActualObject(items[i].get()), on, i < times.size() ? times[i] : 0.0f));
}

void RedirectToMe::SwitchProps(const std::vector<EnemyHoldingItems>& props, const std::vector<float>& times, bool on,
                               bool reach) {
    const AnimationEvents* events = neighbourController ? neighbourController->enemyAnimationEvents.get() : nullptr;
    for (std::size_t i = 0; i < props.size(); ++i) {
        Ref<GameObject> target;
        // At set-off the same value takes the list lookup below. On arrival without a hub or its
        // utility, `target` stays empty; there is no fallback to the held prop.
        if (reach && props[i] == EnemyHoldingItems::BrokenChair) {
            // On arrival the broken chair is the scene's shared one, not a held prop.
            GameManager* hub = GameManager::Instance.get();
            if (hub && hub->environmentUtility) target = hub->environmentUtility->brokenChair;
            if (on) platform::Log::Error("Enabling Object");
        } else if (events) {
            // The enum's value is used as the index, so its order must agree with the order of
            // holdingItemsList. A value past the end leaves `target` empty, and ObjectManipulation
            // then waits and changes nothing.
            const auto index = static_cast<std::size_t>(props[i]);
            if (index < events->holdingItemsList.size()) target = events->holdingItemsList[index];
        }
        StartCoroutine(ObjectManipulation(target, i < times.size() ? times[i] : 0.0f, on));
    }
}

// Everything with an effect comes after the HoldStart test, so a held start leaves the HUD, sight
// and countdown untouched by this method. The method's name is passed as text here and in OnEnable
// and OnDisable, so a rename must reach all of them. With no navigator nothing holds the start,
// and the steps that need one are skipped.
void RedirectToMe::ActionOnStart() {
    WayPointMovement* navigator = Navigator();
    // Rung while she chases the pupil or holds him caught, the point waits for her: taking her
    // over then would stop the chase music and sight under a chase that runs on. After the
    // level's end it has no one left to draw.
    if (navigator && navigator->HoldStart(*this, "ActionOnStart")) return;
    ResetCountdown();
    ApplyHud(shouldDisableHudOnNavStart);
    if (navigator) navigator->DistractStart(this);
    ApplySight(shouldDetectOnStartNavigation, true);
    if (navigator)
        navigator->SetSecondaryCameraProperties(navigationStartCameraAngle, navigationStartCameraPosition,
                                                fieldOfViewOnStartNavigation);
    // The navigator gets false here and true in EnlargeReactionOnReach. Unlike that method, this
    // block does not itself touch the player's field of view or stop his movement.
    if (shouldSecondaryCameraLargeOnStart) {
        if (neighbourController && neighbourController->cameraForFullScreenReaction)
            neighbourController->cameraForFullScreenReaction->SetActive(true);
        if (navigator) navigator->ActionForFullScreenCinematics(false);
    }
    if (neighbourController && neighbourController->animationController)
        neighbourController->animationController->ChangeAnimationState(
            animationOnStartNavigation, animationSpeedToStartNavigation, faceAnimationOnStartNavigation,
            enemyHoldItemsTwoHandsOnNavStart);
    StartLayerWeights(false);
    StartCoroutine(PlayDialogueWithWait(startDialogue, waitToPlayStartDialogue, false));
    // Enabling and disabling have separate lists and delays, so one object may stand in both:
    // enabled after 1 second and disabled after 4, it is on for three seconds.
    SwitchObjects(objectsToEnableOnNavStart, timeForEnableObjectsOnNavStart, true);
    SwitchObjects(objectsToDisableOnNavStart, timeForDisableObjectsOnNavStart, false);
    SwitchInteractables(itemsToEnableInteractionOnNavStart, timeForEnableInteractionOnNavStart, true);
    SwitchInteractables(itemsToDisableInteractionOnNavStart, timeForDisableInteractionOnNavStart, false);
    SwitchProps(enemyObjectsToEnableOnNavStart, timeForEnableEnemyObjectsOnNavStart, true, false);
    SwitchProps(enemyObjectsToDisableOnNavStart, timeForDisableEnemyObjectsOnNavStart, false, false);
}

// Leaves the player stopped with a view 1 degree wide, and undoes neither. A point that uses it
// therefore has to end the level, which CheckAuthoredValues verifies through the win and fail
// flags.
void RedirectToMe::EnlargeReactionOnReach() {
    if (neighbourController && neighbourController->cameraForFullScreenReaction)
        neighbourController->cameraForFullScreenReaction->SetActive(true);
    if (WayPointMovement* navigator = Navigator()) navigator->ActionForFullScreenCinematics(true);
    // Its field of view, not its far clip plane: the routine's hand-back restores only the
    // latter, so the player's view stays shut until the level ends.
    if (platform::Camera* camera = RedirectPlayerCamera()) camera->fieldOfView = 1;
    if (PlayerController* player = level_hub::Player()) player->StopPlayerMovementRotation();
}

void RedirectToMe::ActionOnReach() {
    ResetCountdown();
    EnemyAnimationController* animation = neighbourController ? neighbourController->animationController.get() : nullptr;
    WayPointMovement* navigator = Navigator();
    // The face weight left from the walk is sent to 0 with no wait. StartLayerWeights(true)
    // further down brings in the point's own face weight after faceLyrNavEndW8Time.
    if (animation) StartCoroutine(animation->ChangeLayerWeights(AnimationLayerNames::FaceLayer, 0, 0));
    // The release is counted from her arrival. Without the flag, nothing in this method schedules
    // her to move on.
    if (shouldContinueMovementOnReachNavigation && navigator)
        navigator->routineSteps().Schedule(RoutineStep::Release, timeForDoingTask);
    ApplySight(shouldDetectOnReachNavigationPoint, false);
    ApplyHud(shouldDisableHud);
    if (navigator)
        navigator->SetSecondaryCameraProperties(navigationEndCameraAngle, navigationEndCameraPosition,
                                                fieldOfViewOnReachDistractPoint);
    if (shouldSecondaryCameraLargeOnReach) EnlargeReactionOnReach();
    // The point's own rotation decides which way she faces during the arrival animation, so
    // turning the point in the scene turns her too.
    if (navigator) navigator->lookAtTarget(transform().eulerAngles(), 1.0f, false);
    if (animation)
        animation->ChangeAnimationState(animationOnReachNavigationPoint, animationSpeedOnReachNavigationPoint,
                                        faceAnimationOnEndNavigation, enemyHoldItemsTwoHandsOnNavEnd);
    StartLayerWeights(true);
    StartCoroutine(PlayDialogueWithWait(endDialogue, waitToPlayEndDialogue, false));
    // With both flags set, only the win is scheduled. Without a hub neither ending can happen,
    // though the rest of the arrival still runs.
    if (GameManager* hub = GameManager::Instance.get()) {
        // The win is the hub's, so it comes even if the point is switched off meanwhile.
        if (shouldLevelComplete) hub->Invoke("ShowLevelWin", waitToCompleteLevel);
        else if (shouldLevelFail) StartCoroutine(hub->ShowLevelFail(waitToFailLevel, failCase));
    }
    SwitchInteractables(itemsToEnableInteractionOnNavEnd, timeForEnableInteractionOnNavEnd, true);
    SwitchInteractables(itemsToDisableInteractionOnNavEnd, timeForDisableInteractionOnNavEnd, false);
    SwitchObjects(objectsToEnableOnNavEnd, timeForEnableObjectsOnNavEnd, true);
    SwitchObjects(objectsToDisableOnNavEnd, timeForDisableObjectsOnNavEnd, false);
    SwitchProps(enemyObjectsToEnableOnNavEnd, timeForEnableEnemyObjectsOnNavEnd, true, true);
    SwitchProps(enemyObjectsToDisableOnNavEnd, timeForDisableEnemyObjectsOnNavEnd, false, true);
}

Routine RedirectToMe::PlayDialogueWithWait(AudioClip audioDialogue, float delay, bool isLoop) {
    (void)isLoop;
    co_await WaitForSeconds{delay};
    // An empty clip ends the routine before the background sound is lowered, so a point without a
    // line leaves the music alone. The callers can thus start this without testing the clip.
    if (audioDialogue.empty()) co_return;
    HUD* hud = Hud();
    if (hud) StartCoroutine(hud->LowerTheBgSound());
    if (lipSyncReference) lipSyncReference->Play(audioDialogue);
    // Started right after the line and not after its end: the clip's length goes along as the
    // argument, so a clip of 4 seconds passes 4. The sound is lowered and restored even when there
    // is no lip-sync component to speak the line.
    if (hud) StartCoroutine(hud->EnhanceBgSound(platform::ClipLength(audioDialogue)));
}

Routine RedirectToMe::ObjectManipulation(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    // An empty `obj` is an expected case, since SwitchProps and GetActualObject can both come up
    // with none; the routine then ends without effect.
    if (obj) obj->SetActive(enableStatus);
}

Routine RedirectToMe::InteractablesManipulation(Ref<InteractableItem> item, bool status, float wait) {
    co_await WaitForSeconds{wait};
    // Only the interaction flag changes here; the item's object stays active or inactive as it
    // was.
    if (item) item->isInteractable = status;
}

// Finds the object that a list entry really stands for. An object without an InteractableItem
// stands for itself, as does one whose item is not a level object. A level object gives the object
// it refers to, or null if it refers to none, so the entry itself is then not switched in its
// place.
GameObject* RedirectToMe::GetActualObject(GameObject* G) {
    if (!G) return G;
    auto* item = G->GetComponent<InteractableItem>();
    if (!item) return G;
    if (Constant::canLog) platform::Log::Error(G->name());
    if (item->isLevelObject) return item->referringGameObject ? &item->referringGameObject->gameObject() : nullptr;
    return &item->gameObject();
}

// The same rule for items, with one more way to end in null: the object referred to may hold no
// InteractableItem. InteractablesManipulation accepts that null.
InteractableItem* RedirectToMe::GetActualObject(InteractableItem* item) {
    if (!item || !item->isLevelObject) return item;
    const Ref<Transform>& referred = item->referringGameObject;
    return referred ? referred->GetComponent<InteractableItem>() : nullptr;
}

namespace {
// Only a shortage counts: 2 delays for 3 entries add a finding, while 4 delays for 3 entries pass,
// the extra one being ignored when the lists are switched.
template <typename List>
void RedirectRequireDelays(const std::string& type, const char* listName, const List& list, const char* timesName,
                   const std::vector<float>& times, std::vector<platform::RuleFinding>& findings) {
    if (times.size() >= list.size()) return;
    findings.push_back({type + "." + timesName, std::to_string(times.size()) + " delays for the " +
                                                    std::to_string(list.size()) + " entries of " + listName +
                                                    "; each entry needs its own"});
}
}  // namespace

void RedirectToMe::CheckAuthoredValues(const platform::Component& component,
                                       std::vector<platform::RuleFinding>& findings) {
    // The cast is not checked at run time, so this must be called only with a RedirectToMe or a
    // class derived from it. The component is read through a const reference, and findings are
    // appended to those already in the list.
    const auto& p = static_cast<const RedirectToMe&>(component);
    const std::string type = p.GetType().name;
    if (p.shouldSecondaryCameraLargeOnReach && !p.shouldLevelComplete && !p.shouldLevelFail)
        findings.push_back({type + ".shouldSecondaryCameraLargeOnReach",
                            "the full-screen reaction on arrival narrows the player's camera to 1 degree and stops "
                            "him until the level ends, but the point neither wins nor fails the level "
                            "(shouldLevelComplete, shouldLevelFail): the player would be frozen"});
// `#list` and `#times` turn the field names into text, so a finding names the very fields it is
// about. The macro relies on the locals `p`, `type` and `findings`, which is why it is defined and
// removed inside this function. A new list with delays needs its own line below, or its shortage
// goes unreported.
#define PL_REDIRECT_DELAYS(list, times) RedirectRequireDelays(type, #list, p.list, #times, p.times, findings)
    PL_REDIRECT_DELAYS(objectsToEnableOnNavStart, timeForEnableObjectsOnNavStart);
    PL_REDIRECT_DELAYS(objectsToDisableOnNavStart, timeForDisableObjectsOnNavStart);
    PL_REDIRECT_DELAYS(itemsToEnableInteractionOnNavStart, timeForEnableInteractionOnNavStart);
    PL_REDIRECT_DELAYS(itemsToDisableInteractionOnNavStart, timeForDisableInteractionOnNavStart);
    PL_REDIRECT_DELAYS(enemyObjectsToEnableOnNavStart, timeForEnableEnemyObjectsOnNavStart);
    PL_REDIRECT_DELAYS(enemyObjectsToDisableOnNavStart, timeForDisableEnemyObjectsOnNavStart);
    PL_REDIRECT_DELAYS(objectsToEnableOnNavEnd, timeForEnableObjectsOnNavEnd);
    PL_REDIRECT_DELAYS(objectsToDisableOnNavEnd, timeForDisableObjectsOnNavEnd);
    PL_REDIRECT_DELAYS(itemsToEnableInteractionOnNavEnd, timeForEnableInteractionOnNavEnd);
    PL_REDIRECT_DELAYS(itemsToDisableInteractionOnNavEnd, timeForDisableInteractionOnNavEnd);
    PL_REDIRECT_DELAYS(enemyObjectsToEnableOnNavEnd, timeForEnableEnemyObjectsOnNavEnd);
    PL_REDIRECT_DELAYS(enemyObjectsToDisableOnNavEnd, timeForDisableEnemyObjectsOnNavEnd);
#undef PL_REDIRECT_DELAYS
}
