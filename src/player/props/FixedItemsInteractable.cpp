/*
 * Flips one object's active state and plays a sound at each use.
 */
#include "player/props/FixedItemsInteractable.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(FixedItemsInteractable)

void FixedItemsInteractable::OnInteraction() {
    InteractableItem::OnInteraction();
    platform::Log::Error("Start Clock");
    // A prop that is not iterative loses its collider here.
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    // The flag still holds the old state, so its negation is the new one.
    if (EnabledObject) EnabledObject->SetActive(!isTapEnabled);
    isTapEnabled = !isTapEnabled;
}

}  // namespace Pranklore_5
