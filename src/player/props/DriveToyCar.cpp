/*
 * Moves the car between its start position and an authored one, the other way at each use.
 */
#include "player/props/DriveToyCar.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"
#include "player/props/AnimatedPropSupport.h"

namespace Pranklore_5 {

PL_REGISTER(DriveToyCar)

using platform::Tween;

void DriveToyCar::Start() {
    EnvironmentInteractable::Start();
    PreviousPositionOfCar = transform().localPosition();
}

void DriveToyCar::OnInteraction() {
    InteractableItem::OnInteraction();
    animated_props::EnableCollider(*this, isIterative);
    animated_props::PlayIfSet(Sound);
    Tween::LocalMoveTo(transform(), isCarMoved ? PreviousPositionOfCar : CarMovementValue, 1.5f);
    // Flips at once, not when the drive ends, so a use midway already sends the car the other way.
    isCarMoved = !isCarMoved;
}

}  // namespace Pranklore_5
