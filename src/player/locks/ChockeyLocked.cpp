/*
 * Opens a closet's padlock: ApplyItem turns the shackle and clears the flag on the closet above,
 * then leaves DisableLock to put the padlock away.
 */
#include "player/locks/ChockeyLocked.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Rigidbody.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/locks/LockPlacerSupport.h"

namespace Pranklore_5 {
PL_REGISTER(ChockeyLocked)

void ChockeyLocked::ApplyItem(ItemCollection* /*item*/, PlacementPoint* /*point*/, bool UseOnInteraction) {
    if (UseOnInteraction) OnInteraction();
    lock_placers::AddBody(gameObject());
    lock_placers::OpenShackle(transform(), 0, LockOpenAngle);
    // The closet search starts at the parent, so a padlock without one frees no closet but still
    // opens and switches off.
    Transform* parent = transform().parent();
    if (auto* closet = parent ? parent->gameObject().GetComponentInParent<ClosetDoorsOpen>() : nullptr)
        closet->ChockeyLocked = false;
    StartCoroutine(DisableLock());
}

Routine ChockeyLocked::DisableLock() {
    co_await WaitForSeconds{1};
    if (auto* body = GetComponent<platform::Rigidbody>()) platform::Destroy(body);
    gameObject().SetActive(false);
}

}  // namespace Pranklore_5
