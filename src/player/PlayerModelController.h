#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class PlayerController;
namespace platform {
class Animator;
}

/// How an animator parameter of the body is set.
PL_ENUM(ParameterType, INT = 0, FLOAT = 1, BOOL = 2, TRIGGER = 3)

/// The body animations the game drives; each names the animator parameter of the same name.
PL_ENUM(AnimationType, SINGLE_HAND = 0, DOUBLE_HAND = 1, FORWARD = 2, TURN = 3, JUMP = 4, CROUCH = 5, ONGROUND = 6,
        THROW_SH = 7, THROW_DH = 8, FILLENERGY = 9)

/// One entry of the body's parameter table: which parameter kind an animation type sets.
struct AnimatorParameterType {
    PL_RECORD(AnimatorParameterType, parameterType, animationType)

    /// How the parameter is set.
    ParameterType parameterType = ParameterType::INT;
    /// The animation, and so the parameter's name.
    AnimationType animationType = AnimationType::SINGLE_HAND;
};

/// The body's animator and its parameter table.
struct PlayerAnimatorController {
    PL_RECORD(PlayerAnimatorController, animationsType, animator, energyDrinkCan, items)

    /// The table, searched in order.
    std::vector<AnimatorParameterType> animationsType;
    /// The body model's animator, set at start.
    Ref<platform::Animator> animator;
    /// The energy drink and the held items the drinking swaps.
    Ref<GameObject> energyDrinkCan, items;

    /// Passes 1 or 0.
    void PlayAnimationType(AnimationType type, bool b);
    /// Sets the type's parameter as its first table entry says; a type without one as an integer.
    void PlayAnimationType(AnimationType type, float val);
    /// Keeps the animator.
    void Init(platform::Animator* newAnimator);
    /// 0 shows the energy drink and hides the items; anything else the reverse.
    void SwitchBetweenDrinkAndItems(int i);
};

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
