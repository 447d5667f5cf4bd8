#include "player/props/EnvironmentInteractable.h"

#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(EnvironmentInteractable)

void EnvironmentInteractable::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    auto* copy = other.gameObject().GetComponent<EnvironmentInteractable>();
    // Two scene props that touch (a dropped one landing on another) stay as they are.
    if (!copy || copy == this || !copy->isLevelObject) return;
    _TakeValuesFrom(*copy);
    copy->gameObject().SetActive(false);
}

}  // namespace Pranklore_5
