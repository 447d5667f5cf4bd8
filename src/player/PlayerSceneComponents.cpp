/*
 * Runs the scripted moments around the player: a forced run to a point, a delayed state change,
 * the hide button and tutorial panel, hands easing toward targets, and a gift box reveal. The
 * player, its movement and the HUD are reached through the GameManager singleton, looked up again
 * at each use and skipped when absent. Delayed steps are queued by Invoke under a method's name,
 * so a renamed method needs its string changed too. PlayerRunPoint takes the controls in
 * OnEnableTasks and returns them in ShowObject, with the trigger entry between the two.
 */
#include "player/PlayerSceneComponents.h"

#include <algorithm>
#include <cstdio>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "player/Controller3DExample.h"
#include "player/PlayerController.h"

PL_REGISTER(PlayerRunPoint)
PL_REGISTER(PlayerStateChange)
PL_REGISTER(PlayerCheck)
PL_REGISTER(CharacterIK)
PL_REGISTER(PlayerAnimationEvents)

namespace {

// The three helpers below build on this one and pass a null on, so a caller tests only the last
// pointer it asked for.
GameManager* Hub() { return GameManager::Instance.get(); }
HUD* HubHud() { return Hub() ? Hub()->mhud.get() : nullptr; }
PlayerController* HubPlayer() { return Hub() ? Hub()->playerController.get() : nullptr; }
Controller3DExample* HubMovement() {
    PlayerController* player = HubPlayer();
    return player ? player->controller3DExample.get() : nullptr;
}

// Two decimals per axis: (1, 2.5, 0) gives "(1.00, 2.50, 0.00)". snprintf cuts a longer text at 95
// characters instead of running past the buffer.
std::string Describe(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace

// --- PlayerRunPoint ---------------------------------------------------------------------

void PlayerRunPoint::OnEnable() { Invoke("OnEnableTasks", waitBeforeExec); }

// Each object is looked up and tested by itself, so a missing HUD or player does not stop the
// remaining steps.
void PlayerRunPoint::OnEnableTasks() {
    if (GameManager* hub = Hub()) hub->IsInputAllowed = false;
    if (Controller3DExample* movement = HubMovement()) movement->isAutonomousRun = true;
    if (HUD* hud = HubHud()) {
        hud->ToggleHudItems(false);
        hud->Toggle_MovementControls(false);
        hud->ToggleInventoryTrayCanvas(false);
    }
    if (PlayerController* player = HubPlayer()) {
        // Only the yaw: the player must stay upright however high the point sits.
        Vector3 toPoint = transform().position() - player->transform().position();
        toPoint.y = 0;
        // A player straight above or below the point leaves a zero vector once y is dropped, which
        // gives no direction to look in; the old rotation is then kept.
        if (platform::Magnitude(toPoint) > 1e-5f) player->transform().SetRotation(Quat::LookRotation(toPoint));
    }
}

void PlayerRunPoint::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER)) return;
    if (HUD* hud = HubHud()) hud->Toggle_MovementControls(false);
    if (Controller3DExample* movement = HubMovement()) movement->isAutonomousRun = false;
    // The call is left pending on purpose: it still runs with this object switched off.
    Invoke("ShowObject", waitBeforeShow);
    // Switching off here also lets the next activation fire OnEnable and start a new run.
    gameObject().SetActive(false);
}

// The run itself already ended on arrival, so until this call the player stands still under
// neither the run nor the player's input.
void PlayerRunPoint::ShowObject() {
    if (HUD* hud = HubHud()) {
        hud->ToggleHudItems(true);
        hud->ToggleInventoryTrayCanvas(true);
    }
    if (objectToShowOnReach) objectToShowOnReach->SetActive(true);
    if (HUD* hud = HubHud()) hud->Toggle_MovementControls(true);
    if (GameManager* hub = Hub()) hub->IsInputAllowed = true;
}

// --- PlayerStateChange ------------------------------------------------------------------

void PlayerStateChange::OnEnable() { Invoke("ChangeState", delay); }

void PlayerStateChange::ChangeState() {
    if (PlayerController* player = HubPlayer()) player->ChangePlayerState(state);
}

// --- PlayerCheck ------------------------------------------------------------------------

void PlayerCheck::Start() {
    if (hideBtn) hideBtn->SetActive(false);
}

void PlayerCheck::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::HIDE_COl)) return;
    if (hideBtn) hideBtn->SetActive(true);
    if (hidePos) platform::Log::Debug("Hiding position is " + Describe(hidePos->position()));
}

void PlayerCheck::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::HIDE_COl)) return;
    if (hideBtn) hideBtn->SetActive(false);
}

void PlayerCheck::ShowTutorialPanel() {
    Time::SetTimeScale(0);
    if (TutorialPanel) TutorialPanel->SetActive(true);
}

void PlayerCheck::HideTutorialPanel() {
    Time::SetTimeScale(1);
    if (TutorialPanel) TutorialPanel->SetActive(false);
}

void PlayerCheck::HideTutorialExit() { HideTutorialPanel(); }

// --- CharacterIK ------------------------------------------------------------------------

void CharacterIK::UpdateWeight(float dt) {
    // One step may overshoot; the next pass clamps it.
    if (isActiveIK && weight < targetWieght)
        weight += 0.6f * dt;
    else if (!isActiveIK && weight > 0)
        weight -= 0.95f * dt;
    else
        weight = std::clamp(weight, 0.0f, std::max(0.0f, targetWieght));
}

// The weight moves before the animator is looked up, by 0.6 a second upward and 0.95 downward: 0
// to 1 takes about 1.7 seconds and the way back about 1.05. With steps of 0.02 seconds it passes 1
// on step 84, at 1.008, and the following call clamps it.
void CharacterIK::OnAnimatorIK(int layer) {
    (void)layer;
    UpdateWeight(Time::deltaTime());
    auto* animator = GetComponent<platform::Animator>();
    if (!animator) return;
    const auto drive = [&](const Ref<Transform>& target, platform::AvatarIKGoal goal) {
        // A hand without a target gets no goal or weight from here, while the other hand is still
        // driven.
        if (!target) return;
        animator->SetIKPositionWeight(goal, weight);
        if (FollowRotation) animator->SetIKRotationWeight(goal, weight);
        animator->SetIKPosition(goal, target->position());
        if (FollowRotation) animator->SetIKRotation(goal, target->rotation());
    };
    drive(Hand_Target_R, platform::AvatarIKGoal::RightHand);
    drive(Hand_Target_L, platform::AvatarIKGoal::LeftHand);
    if (isActiveIK && Hand_Target_R && Hand_Target_L) platform::Log::Debug("doing it");
}

// --- PlayerAnimationEvents --------------------------------------------------------------

void PlayerAnimationEvents::EnableGiftBox() {
    if (!GiftBox) return;
    if (auto* renderer = GiftBox->GetComponent<platform::MeshRenderer>()) renderer->SetEnabled(true);
}
