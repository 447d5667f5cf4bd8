#include "player/props/EnvironmentInteractable.h"

#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(EnvironmentInteractable)

void EnvironmentInteractable::OnTriggerEnter(platform::Collider& other) {
    if (isLevelObject) return;
    auto* copy = other.gameObject().GetComponent<EnvironmentInteractable>();
    // Whatever prop touches a scene prop hands its settings over, a template copy or another
    // scene prop alike; only a template copy itself never takes any.
    if (!copy || copy == this) return;
    _TakeValuesFrom(*copy);
    copy->gameObject().SetActive(false);
}

}  // namespace Pranklore_5
