#pragma once

#include "platform/ComponentBase.h"

class PlayerController;
namespace platform {
class Joystick;
}

/// Creates the chosen pupil, "Player/Player" followed by the stored character index, and wires
/// it into the level hub and the HUD.
class CharacterSelector : public Behaviour {
    PL_COMPONENT(CharacterSelector, Behaviour)
    PL_FIELDS(movementJoystick, currentPlayerController)

    /// The scene's on-screen joystick.
    Ref<platform::Joystick> movementJoystick;
    /// The created player.
    Ref<PlayerController> currentPlayerController;

    /// Creates the player each time the selector is enabled.
    void OnEnable() override;
};
