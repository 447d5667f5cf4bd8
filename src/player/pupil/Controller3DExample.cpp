/*
 * Turns joystick input, or a scripted direction, into one movement step per call. A step eases
 * toward the active set, works out a camera-relative direction, turns the body, ramps and clamps
 * the speed, moves the controller, and last handles the jump. Activate only selects a set;
 * EaseToSet carries the change out over later steps. Contacts run beside this: they schedule
 * delayed landing and falling checks that share isJumping, isFalling and jumpPoint with the jump
 * code. Energy, sound and animation are reached through the PlayerController and skipped when it
 * or the part is absent.
 */
#include "player/pupil/Controller3DExample.h"

#include <cmath>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "level_content/TrapPlacement.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/energy/PlayerEnergyHandler.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "player/pupil/PlayerSoundsHaandler.h"

PL_REGISTER(Controller3DExample)

namespace {
/// The normalised linear blend of two rotations, along the shorter way.
Quaternion NLerp(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negation are the same rotation. A negative dot product means the blend
    // would take the long way round, so one side is flipped first.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

// Without a hub, input counts as allowed.
bool InputAllowed() {
    GameManager* hub = GameManager::Instance.get();
    return !hub || hub->IsInputAllowed;
}
}  // namespace

void Controller3DExample::Start() {
    // Must be copied before any easing or ramping changes movementSpeed, because this is the floor
    // the normal state falls back to.
    originalSpeed = movementSpeed;
    playerController = GetComponent<PlayerController>();
    characterController_ = GetComponent<platform::CharacterController>();
    if (characterController_) characterController_->SetDetectCollisions(false);
    capsule_ = GetComponent<platform::CapsuleCollider>();
    if (!mainCamera)
        if (platform::Camera* main = platform::Camera::main()) mainCamera = &main->gameObject();
    if (mainCamera) {
        camera_ = &mainCamera->transform();
        if (!cameraController) cameraController = mainCamera->GetComponent<platform::Animator>();
    }
    audioSource_ = GetComponent<AudioSource>();
    body_ = transform().Find("Cocoon");
    Activate(Set::Normal);
}

// Blocked input becomes a zero step rather than no step, so the downward pull, set easing and jump
// lift carry on.
void Controller3DExample::Update() {
    float h = 0, v = 0;
    if (MovementJoystick && InputAllowed()) {
        h = MovementJoystick->Horizontal();
        v = MovementJoystick->Vertical();
    }
    MovementStep(h, v);
}

// Here input.y is the forward axis and input.z is ignored. The InputAllowed gate of Update is not
// applied.
void Controller3DExample::MoveWithEvent(Vector3 input) { MovementStep(input.x, input.y); }

void Controller3DExample::MovementStep(float h, float v) {
    // Comes before the isActive check, so a set change still completes while movement is disabled.
    if (!isCompleted) EaseToSet();
    if (!isActive) return;
    PlayerModelController* model = playerController ? playerController->playerModelController.get() : nullptr;
    Pranklore_5::PlayerSoundsHaandler* sounds =
        playerController ? playerController->playerSoundsHandler.get() : nullptr;

    Vector3 input{h, 0, v};
    // Either run replaces the stick entirely with straight ahead as the camera sees it. Only the
    // held run depends on canSprint; the scripted one ignores it.
    if ((isSprint && canSprint) || isAutonomousRun) input = Vec3::forward;

    if (model) {
        if (input.x == 0 && input.z == 0) model->SetAnimatorSpeed(0);
        else if ((input.z > 0 || input.x > 0) && !isRotateTutorial)
            model->SetAnimatorSpeed(isSprint || isSprinting ? 1.0f : 0.5f);
    }

    // Flattening and then normalising keeps a tilted camera from slowing the walk. It also drops
    // the stick's deflection: with a level camera facing +z, an input of (0, 0, 0.3) becomes (0,
    // 0, 1).
    Vector3 direction = camera_ ? camera_->rotation() * input : input;
    direction.y = 0;
    direction = platform::Normalized(direction);

    if (model) model->Toggle_OnGrounded(Grounded());
    Face(direction);

    const float dt = Time::deltaTime();
    const PlayerState state = playerController ? playerController->playerState() : PlayerState::NORMAL;
    if (isSprinting && platform::SqrMagnitude(direction) > 0 && state != PlayerState::CROUCH &&
        state != PlayerState::LOW_ENERGY) {
        if (sounds) sounds->Toggle_Sprint_Audio(movementSpeed > 3.2f);
        movementSpeed += speedLerpValue * dt;
    } else {
        if (sounds) sounds->Toggle_Sprint_Audio(false);
        movementSpeed -= speedLerpValue * dt;
    }
    // The floor is tested before the ceiling, so a speed below the floor is raised to it even
    // where sprintSpeed is lower.
    const float floor = state == PlayerState::LOW_ENERGY ? lowEnergyModeProperties.movementSpeed
                        : state == PlayerState::CROUCH   ? crouchedCharacterProperties.movementSpeed
                                                         : originalSpeed;
    if (movementSpeed < floor) movementSpeed = floor;
    else if (movementSpeed > sprintSpeed) movementSpeed = sprintSpeed;

    // A constant downward speed, not an acceleration: the jump's lift works against it.
    const Vector3 motion = direction * movementSpeed * movementSpeedMultiple * dt + Vec3::down * (9.8f * dt);
    // Stopped time moves nobody: even a move by nothing pushes the controller out of what it
    // overlaps, such as her, run into him in the frame the pause began.
    if (characterController_ && characterController_->isActiveAndEnabled() && dt > 0) characterController_->Move(motion);

    JumpAndLift();
    if (model) model->SetJump(Grounded());
}

void Controller3DExample::EaseToSet() {
    // At 60 frames per second the default rate covers 15 / 60 = a quarter of the remaining gap
    // each step. The clamp makes a frame longer than 1/15 second land on the target instead of
    // passing it.
    const float t = Mathf::Clamp01(lerpSpeed * Time::deltaTime());
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    if (capsule_) {
        capsule_->SetHeight(lerp(capsule_->height(), properties.colliderHeight));
        capsule_->SetRadius(lerp(capsule_->radius(), properties.colliderRadius));
    }
    movementSpeed = lerp(movementSpeed, properties.movementSpeed);
    ROTATE_SPEED = lerp(ROTATE_SPEED, properties.turningSpeed);
    // The speed alone decides when easing ends; capsule and turning rate stop wherever they are at
    // that moment.
    isCompleted = std::fabs(properties.movementSpeed - movementSpeed) < 0.01f;
    if (playerController && playerController->playerModelController) {
        Transform& model = playerController->playerModelController->transform();
        Vector3 p = model.localPosition();
        // The body height is set at once, not eased; x and z are kept.
        p.y = properties.characterModelYPOS;
        model.SetLocalPosition(p);
    }
}

void Controller3DExample::Face(Vector3 direction) {
    // The previous turn is stopped first so that only one routine rotates the body. A zero
    // direction then leaves the body facing as it was.
    StopCoroutine(turn_);
    turn_ = {};
    if (platform::SqrMagnitude(direction) == 0 || !body_) return;
    turn_ = StartCoroutine(TurnBody(direction));
}

Routine Controller3DExample::TurnBody(Vector3 direction) {
    const Quaternion goal = Quat::LookRotation(direction);
    // For unit vectors the squared distance is 2 - 2cos(angle), so 0.2 means cos = 0.9: turning
    // stops once the body is within about 26 degrees of the goal.
    while (body_ && platform::SqrMagnitude(direction - body_->forward()) > 0.2f) {
        body_->SetRotation(NLerp(body_->rotation(), goal, Mathf::Clamp01(Time::deltaTime() * ROTATE_SPEED)));
        co_await NextFrame{};
    }
}

void Controller3DExample::JumpAndLift() {
    if (!characterController_ || !characterController_->isActiveAndEnabled()) return;
    const bool pressed = HUD::IsJump || platform::Input::GetKeyDown(platform::KeyCode::Space);
    // A jump is refused while HUD::isJumped is set; this class sets it and never clears it.
    if (canJump && Grounded() && pressed && !HUD::isJumped) {
        HUD::isJumped = true;
        verticalVelocity = jumpForce;
        PlaySound(SoundType::JUMP_VOICE);
        jumpPoint = transform().position();
        isJumping = true;
        if (playerController && playerController->playerEnergyHandler)
            playerController->playerEnergyHandler->ConsumeJumpEnergy();
    }
    const float dt = Time::deltaTime();
    verticalVelocity = Mathf::Clamp(verticalVelocity - gravityJump * dt, 0.0f, 100.0f);
    // With the defaults the lift starts at 15 and loses 14 per second, against a pull of 9.8. The
    // player rises for about 0.37 seconds, roughly one unit, then sinks; below 5 the lift stops
    // altogether and the full pull takes over.
    if (verticalVelocity >= 5 && dt > 0) characterController_->Move(Vec3::up * (verticalVelocity * dt));
}

bool Controller3DExample::Grounded() const { return characterController_ && characterController_->isGrounded(); }

// --- contacts ------------------------------------------------------------------------------

void Controller3DExample::OnCollisionEnter(const platform::Collision& collision) {
    if (isJumping || isFalling) Invoke("CheckLandingOn", 0.1f);
    if (collision.gameObject) TouchTrap(*collision.gameObject);
}

void Controller3DExample::OnCollisionExit(const platform::Collision& collision) {
    (void)collision;
    // Stepping from one collider to another also ends a contact, so CheckForFalling looks again
    // after the delay and ignores a grounded player.
    Invoke("CheckForFalling", 0.2f);
}

void Controller3DExample::OnTriggerEnter(platform::Collider& other) { TouchTrap(other.gameObject()); }

// Solid contacts and trigger volumes both end here.
void Controller3DExample::TouchTrap(GameObject& object) {
    if (!object.CompareTag(Constant::TAG::TRAP)) return;
    auto* trap = object.GetComponent<Pranklore_5::TrapPlacement>();
    if (!trap || !trap->CanDamage) return;
    PlayerHurtEnergy(30);
    trap->MarkBearTrapUsed();
}

void Controller3DExample::CheckLandingOn() {
    if (!Grounded() || !(isJumping || isFalling)) return;
    // Clearing both flags before the height test makes one landing count once, even if several
    // contacts scheduled this check.
    isJumping = false;
    isFalling = false;
    // The difference counts both ways. With a threshold of 2, landing at height 2 after leaving
    // from 5 costs 10 energy; landing at 4 costs nothing.
    if (std::fabs(transform().position().y - jumpPoint.y) >= jumpHeightForDepletion) PlayerHurtEnergy(10);
}

void Controller3DExample::CheckForFalling() {
    if (Grounded()) return;
    isFalling = true;
    // A jump still in the air when this check runs gets its reference point moved here from the
    // takeoff.
    jumpPoint = transform().position();
}

// --- sets, run and hazards ---------------------------------------------------------------------

void Controller3DExample::Activate(Set set) {
    set_ = set;
    properties = set == Set::Crouched   ? crouchedCharacterProperties
                 : set == Set::LowEnergy ? lowEnergyModeProperties
                                         : normalCharacterProperties;
    isCompleted = false;
}

void Controller3DExample::ToggleCrouchMode() {
    // canCrouch only blocks going down; a crouched player can always stand up.
    if (!isCrouch && !canCrouch) return;
    isCrouch = !isCrouch;
    canJump = !isCrouch;
    canSprint = !isCrouch;
    if (playerController && playerController->playerModelController)
        playerController->playerModelController->SetCrouch(isCrouch);
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) hub->mhud->ChangeSitButtonState(isCrouch);
    Activate(isCrouch ? Set::Crouched : Set::Normal);
    if (playerController) playerController->ChangePlayerState(isCrouch ? PlayerState::CROUCH : PlayerState::NORMAL);
}

