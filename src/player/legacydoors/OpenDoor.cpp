/*
 * Toggles a pair of leaves on each enemy entry, with `doorValue` recording which way to turn next.
 * The swing methods neither read nor write it, so a caller has to test it before and set it after,
 * as `OnTriggerEnter` does.
 */
#include "player/legacydoors/OpenDoor.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(OpenDoor)

namespace {
/// Turns `leaf` by `degrees` about y from its current world angles over 1 s.
void TurnToggleLeaf(const Ref<GameObject>& leaf, float degrees) {
    if (!leaf) return;
    Vector3 angles = leaf->transform().eulerAngles();
    // Relative to the present angle: from y 0 the opening aims the left leaf at -90, and closing
    // from there returns it.
    angles.y += degrees;
    platform::Tween::RotateTo(leaf->transform(), angles, 1.0f);
}
}  // namespace

void OpenDoor::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::ENEMY)) return;
    if (doorValue != 0) {
        platform::Log::Debug("Closing the door");
        DoorTriggerCloseNeighbour();
        doorValue = 0;
    } else {
        platform::Log::Debug("OPening the door");
        DoorTriggerNeighbour();
        doorValue = 1;
    }
}

void OpenDoor::DoorTrigger() {
    TurnToggleLeaf(leftDoor, -90);
    TurnToggleLeaf(RightDoor, 90);
}

void OpenDoor::DoorTriggerClose() {
    TurnToggleLeaf(leftDoor, 90);
    TurnToggleLeaf(RightDoor, -90);
}

void OpenDoor::DoorTriggerNeighbour() { DoorTrigger(); }

void OpenDoor::DoorTriggerCloseNeighbour() { DoorTriggerClose(); }
