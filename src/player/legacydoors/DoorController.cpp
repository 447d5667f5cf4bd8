/*
 * Swings two door leaves in answer to trigger events: an enemy-tagged collider opens them on
 * entering, and its exit closes them after a delay. `DoorOpenState` guards both swings, so a
 * repeated call to either doesn't turn the leaves further. A player-tagged collider only sets or
 * clears the button flags and moves nothing.
 */
#include "player/legacydoors/DoorController.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(DoorController)

namespace {
constexpr float kTeacherDoorSwingSeconds = 1.0f;
constexpr float kTeacherDoorCloseDelay = 4.0f;

/// Turns `leaf` by `degrees` about y from its current world angles.
void SwingLeaf(const Ref<GameObject>& leaf, float degrees) {
    if (!leaf) return;
    Vector3 angles = leaf->transform().eulerAngles();
    // The target is relative to where the leaf stands now: from y 0 a turn of -90 aims for -90,
    // and the opposite turn from there brings it back.
    angles.y += degrees;
    platform::Tween::RotateTo(leaf->transform(), angles, kTeacherDoorSwingSeconds);
}
}  // namespace

void DoorController::Start() {
    GameObject* tagged = world().FindWithTag(Constant::TAG::HUD);
    _hudView = tagged ? tagged->GetComponent<HUD>() : nullptr;
}

void DoorController::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ENEMY)) {
        if (DoorOpenState) return;
        DoorOpen();
        SetLeafColliders(false);
    } else if (other.CompareTag(Constant::TAG::PLAYER)) {
        if (DoorOpenState) DoorCloseButtonState = true;
        else DoorOpenButtonState = true;
    }
}

void DoorController::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ENEMY)) {
        // Only the swing waits: the colliders come back at once, while the leaves stand open for 4
        // s more.
        Invoke("DoorClose", kTeacherDoorCloseDelay);
        SetLeafColliders(true);
    } else if (other.CompareTag(Constant::TAG::PLAYER)) {
        DoorCloseButtonState = false;
        DoorOpenButtonState = false;
    }
}

void DoorController::DoorOpen() {
    if (!DoorOpenState) {
        SwingLeaf(LeftDoor, -90);
        SwingLeaf(RightDoor, 90);
        DoorOpenState = true;
    }
    DoorOpenButtonState = false;
}

void DoorController::DoorClose() {
    if (!DoorOpenState) return;
    SwingLeaf(LeftDoor, 90);
    SwingLeaf(RightDoor, -90);
    DoorOpenState = false;
}

void DoorController::SetLeafColliders(bool on) {
    // An unset leaf, or one without a collider, is passed over.
    for (const Ref<GameObject>& leaf : {LeftDoor, RightDoor})
        if (auto* collider = leaf ? leaf->GetComponent<platform::Collider>() : nullptr) collider->SetEnabled(on);
}
