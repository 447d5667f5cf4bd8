/*
 * Adds a sound to the base interaction and leaves the collider on afterwards only when the commode
 * is iterative.
 */
#include "player/doors/CommodeInteraction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {

PL_REGISTER(CommodeInteraction)

void CommodeInteraction::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
}

}  // namespace Pranklore_5
