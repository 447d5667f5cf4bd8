/*
 * Fires one animator trigger per call and does nothing while no animator is set; the animator
 * decides what follows.
 */
#include "menus/story/AnimationController.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(AnimationController)

void AnimationController::PlayNextIteration() {
    if (animator) animator->SetTrigger("Next");
}

void AnimationController::PlayPreviousIteration() {
    if (animator) animator->SetTrigger("Previous");
}
