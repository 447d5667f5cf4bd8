/*
 * Looks an object up by name at start and turns it over 2 s each time a player-tagged collider
 * enters. If the lookup fails, an error is logged and later entries do nothing.
 */
#include "player/legacydoors/LockerDoor.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

PL_REGISTER(LockerDoor)

void LockerDoor::Start() {
    lockerDoor = world().Find("LockerDoor");
    if (!lockerDoor) platform::Log::Error("LockerDoor on " + name() + ": the scene has no object named \"LockerDoor\"");
}

void LockerDoor::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER) || !lockerDoor) return;
    platform::Tween::RotateTo(lockerDoor->transform(), platform::Tween::Axis::Y, -90, 2.0f).SetEase(platform::Ease::Linear);
}
