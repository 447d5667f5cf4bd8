/*
 * Fires one animator trigger `delay` seconds after enabling. The enum value's own name is sent, so
 * renaming a value breaks its match with the animator.
 */
#include "level_content/reactions/ChangeIcedPoolAnimation.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(ChangeIcedPoolAnimation)

void ChangeIcedPoolAnimation::OnEnable() { Invoke("ChangeAnimation", delay); }

void ChangeIcedPoolAnimation::ChangeAnimation() {
    if (poolAnimator) poolAnimator->SetTrigger(platform::EnumName(triggerToSet));
}
