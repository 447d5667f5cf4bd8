#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A rocking horse that each use sets rocking (or, authored so, holds).
class ToyHorseMovement : public EnvironmentInteractable {
    PL_COMPONENT(ToyHorseMovement, EnvironmentInteractable)
    PL_FIELDS(HorseRotationValue, HorseRotationValue2, isHorseMove, PreviousRotationOfHorse, HorseMovementSound, Sound)
    PL_METHODS(BackToOrignalRotation)

    /// The first rocking target, as local Euler angles.
    Vector3 HorseRotationValue{0.0f};
    /// The second rocking target, as local Euler angles.
    Vector3 HorseRotationValue2{0.0f};
    /// Each use holds the horse instead of rocking it; nothing sets it.
    bool isHorseMove = false;
    /// The local Euler angles at start; not read.
    Vector3 PreviousRotationOfHorse{0.0f};
    /// Not read.
    AudioClip HorseMovementSound;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// Records the start angles.
    void Start() override;
    /// The base interaction, then the rocking started or held.
    void OnInteraction() override;
    /// Rocks towards the second target; the completion of each rocking motion.
    void BackToOrignalRotation();
};

}  // namespace Pranklore_5
