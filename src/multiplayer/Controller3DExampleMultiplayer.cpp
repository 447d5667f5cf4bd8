/*
 * Turns a stick reading into one step of the avatar. Movement picks the input vector and the
 * animation, then CommonMovementMethod bends that vector to the camera's heading, starts the turn
 * and moves the character controller. The speed and `isSprint` persist between steps and are
 * changed from outside. Without a camera the steps follow the world axes.
 */
#include "multiplayer/Controller3DExampleMultiplayer.h"

#include "multiplayer/AnimController.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/physics/CharacterController.h"

PL_REGISTER(Controller3DExampleMultiplayer)

namespace {
// The clamp matters on a long frame: at a turning rate of 2, a frame of 0.6 s gives 1.2, which
// would swing past the goal.
Quaternion Controller3DExampleMultiplayerSlerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}
}  // namespace

void Controller3DExampleMultiplayer::Awake() { authoredSpeed_ = movementSpeed; }

void Controller3DExampleMultiplayer::Start() {
    if (!mAnimController) mAnimController = GetComponent<AnimController>();
    characterController_ = GetComponent<platform::CharacterController>();
}

void Controller3DExampleMultiplayer::SetCamera(GameObject* cameraObject) {
    mainCamera = cameraObject;
    cameraAnimator = cameraObject ? cameraObject->GetComponent<platform::Animator>() : nullptr;
}

void Controller3DExampleMultiplayer::RequestAnimation(int state) {
    if (mAnimController) mAnimController->setAnim(static_cast<AnimController::AnimState>(state));
}

void Controller3DExampleMultiplayer::Movement(float horizontalAxis, float verticalAxis) {
    using State = AnimController::AnimState;
    if (!isActive) {
        // A zero step instead of a plain return, so that the fall goes on and a running turn is
        // stopped.
        movement = Vector3{0.0f};
        CommonMovementMethod();
        return;
    }
    // A sprint ignores the stick and runs straight ahead, even with the stick at rest.
    movement = isSprint ? Vector3{0, 0, 1} : Vector3{horizontalAxis, 0, verticalAxis};
    if (movement.x == 0 && movement.z == 0) {
        RequestAnimation(static_cast<int>(State::IDLE));
        if (cameraAnimator) cameraAnimator->SetEnabled(false);
    } else if (movement.x > 0 || movement.z > 0) {
        RequestAnimation(static_cast<int>(isSprint ? State::RUN : State::WALK));
        if (cameraAnimator) cameraAnimator->SetEnabled(true);
    } else if (isSprint) {
        // Backward or to the left: only a sprint asks for a state; a walk keeps the last one.
        RequestAnimation(static_cast<int>(State::RUN));
    }
    CommonMovementMethod();
}

void Controller3DExampleMultiplayer::MoveWithEvent(Vector3 inputMovement) {
    Movement(inputMovement.x, inputMovement.y);
}

void Controller3DExampleMultiplayer::CommonMovementMethod() {
    Vector3 direction = mainCamera ? mainCamera->transform().rotation() * movement : movement;
    // Drops the camera's pitch before normalising, so looking down does not slow the walk. Any
    // tilt of the stick gives full speed: 5 units per second as the default, 15 in a sprint.
    direction.y = 0;
    direction = platform::Normalized(direction);
    Face(direction);
    const float dt = Time::deltaTime();
    vel = direction * movementSpeed * dt * (isSprint ? 3.0f : 1.0f);
    // A constant fall, with no build-up.
    vel.y = -9.8f * dt;
    if (characterController_ && characterController_->isActiveAndEnabled()) characterController_->Move(vel);
}

void Controller3DExampleMultiplayer::Face(Vector3 direction) {
    StopCoroutine(turn_);
    turn_ = {};
    if (platform::SqrMagnitude(direction) == 0) return;
    turn_ = StartCoroutine(TurnToward(direction));
}

Routine Controller3DExampleMultiplayer::TurnToward(Vector3 direction) {
    const Quaternion goal = Quat::LookRotation(direction);
    // For unit vectors the squared gap is 2 - 2cos(angle), so 0.2 ends the turn within about 26
    // degrees of the goal.
    while (platform::SqrMagnitude(direction - transform().forward()) > 0.2f) {
        transform().SetRotation(
            Controller3DExampleMultiplayerSlerp(transform().rotation(), goal, Time::deltaTime() * ROTATE_SPEED));
        co_await NextFrame{};
    }
}

// A sprint would still triple this to 3, so ControlsAdapter::PlayerStuckInTrap ends the sprint
// too.
void Controller3DExampleMultiplayer::OnTrapCollide() { movementSpeed = 1; }

// The avatar's own speed, not a fixed 2: a stun that ended slower than the avatar was made would
// leave the thief slowed for the rest of the scene, rematches included.
void Controller3DExampleMultiplayer::DefaultControls() { movementSpeed = authoredSpeed_; }

void Controller3DExampleMultiplayer::EnableSprint() { isSprint = true; }

void Controller3DExampleMultiplayer::DisableSprint() { isSprint = false; }
