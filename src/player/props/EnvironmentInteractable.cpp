#include "player/props/EnvironmentInteractable.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(EnvironmentInteractable)
PL_REGISTER(FixedItemsInteractable)

void EnvironmentInteractable::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    auto* copy = other.gameObject().GetComponent<EnvironmentInteractable>();
    // Two scene props that touch (a dropped one landing on another) stay as they are.
    if (!copy || copy == this || !copy->isLevelObject) return;
    _TakeValuesFrom(*copy);
    copy->gameObject().SetActive(false);
}

void FixedItemsInteractable::OnInteraction() {
    InteractableItem::OnInteraction();
    platform::Log::Error("Start Clock");
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    if (EnabledObject) EnabledObject->SetActive(!isTapEnabled);
    isTapEnabled = !isTapEnabled;
}

}  // namespace Pranklore_5
