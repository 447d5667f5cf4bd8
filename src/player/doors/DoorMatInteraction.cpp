/*
 * Slides a mat between two local positions, out on one use and back on the next, with isMattMoved
 * choosing the direction.
 */
#include "player/doors/DoorMatInteraction.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace Pranklore_5 {

PL_REGISTER(DoorMatInteraction)

void DoorMatInteraction::OnInteraction() {
    EnvironmentInteractable::OnInteraction();
    // With isIterative false the first use switches the collider off; otherwise it stays on for
    // the way back.
    if (objectCollider) objectCollider->SetEnabled(isIterative);
    if (Sound) Sound->Play();
    if (isMattMoved) BackToOrignalPosition();
    else MoveMatt();
    isMattMoved = !isMattMoved;
}

void DoorMatInteraction::MoveMatt() { platform::Tween::LocalMoveTo(transform(), MattMovementValue, 1.5f); }

void DoorMatInteraction::BackToOrignalPosition() {
    platform::Tween::LocalMoveTo(transform(), PreviousPositionOfMatt, 1.5f);
}

}  // namespace Pranklore_5
