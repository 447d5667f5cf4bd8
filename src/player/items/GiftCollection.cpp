/*
 * On interaction, cancels any motion still pending and starts only the camera flight, without
 * calling the collectable's own handling.
 */
#include "player/items/GiftCollection.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(GiftCollection)

void GiftCollection::Start() { ItemCollection::Start(); }

void GiftCollection::OnInteraction() {
    CancelPendingMotion();
    flight_ = StartCoroutine(FlyTowardCamera(&gameObject()));
}

}  // namespace Pranklore_5
