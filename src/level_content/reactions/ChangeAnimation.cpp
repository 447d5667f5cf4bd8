/*
 * Schedules an empty method 4 s after the teacher enters, so the trigger has no visible effect.
 */
#include "level_content/reactions/ChangeAnimation.h"

#include "level_content/reactions/ReactionSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(ChangeAnimation)

void ChangeAnimation::OnTriggerEnter(platform::Collider& other) {
    if (reaction_support::IsTeacher(other)) Invoke("AnimationChange", 4);
}
