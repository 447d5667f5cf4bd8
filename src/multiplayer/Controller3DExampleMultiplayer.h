#pragma once

#include "platform/ComponentBase.h"

class AnimController;
namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

/// The match's movement controller: moves the avatar's character controller relative to the
/// camera, turns the avatar toward its way and asks the animation driver for walk, run or idle.
class Controller3DExampleMultiplayer : public Behaviour {
    PL_COMPONENT(Controller3DExampleMultiplayer, Behaviour)
    PL_FIELDS(mAnimController, ROTATE_SPEED, movementSpeed, mainCamera, target, vel, isActive, isSprint,
              cameraAnimator, movement)
    PL_METHODS(OnTrapCollide, DefaultControls, EnableSprint, DisableSprint)

    /// The avatar's animation driver; the one on this object when not authored.
    Ref<AnimController> mAnimController;
    /// The turning rate factor.
    float ROTATE_SPEED = 2;
    /// Units per second [Limit: >= 0].
    float movementSpeed = 5;
    /// The camera object; the movement is taken relative to its transform.
    Ref<GameObject> mainCamera;
    /// The head target ("TargetForHead"), handed over by the avatar's adapter.
    Ref<Transform> target;
    /// The last step's movement.
    Vector3 vel{0.0f};
    /// While false, input is ignored.
    bool isActive = true;
    bool isSprint = false;
    /// The camera's animator; its boolean "Sprint" drives the sprint camera motion.
    Ref<platform::Animator> cameraAnimator;
    /// The input of the last step.
    Vector3 movement{0.0f};

    /// One movement step from the stick's axes.
    void Movement(float horizontalAxis, float verticalAxis);
    /// A trap slows the avatar to 1 unit per second.
    void OnTrapCollide();
    /// The speed after a stun: the avatar's own, as authored.
    void DefaultControls();
    void EnableSprint();
    void DisableSprint();
    /// One movement step with (x, 0, y) of `inputMovement`.
    void MoveWithEvent(Vector3 inputMovement);
    /// The camera whose heading the movement follows.
    void SetCamera(GameObject* cameraObject);

    void Awake() override;
    void Start() override;

private:
    void RequestAnimation(int state);
    void CommonMovementMethod();
    void Face(Vector3 direction);
    Routine TurnToward(Vector3 direction);

    Ref<platform::CharacterController> characterController_;
    RoutineHandle turn_;
    /// `movementSpeed` as the avatar was authored.
    float authoredSpeed_ = 5;
};
