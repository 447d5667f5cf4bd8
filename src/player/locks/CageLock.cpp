/*
 * Takes no account of which item or point was used: each call opens the shackle, unparents the
 * padlock and starts the coroutine that finishes it through the shared helpers.
 */
#include "player/locks/CageLock.h"

#include "platform/core/Register.h"
#include "player/locks/LockPlacerSupport.h"

namespace Pranklore_5 {
PL_REGISTER(CageLock)

void CageLock::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool /*UseOnInteraction*/) {
    lock_placers::PlayLockOpen();
    lock_placers::AddBody(gameObject());
    lock_placers::OpenShackle(transform(), 0, LockOpenAngle);
    transform().SetParent(nullptr, true);
    StartCoroutine(DisableLock());
}

Routine CageLock::DisableLock() { return lock_placers::CompleteTutorialAndSwitchOff(gameObject()); }

}  // namespace Pranklore_5
