#pragma once

#include "platform/ComponentBase.h"
#include "player/pupil/PlayerState.h"

class CameraFollowExample;
class CameraShake;
class Controller3DExample;
class InteractionWithView;
class ItemsHolder;
class PlayerEnergyHandler;
class PlayerModelController;
namespace Pranklore_5 {
class PlayerSoundsHaandler;
}

/// The facade of the single-player pupil: the one component through which the rest of the game
/// reaches the player's movement, look, crosshair scanner, hands, body model, energy and sounds.
/// It holds the player state, runs the hazards that fell the player and fail the level, and
/// stops and resumes movement and look (the last call wins; calls are not counted).
class PlayerController : public Behaviour {
    PL_COMPONENT(PlayerController, Behaviour)
    PL_FIELDS(joyStick, cameraPivot, controller3DExample, cameraFollowExample, _interactionWithView, itemsHolder,
              playerModelController, playerEnergyHandler, playerSoundsHandler, currentPlayerShakeEffect,
              playerPointForRaycasrFromEnemy, _playerState, playerStartMovementSpeed, playerStartRotationSpeed)
    PL_METHODS(StopPlayerMovement, ResumePlayerMovement, StopPlayerRotation, ResumePlayerRotation,
               StopPlayerMovementRotation, ResumePlayerMovementRotation, ToggleCrouchMode, DelayedFail,
               LizardBittenState)

    /// The on-screen joystick's object.
    Ref<GameObject> joyStick;
    /// The camera pivot that the look turns.
    Ref<GameObject> cameraPivot;
    /// The movement controller.
    Ref<Controller3DExample> controller3DExample;
    /// The look on the player's camera.
    Ref<CameraFollowExample> cameraFollowExample;
    /// The crosshair scanner on this object, found at start: the match's variant unless in single play.
    Ref<InteractionWithView> _interactionWithView;
    /// The hands on this object, found at start.
    Ref<ItemsHolder> itemsHolder;
    /// Found at start among the children.
    Ref<PlayerModelController> playerModelController;
    /// Found at start among the children.
    Ref<PlayerEnergyHandler> playerEnergyHandler;
    /// Found at start on this object.
    Ref<Pranklore_5::PlayerSoundsHaandler> playerSoundsHandler;
    /// The camera's shake, handed to the level hub.
    Ref<CameraShake> currentPlayerShakeEffect;
    /// The point the teacher's sight rays aim at.
    Ref<Transform> playerPointForRaycasrFromEnemy;
    /// The current state.
    PlayerState _playerState = PlayerState::NORMAL;
    /// The movement speed resumed to; the movement controller's speed at start.
    float playerStartMovementSpeed = 4;
    /// The look rate resumed to; the look component's rate at start.
    float playerStartRotationSpeed = 250;

    /// The crosshair scanner.
    InteractionWithView* interactionWithView() const;
    /// The current state.
    PlayerState playerState() const { return _playerState; }

    /// Stops the movement and zeroes its speed.
    void StopPlayerMovement();
    /// Allows input again; the speed floor lifts the speed at the next movement step.
    void ResumePlayerMovement();
    /// Stops the look.
    void StopPlayerRotation();
    /// Resumes the look at its start rate and allows input.
    void ResumePlayerRotation();
    /// Stops both and disallows input.
    void StopPlayerMovementRotation();
    /// Resumes both.
    void ResumePlayerMovementRotation();
    /// Crouches or stands up; the arms are hidden while crouched.
    void ToggleCrouchMode();
    /// Sets the state and runs its hazard: the body falls 0.7 s later and the level fails 2.5 s later.
    void ChangePlayerState(PlayerState state);
    /// Has no effect.
    void DelayedFail() {}
    /// The lizard bite's effects, which the bee stings also end in.
    void LizardBittenState();

    /// Copies the start speeds and finds the player's parts.
    void Start() override;
    /// The forward-walk tutorial's triggers.
    void OnTriggerEnter(platform::Collider& other) override;

private:
    /// The scanner of the game type: the match's variant unless in single play.
    InteractionWithView* TakeScanner();
    CameraFollowExample* HubLook() const;
    void Hazard();
};