void Controller3DExample::ToggleLowEnergyMode(bool low) {
    // Repeated calls change nothing. Passing false while crouched also returns here, so the crouch
    // and its disabled abilities survive.
    if ((set_ == Set::LowEnergy) == low) return;
    canJump = !low;
    canSprint = !low;
    canCrouch = !low;
    if (playerController) playerController->ChangePlayerState(low ? PlayerState::LOW_ENERGY : PlayerState::NORMAL);
    Activate(low ? Set::LowEnergy : Set::Normal);
}

void Controller3DExample::Toggle_Player_Sprint(bool b) { isSprinting = b; }

void Controller3DExample::SprintStart() {
    if (cameraController) cameraController->SetBool("Sprint", true);
    isSprint = true;
    // The next active step clamps this to sprintSpeed, so 9 holds only under a ceiling that high.
    movementSpeed = 9;
    if (playerController && playerController->playerModelController)
        playerController->playerModelController->SetAnimatorSpeed(1);
}

void Controller3DExample::SprintEnd() {
    if (cameraController) cameraController->SetBool("Sprint", false);
    isSprint = false;
    movementSpeed = 3;
    if (playerController && playerController->playerModelController)
        playerController->playerModelController->SetAnimatorSpeed(0.5f);
}

void Controller3DExample::FallOnRightSide() { StartCoroutine(FallOnSide(-90)); }

