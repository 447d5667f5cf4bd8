#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// The door mat that slides aside; a key may lie under it.
class DoorMatInteraction : public EnvironmentInteractable {
    PL_COMPONENT(DoorMatInteraction, EnvironmentInteractable)
    PL_FIELDS(CarMovementSound, MattMovementValue, PreviousPositionOfMatt, isMattMoved, Sound)
    PL_METHODS(MoveMatt, BackToOrignalPosition)

    /// Not read.
    AudioClip CarMovementSound;
    /// The mat's local position when pushed aside.
    Vector3 MattMovementValue{};
    /// The mat's local resting position.
    Vector3 PreviousPositionOfMatt{};
    bool isMattMoved = false;
    /// Played on every use; optional.
    Ref<AudioSource> Sound;

    void OnInteraction() override;
    /// 1.5 s slides aside and back.
    void MoveMatt();
    void BackToOrignalPosition();
};

}  // namespace Pranklore_5
