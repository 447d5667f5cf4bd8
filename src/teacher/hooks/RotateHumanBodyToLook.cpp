/*
 * Caches one animator bone on enabling and overrides its rotation in LateUpdate; without a bone or
 * a target the pose is left alone.
 */
#include "teacher/hooks/RotateHumanBodyToLook.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(RotateHumanBodyToLook)

void RotateHumanBodyToLook::OnEnable() {
    anim = GetComponent<platform::Animator>();
    part = anim ? anim->GetBoneTransform(bodyPartToRotate) : nullptr;
}

void RotateHumanBodyToLook::LateUpdate() {
    if (!part || !target) return;
    const Vector3 toTarget = target->position() - part->position();
    // A zero vector gives no direction to look in, so the bone then takes only the offset.
    if (platform::SqrMagnitude(toTarget) > 0) part->SetRotation(Quat::LookRotation(toTarget));
    // Multiplied on the right, the offset turns the bone about its own axes.
    part->SetRotation(part->rotation() * Quat::Euler(offset));
}
