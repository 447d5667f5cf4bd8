#pragma once

#include "platform/ComponentBase.h"
#include "player/props/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A clock whose pendulum one use sets swinging and the next holds where it is.
class PendulumMovement : public EnvironmentInteractable {
    PL_COMPONENT(PendulumMovement, EnvironmentInteractable)
    PL_FIELDS(Pendulum, pendulumMoveValue, pendulumStartValue, isClockStarted, isPendulumMoving, PendulumSound, Sound)

    /// The swinging part.
    Ref<GameObject> Pendulum;
    /// The far end of the swing, as local Euler angles.
    Vector3 pendulumMoveValue{0.0f};
    /// The pendulum's local position at start; not read.
    Vector3 pendulumStartValue{0.0f};
    /// The pendulum swings.
    bool isClockStarted = false;
    /// Not read.
    bool isPendulumMoving = false;
    /// Not read.
    AudioClip PendulumSound;
    /// Plays on each use.
    Ref<AudioSource> Sound;

    /// Records the pendulum's start position.
    void Start() override;
    /// The base interaction, then the swing started or held.
    void OnInteraction() override;
};

}  // namespace Pranklore_5
