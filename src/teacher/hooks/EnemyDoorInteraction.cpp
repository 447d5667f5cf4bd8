/*
 * Opens a door when the teacher's collider enters the trigger and closes it when she leaves, by
 * tweening one or two pivots over a second. Sliding and hinged doors test the flag on doorObj
 * before they move and write it afterwards, so a door that already stands open is not opened a
 * second time. A fridge bypasses that flag.
 */
#include "teacher/hooks/EnemyDoorInteraction.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(EnemyDoorInteraction)

namespace {
constexpr float kDoorTweenSeconds = 1.0f;
/// Whether a component of `leaf` can run `method` by name.
bool LeafAnswers(const GameObject& leaf, std::string_view method) {
    // Searches the leaf's components by method name, so that the message is sent only where
    // something can receive it.
    for (const platform::Component* c : leaf.components())
        if (c->GetType().FindMethod(method)) return true;
    return false;
}
// In a game type other than single, the teacher moves doors only while local multiplayer is on.
bool TeacherDoorsMove() {
    return CentralVariables::GAME_TYPE == CentralVariables::gType::single || CentralVariables::isLocalMultiplayer;
}
}  // namespace

bool EnemyDoorInteraction::IsOpen() const { return doorObj && doorObj->isOpen; }

void EnemyDoorInteraction::SetOpen(bool open) {
    if (doorObj) doorObj->isOpen = open;
}

void EnemyDoorInteraction::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ENEMY) && TeacherDoorsMove()) OpenDoor();
}

void EnemyDoorInteraction::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::ENEMY) && TeacherDoorsMove()) CloseDoor();
}

void EnemyDoorInteraction::OpenDoor() {
    using platform::Tween;
    // Returns before the open flag is read or written, so each entry starts the swing to -90
    // degrees about local z.
    if (isFridge) {
        if (doorPivot) Tween::LocalRotateTo(doorPivot->transform(), {0, 0, -90}, kDoorTweenSeconds);
        return;
    }
    if (IsOpen()) return;
    // The panels part along local x: from the 0 that CloseDoor restores, one goes to -1.3 and the
    // other to 1.3.
    if (isSlider) {
        if (doorPivot2) Tween::LocalMoveTo(doorPivot2->transform(), {-1.3f, 0, 0}, kDoorTweenSeconds);
        if (doorPivot) Tween::LocalMoveTo(doorPivot->transform(), {1.3f, 0, 0}, kDoorTweenSeconds);
    } else {
        if (doorPivot) Tween::LocalRotateTo(doorPivot->transform(), {0, 90, 0}, kDoorTweenSeconds);
        if (doorPivot2) Tween::LocalRotateTo(doorPivot2->transform(), {0, -90, 0}, kDoorTweenSeconds);
    }
    // Set as the tweens start, not as they end, so a CloseDoor within that second passes its own
    // check and turns the door back.
    SetOpen(true);
}

void EnemyDoorInteraction::CloseDoor() {
    using platform::Tween;
    if (isFridge) {
        if (doorPivot) Tween::LocalRotateTo(doorPivot->transform(), {0, 0, 0}, kDoorTweenSeconds);
        return;
    }
    if (!IsOpen()) return;
    if (isSlider) {
        if (doorPivot2) Tween::LocalMoveTo(doorPivot2->transform(), {0, 0, 0}, kDoorTweenSeconds);
        if (doorPivot) Tween::LocalMoveTo(doorPivot->transform(), {0, 0, 0}, kDoorTweenSeconds);
    } else {
        // Only this pivot reports the end of its turn. The callback keeps its own copy of the Ref
        // because it runs after CloseDoor has returned.
        if (doorPivot)
            Tween::LocalRotateTo(doorPivot->transform(), {0, 0, 0}, kDoorTweenSeconds)
                .OnComplete([leaf = doorPivot] {
                    // The leaf's CallbackDoor gives its collider back; a leaf without one keeps it as it is.
                    if (leaf && LeafAnswers(*leaf, "enableDoorCollider")) leaf->SendMessage("enableDoorCollider");
                });
        if (doorPivot2) Tween::LocalRotateTo(doorPivot2->transform(), {0, 0, 0}, kDoorTweenSeconds);
    }
    SetOpen(false);
}
