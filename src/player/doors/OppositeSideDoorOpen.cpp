/*
 * Prepares the swing direction of a door when a player or enemy enters the trigger. It only stores
 * the opening angles; the door uses them when it next opens.
 */
#include "player/doors/OppositeSideDoorOpen.h"

#include "game_core/state/Constant.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(OppositeSideDoorOpen)

void OppositeSideDoorOpen::OnTriggerEnter(platform::Collider& other) {
    const GameObject& entering = other.gameObject();
    if (!entering.CompareTag(Constant::TAG::PLAYER) && !entering.CompareTag(Constant::TAG::ENEMY)) return;
    Transform* parent = transform().parent();
    DoorManual* door = parent ? parent->gameObject().GetComponentInParent<DoorManual>() : nullptr;
    if (!door) return;
    door->doorOpeningValue = doorOpen;
    // The second leaf mirrors the first: (0, 90, 0) becomes (0, -90, 0).
    if (door->doorPivot2) door->door2OpeningValue = doorOpen * -1.0f;
}
