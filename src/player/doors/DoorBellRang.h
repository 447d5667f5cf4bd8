#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// The door bell; its button tilts when pressed and comes back a second later.
class DoorBellRang : public EnvironmentInteractable {
    PL_COMPONENT(DoorBellRang, EnvironmentInteractable)
    PL_FIELDS(BellSound, BellButton, BellRotationValue, Sound, PreviousRotationOfBell)
    PL_METHODS(BackToOrignalRotation)

    /// Not read.
    AudioClip BellSound;
    /// The button that tilts.
    Ref<GameObject> BellButton;
    /// The button's local Euler angles when pressed.
    Vector3 BellRotationValue{};
    /// Played on every use; optional.
    Ref<AudioSource> Sound;
    /// The button's local Euler angles when the component starts.
    Vector3 PreviousRotationOfBell{};

    /// Records the button's angles, then the base start-up.
    void Start() override;
    void OnInteraction() override;
    /// The button turns back in 0.5 s.
    void BackToOrignalRotation();
};

}  // namespace Pranklore_5
