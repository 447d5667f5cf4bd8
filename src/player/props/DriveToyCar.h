#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A toy car that one use drives out and the next drives back.
class DriveToyCar : public EnvironmentInteractable {
    PL_COMPONENT(DriveToyCar, EnvironmentInteractable)
    PL_FIELDS(CarMovementValue, PreviousPositionOfCar, isCarMoved, CarMovementSound, Sound)

    /// Where the car drives, in its parent's space.
    Vector3 CarMovementValue{0.0f};
    /// The local position at start.
    Vector3 PreviousPositionOfCar{0.0f};
    /// The car stands out.
    bool isCarMoved = false;
    /// Not read.
    AudioClip CarMovementSound;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// Records the start position.
    void Start() override;
    /// The base interaction, then the drive out or back.
    void OnInteraction() override;
};

}  // namespace Pranklore_5
