/*
 * Remembers the last object with the matching tag to enter, and opens its `OpenDoor` on request.
 * The entry has to come first.
 */
#include "player/legacydoors/OpenDoorBasement.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/legacydoors/OpenDoor.h"

PL_REGISTER(OpenDoorBasement)

void OpenDoorBasement::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::KEY_UNLOCK_BASEMENT)) return;
    platform::Log::Debug("Getting true");
    doorObject = &other.gameObject();
}

void OpenDoorBasement::OpenDoor() {
    // The leading `::` picks the class; inside this class the plain name means the method.
    auto* door = doorObject ? doorObject->GetComponent<::OpenDoor>() : nullptr;
    if (!door) {
        platform::Log::Error("OpenDoorBasement on " + name() + ": no door has entered its volume yet");
        return;
    }
    if (door->doorValue != 0) return;
    door->DoorTrigger();
    // `DoorTrigger` leaves `doorValue` alone, so it is set here.
    door->doorValue = 1;
    key = false;
}
