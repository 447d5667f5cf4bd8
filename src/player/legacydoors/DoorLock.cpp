/*
 * Sets `isClosedDoor` on the `DoorManual` of the entering collider's own object; colliders without
 * one are ignored.
 */
#include "player/legacydoors/DoorLock.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(DoorLock)

void DoorLock::OnTriggerEnter(platform::Collider& other) {
    if (auto* door = other.gameObject().GetComponent<DoorManual>()) door->isClosedDoor = true;
}
