#pragma once

#include "platform/ComponentBase.h"
#include "player/pupil/PlayerAnimatorRecords.h"

class PlayerController;

/// The first-person body: it follows the camera's yaw and pitch, poses the shoulders while
/// holding and drives the body animator.
class PlayerModelController : public Behaviour {
    PL_COMPONENT(PlayerModelController, Behaviour)
    PL_FIELDS(TorsoBone, LeftShoulderBone, RightShoulderBone, followObject, angleForShoulder, offsetForArms,
              animatorController, isHolding, isLeftHandHolding, playerController, armoffset, _armoffset)
    PL_METHODS(SingleHandHolding, DoubleHandHolding, Throw_SingleHanded, Throw_DoubleHanded, Toggle_OnGrounded,
               SetCrouch, SetJump, SetAnimatorSpeed, FootStepsSound, ResetOffsets)

    /// The bones the pose turns.
    Ref<GameObject> TorsoBone, LeftShoulderBone, RightShoulderBone;
    /// The camera whose rotation the body follows, found at start by the tag "PlayerCam".
    Ref<GameObject> followObject;
    /// Shoulder swing in degrees while holding.
    float angleForShoulder = 30;
    /// Pitch taken off the left (x) and right (y) shoulder while holding.
    Vector2 offsetForArms{0.4f, 0.4f};
    /// The animator and its parameter table.
    PlayerAnimatorController animatorController;
    /// One hand holds an item.
    bool isHolding = true;
    /// The second hand holds too.
    bool isLeftHandHolding = true;
    /// Found at start among the parents.
    Ref<PlayerController> playerController;
    /// Rest pitch of the left and right shoulder, captured while both are 0.
    float armoffset = 0, _armoffset = 0;

    /// One hand holds (true) or lets go.
    void SingleHandHolding(bool b);
    /// Both hands hold (true) or let go.
    void DoubleHandHolding(bool b);
    /// The one-handed throw.
    void Throw_SingleHanded();
    /// The two-handed throw.
    void Throw_DoubleHanded();
    /// The grounded flag.
    void Toggle_OnGrounded(bool b);
    /// The crouch flag.
    void SetCrouch(bool b);
    /// The grounded flag of the jump animation.
    void SetJump(bool b);
    /// 0 standing, 0.5 walking, 1 running.
    void SetAnimatorSpeed(float speed);
    /// The walk animation's footstep event.
    void FootStepsSound();
    /// The rest offsets are captured again.
    void ResetOffsets();

    /// Finds the facade, the camera to follow and the animator.
    void Start() override;
    /// Takes the held item's pose.
    void OnEnable() override;
    /// The pose, after animation.
    void LateUpdate() override;
};
