/*
 * Turns the body after the camera in each LateUpdate and, while an item is held, overrides the
 * shoulder angles left by the animation. The hold methods set the animator's parameters and the
 * flags that LateUpdate reads, and they drop the captured shoulder rest pitch so that the next
 * posed frame captures it again. Start supplies the camera and the animator; until a camera is
 * known, LateUpdate does nothing.
 */
#include "player/pupil/PlayerModelController.h"

#include <string>

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(PlayerModelController)

namespace {
// Brings an angle from 0..360 into a signed range, so that 350 becomes -10 while 180 and below
// stay as they are. Looking slightly up or down then gives small values on either side of 0.
float Fold(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

/// The first object tagged `tag` at or below `root`, active or not.
GameObject* FindTagged(Transform& root, const std::string& tag) {
    if (root.gameObject().CompareTag(tag)) return &root.gameObject();
    // Depth first: a child's whole subtree is searched before its next sibling.
    for (Transform* child : root.children())
        if (GameObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}
}  // namespace

void PlayerModelController::Start() {
    playerController = GetComponentInParent<PlayerController>();
    // The player's own camera first: another player's could carry the same tag.
    if (!followObject) {
        Transform& root = playerController ? playerController->transform() : transform();
        followObject = FindTagged(root, Constant::TAG::PLAYER_CAM);
        if (!followObject) followObject = world().FindWithTag(Constant::TAG::PLAYER_CAM);
    }
    animatorController.Init(GetComponent<platform::Animator>());
}

void PlayerModelController::OnEnable() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->inventoryManager || !hub->inventoryManager->currentItem) return;
    if (hub->inventoryManager->currentItem->itemHoldingProperty == ItemHoldingType::DOUBLE_HAND)
        DoubleHandHolding(true);
    else SingleHandHolding(true);
}

void PlayerModelController::LateUpdate() {
    if (!followObject) return;
    // The look turns the camera's pivot, so the camera is read relative to the player.
    const Transform& camera = followObject->transform();
    const Transform* player = playerController ? &playerController->transform() : transform().parent();
    // Taking out the player's rotation keeps the body from turning twice: with the player at yaw
    // 90 and the camera at yaw 100, both level, the body gets a local yaw of 10. With neither a
    // controller nor a parent, the camera's local rotation stands in.
    const Quaternion relative = player ? Quat::Inverse(player->rotation()) * camera.rotation() : camera.localRotation();
    const Vector3 look = Quat::EulerAngles(relative);
    const float pitch = Fold(look.x), yaw = Fold(look.y);
    transform().SetLocalEulerAngles(Vector3{0, yaw, 0});
    if (TorsoBone) TorsoBone->transform().SetLocalEulerAngles(Vector3{pitch, 0, 0});

    if (!isHolding || !LeftShoulderBone || !RightShoulderBone) return;
    Transform& left = LeftShoulderBone->transform();
    Transform& right = RightShoulderBone->transform();
    // Two zeros mean that nothing has been captured yet. Afterwards the captured pitch is reused,
    // so a rest pitch of 20 with an offset of 0.4 holds the shoulder at 19.6 instead of lowering
    // it further each frame.
    if (armoffset == 0 && _armoffset == 0) {
        armoffset = Fold(left.localEulerAngles().x);
        _armoffset = Fold(right.localEulerAngles().x);
    }
    if (isLeftHandHolding)
        left.SetLocalEulerAngles(Vector3{armoffset - offsetForArms.x, angleForShoulder, Fold(left.localEulerAngles().z)});
    // The swing is mirrored between the shoulders, while roll is kept from the current pose.
    right.SetLocalEulerAngles(Vector3{_armoffset - offsetForArms.y, -angleForShoulder, Fold(right.localEulerAngles().z)});
}

void PlayerModelController::ResetOffsets() { armoffset = _armoffset = 0; }

void PlayerModelController::SingleHandHolding(bool b) {
    // The captured pitch belongs to the pose being left, so it must not carry over into the new
    // one.
    ResetOffsets();
    animatorController.PlayAnimationType(AnimationType::SINGLE_HAND, b);
    isHolding = b;
}

void PlayerModelController::DoubleHandHolding(bool b) {
    // A two-handed hold is built on the one-handed one, so both animator parameters are set, and
    // letting go with false clears both along with the two flags.
    SingleHandHolding(b);
    animatorController.PlayAnimationType(AnimationType::DOUBLE_HAND, b);
    isLeftHandHolding = b;
}

void PlayerModelController::Throw_SingleHanded() { animatorController.PlayAnimationType(AnimationType::THROW_SH, 0.0f); }

void PlayerModelController::Throw_DoubleHanded() {
    animatorController.PlayAnimationType(AnimationType::THROW_SH, 0.0f);
    animatorController.PlayAnimationType(AnimationType::THROW_DH, 0.0f);
}

void PlayerModelController::Toggle_OnGrounded(bool b) { animatorController.PlayAnimationType(AnimationType::ONGROUND, b); }
void PlayerModelController::SetCrouch(bool b) { animatorController.PlayAnimationType(AnimationType::CROUCH, b); }
void PlayerModelController::SetJump(bool b) { animatorController.PlayAnimationType(AnimationType::JUMP, b); }
void PlayerModelController::SetAnimatorSpeed(float speed) {
    animatorController.PlayAnimationType(AnimationType::FORWARD, speed);
}

void PlayerModelController::FootStepsSound() {
    if (playerController && playerController->controller3DExample) playerController->controller3DExample->FootStepsSound();
}
