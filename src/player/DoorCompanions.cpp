/*
 * Small trigger and start-up components that change a door's state or the key inventory: they set
 * a door's opening angles by the side of approach, switch its component off for one level, hand
 * over a key or mark a door closed.
 */
#include "player/DoorCompanions.h"

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "player/DoorManual.h"

PL_REGISTER(OppositeSideDoorOpen)
PL_REGISTER(KnockableDoor)
PL_REGISTER(AddKeyForDoorOpen)
PL_REGISTER(DisableDoor)

void OppositeSideDoorOpen::OnTriggerEnter(platform::Collider& other) {
    const GameObject& entering = other.gameObject();
    if (!entering.CompareTag(Constant::TAG::PLAYER) && !entering.CompareTag(Constant::TAG::ENEMY)) return;
    Transform* parent = transform().parent();
    DoorManual* door = parent ? parent->gameObject().GetComponentInParent<DoorManual>() : nullptr;
    if (!door) return;
    door->doorOpeningValue = doorOpen;
    // The second leaf turns the opposite way: a doorOpen of (0, 90, 0) gives it (0, -90, 0).
    if (door->doorPivot2) door->door2OpeningValue = doorOpen * -1.0f;
}

void KnockableDoor::OnEnable() {
    auto* door = GetComponent<DoorManual>();
    if (!door) return;
    const bool knockLevel = Constant::currentEpisode == 5 && Constant::CurrLevel == 4;
    // Computed on each enable, so the door component is switched back on wherever the knock
    // condition does not hold.
    door->SetEnabled(!(knockLevel && IsDoorKnockable));
}

void AddKeyForDoorOpen::Start() {
    if (auto* hub = platform::World::Current().FindObjectOfType<GameManager>()) hub->AddKeyToInventory(keyId);
}

void DisableDoor::Start() { Hud = platform::World::Current().FindWithTag("HUD"); }

void DisableDoor::OnTriggerEnter(platform::Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.CompareTag(Constant::TAG::KEYUNLOCKDOOR)) return;
    if (auto* door = entering.GetComponent<DoorManual>()) door->isClosedDoor = true;
}
