/*
 * Sets `isClosedDoor` on a DoorManual that enters the volume with the key-unlock tag.
 */
#include "player/doors/DisableDoor.h"

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/doors/DoorManual.h"

PL_REGISTER(DisableDoor)

void DisableDoor::Start() { Hud = platform::World::Current().FindWithTag(Constant::TAG::HUD); }

void DisableDoor::OnTriggerEnter(platform::Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.CompareTag(Constant::TAG::KEYUNLOCKDOOR)) return;
    // Only the flag changes here; the leaves are not moved.
    if (auto* door = entering.GetComponent<DoorManual>()) door->isClosedDoor = true;
}
