#pragma once

#include "platform/ComponentBase.h"
#include "platform/animation/Humanoid.h"

namespace platform {
class Animator;
}

/// On the teacher's model: while enabled, one bone of her rig looks at a target after each
/// frame's animation, turned further by an offset. The bone is resolved when it is enabled.
class RotateHumanBodyToLook : public Behaviour {
    PL_COMPONENT(RotateHumanBodyToLook, Behaviour)
    PL_FIELDS(bodyPartToRotate, target, offset, anim, part)

    platform::HumanBodyBones bodyPartToRotate = platform::HumanBodyBones::Chest;
    Ref<Transform> target;
    /// Euler angles applied after the look.
    Vector3 offset{0.0f};
    Ref<platform::Animator> anim;
    /// The bone's transform, resolved when enabled.
    Ref<Transform> part;

    void OnEnable() override;
    void LateUpdate() override;
};
