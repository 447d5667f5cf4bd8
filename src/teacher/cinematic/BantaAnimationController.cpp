/*
 * Passes a state number and a playback speed to the animator, and does nothing when no animator is
 * set.
 */
#include "teacher/cinematic/BantaAnimationController.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(BantaAnimationController)

void BantaAnimationController::ChangeAnimationState(int newState, float animationSpeed) {
    if (!animator) return;
    animator->speed = animationSpeed;
    animator->SetInteger("BantaState", newState);
}
