/*
 * Blends hand positions, and optionally rotations, toward target transforms during the animator's
 * IK pass. Each pass first moves one shared weight up or down, then applies it to whichever hand
 * has a target, so both hands always blend in step.
 */
#include "player/pupil/CharacterIK.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(CharacterIK)

void CharacterIK::UpdateWeight(float dt) {
    // One step may overshoot; the next pass clamps it.
    if (isActiveIK && weight < targetWieght)
        weight += 0.6f * dt;
    else if (!isActiveIK && weight > 0)
        weight -= 0.95f * dt;
    else
        weight = std::clamp(weight, 0.0f, std::max(0.0f, targetWieght));
}

void CharacterIK::OnAnimatorIK(int layer) {
    (void)layer;
    // Runs before the animator lookup, so the weight eases even without one. A rise from 0 to 1
    // takes about 1.7 seconds at 0.6 per second, the fall about 1.05.
    UpdateWeight(Time::deltaTime());
    auto* animator = GetComponent<platform::Animator>();
    if (!animator) return;
    const auto drive = [&](const Ref<Transform>& target, platform::AvatarIKGoal goal) {
        if (!target) return;
        animator->SetIKPositionWeight(goal, weight);
        if (FollowRotation) animator->SetIKRotationWeight(goal, weight);
        animator->SetIKPosition(goal, target->position());
        if (FollowRotation) animator->SetIKRotation(goal, target->rotation());
    };
    drive(Hand_Target_R, platform::AvatarIKGoal::RightHand);
    drive(Hand_Target_L, platform::AvatarIKGoal::LeftHand);
    if (isActiveIK && Hand_Target_R && Hand_Target_L) platform::Log::Debug("doing it");
}
