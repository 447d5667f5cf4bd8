/*
 * Opens a door's padlock: ApplyItem plays the sound, turns both shackles, unlocks the door and
 * lets the padlock fall, while the shared coroutine ends the tutorial step and hides it.
 */
#include "player/locks/DoorLocked.h"

#include "platform/core/Register.h"
#include "player/doors/DoorManual.h"
#include "player/locks/LockPlacerSupport.h"

namespace Pranklore_5 {
PL_REGISTER(DoorLocked)

void DoorLocked::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool /*UseOnInteraction*/) {
    lock_placers::PlayLockOpen();
    lock_placers::AddBody(gameObject());
    lock_placers::OpenShackle(transform(), 0, LockOpenAngle);
    lock_placers::OpenShackle(transform(), 1, LockOpenAngle);
    // The door stays shut: the next player action opens it.
    Transform* parent = transform().parent();
    if (DoorManual* door = parent ? parent->gameObject().GetComponentInParent<DoorManual>() : nullptr)
        door->isLocked = false;
    // Must follow the search above, which reaches the door through the parent that is dropped
    // here.
    transform().SetParent(nullptr, true);
    StartCoroutine(DisableLock());
}

Routine DoorLocked::DisableLock() { return lock_placers::CompleteTutorialAndSwitchOff(gameObject()); }

}  // namespace Pranklore_5
