#pragma once

#include "platform/ComponentBase.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/CharacterProperties.h"

class PlayerController;
enum class SoundType : int;
namespace platform {
class Animator;
class CapsuleCollider;
class CharacterController;
class Joystick;
struct Collision;
}  // namespace platform

/// Moves the pupil in single play: reads the joystick each frame, moves the character
/// controller along the camera's heading, eases between the normal, crouched and low-energy
/// sets, ramps the speed while the teacher chases, pulls down at a constant rate, jumps,
/// checks landings from a height and armed bear traps, and tilts the body over when felled.
class Controller3DExample : public Behaviour {
    PL_COMPONENT(Controller3DExample, Behaviour)
    PL_FIELDS(normalCharacterProperties, crouchedCharacterProperties, lowEnergyModeProperties, properties,
              playerController, isSprinting, isCompleted, lerpSpeed, ROTATE_SPEED, movementSpeed, originalSpeed,
              sprintSpeed, speedLerpValue, movementSpeedMultiple, fallSpeed, jumpForce, verticalVelocity, gravityJump,
              jumpHeightForDepletion, jumpPoint, canJump, canSprint, canCrouch, isCrouch, isJumping, isFalling,
              isActive, isSprint, isAutonomousRun, isRotateTutorial, MovementJoystick, mainCamera, cameraController)
    PL_METHODS(ToggleCrouchMode, ToggleLowEnergyMode, Toggle_Player_Sprint, SprintStart, SprintEnd, FallOnRightSide,
               PlayerHurtEnergy, FootStepsSound, Toggle_PlayerAudioSource, CheckLandingOn, CheckForFalling)

    /// The three movement sets, authored on the template.
    CharacterProperties normalCharacterProperties, crouchedCharacterProperties, lowEnergyModeProperties;
    /// The active set.
    CharacterProperties properties;
    /// The facade on the same object, found at start.
    Ref<PlayerController> playerController;
    /// The chase sprint: the speed ramps up while set.
    bool isSprinting = false;
    /// The eased transition to the active set has converged.
    bool isCompleted = false;
    /// Easing rate of the set transition, per second.
    float lerpSpeed = 15;
    /// Current turning rate of the body.
    float ROTATE_SPEED = 2;
    /// Current speed, units per second before the multiplier.
    float movementSpeed = 5;
    /// Floor of the speed in the normal set; a copy of `movementSpeed` at start.
    float originalSpeed = 5;
    /// Ceiling of the speed.
    float sprintSpeed = 5;
    /// The ramp of the speed, units per second per second.
    float speedLerpValue = 1;
    /// Factor of every horizontal move.
    float movementSpeedMultiple = 1.3f;
    /// Tilt rate of the fall, degrees per second.
    float fallSpeed = 40;
    /// Initial upward speed of a jump.
    float jumpForce = 15;
    /// Current upward speed of the jump.
    float verticalVelocity = 0;
    /// Decay of the upward speed, per second.
    float gravityJump = 14;
    /// A landing from this height difference or more hurts.
    float jumpHeightForDepletion = 0;
    /// Where the last jump or fall began.
    Vector3 jumpPoint{0.0f};
    /// Abilities that crouching and low energy take away.
    bool canJump = true, canSprint = true, canCrouch = true;
    /// Crouched.
    bool isCrouch = false;
    /// In the air after a jump, or after walking off an edge.
    bool isJumping = false, isFalling = false;
    /// Movement enabled; while false nothing moves, not even the downward pull.
    bool isActive = true;
    /// The run button is held.
    bool isSprint = false;
    /// A scripted forward run.
    bool isAutonomousRun = false;
    /// While set, an input leaves the body animation speed unchanged.
    bool isRotateTutorial = false;
    /// The on-screen joystick, assigned when the player is created.
    Ref<platform::Joystick> MovementJoystick;
    /// The player's camera; the main camera's object when not authored.
    Ref<GameObject> mainCamera;
    /// The camera's animator with the boolean "Sprint".
    Ref<platform::Animator> cameraController;

    /// Crouches or stands up.
    void ToggleCrouchMode();
    /// Switches between the low-energy and the normal set.
    void ToggleLowEnergyMode(bool low);
    /// Starts or ends the chase sprint.
    void Toggle_Player_Sprint(bool b);
    /// The run button is pressed.
    void SprintStart();
    /// The run button is released.
    void SprintEnd();
    /// Starts the fall tilt to the right.
    void FallOnRightSide();
    /// Pitches the player over at `fallSpeed` until the tilt reaches |val| degrees.
    Routine FallOnSide(float val);
    /// Consumes energy, plays the hurt sound and shows the hurt effect.
    void PlayerHurtEnergy(float damage);
    /// The walk's footstep.
    void FootStepsSound();
    /// Enables or disables the player's audio source.
    void Toggle_PlayerAudioSource(bool b);
    /// One movement step with (input.x, 0, input.y) in place of the joystick.
    void MoveWithEvent(Vector3 input);
    /// A landing after a jump or a fall, checked a moment after the contact.
    void CheckLandingOn();
    /// Leaving the ground without a jump.
    void CheckForFalling();

    /// Copies the speed floor, finds its references and activates the normal set.
    void Start() override;
    /// The movement step with the joystick.
    void Update() override;
    /// A contact: a landing to check, or a bear trap.
    void OnCollisionEnter(const platform::Collision& collision) override;
    /// Leaving a contact: perhaps falling.
    void OnCollisionExit(const platform::Collision& collision) override;
    /// A bear trap's trigger volume.
    void OnTriggerEnter(platform::Collider& other) override;

private:
    enum class Set { Normal, Crouched, LowEnergy };
    void Activate(Set set);
    void EaseToSet();
    void MovementStep(float h, float v);
    void Face(Vector3 direction);
    Routine TurnBody(Vector3 direction);
    void JumpAndLift();
    void TouchTrap(GameObject& object);
    void PlaySound(SoundType type);
    bool Grounded() const;

    Set set_ = Set::Normal;
    Ref<platform::CharacterController> characterController_;
    Ref<platform::CapsuleCollider> capsule_;
    Ref<Transform> camera_;
    Ref<AudioSource> audioSource_;
    Ref<Transform> body_;
    RoutineHandle turn_;
};