Routine Controller3DExample::FallOnSide(float val) {
    // The sign is dropped, so -90 and 90 tilt alike. From upright, 90 degrees at the default 40
    // per second takes 2.25 seconds.
    const float limit = std::fabs(val);
    if (Constant::canLog) platform::Log::Error(std::to_string(limit));
    const Vector3 start = transform().localEulerAngles();
    // The tilt is counted here: read back from the rotation, a pitch never shows above 90.
    float x = start.x > 180 ? start.x - 360 : start.x;
    for (;;) {
        co_await EndOfFrame{};
        if (x >= limit) co_return;
        x += Time::deltaTime() * fallSpeed;
        transform().SetLocalEulerAngles(Vector3{x, start.y, start.z});
    }
}

void Controller3DExample::PlayerHurtEnergy(float damage) {
    if (playerController && playerController->playerEnergyHandler)
        playerController->playerEnergyHandler->ConsumeLongJumpEnergy(damage);
    PlaySound(SoundType::HURT);
    if (GameManager* hub = GameManager::Instance.get()) hub->HurtEffect();
}

void Controller3DExample::FootStepsSound() { PlaySound(SoundType::WALK); }

void Controller3DExample::Toggle_PlayerAudioSource(bool b) {
    if (audioSource_) audioSource_->SetEnabled(b);
}

void Controller3DExample::PlaySound(SoundType type) {
    if (playerController && playerController->playerSoundsHandler) playerController->playerSoundsHandler->PlaySound(type);
}
