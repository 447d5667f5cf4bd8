#pragma once

#include "platform/ComponentBase.h"
#include "platform/animation/Humanoid.h"

class RotateHumanBodyToLook;

/// Switched on, it turns one bone of the teacher toward its target for a while.
class MakeHumanBodyLookAtMe : public Behaviour {
    PL_COMPONENT(MakeHumanBodyLookAtMe, Behaviour)
    PL_FIELDS(bodyPartToRotate, target, offset, timeForLookAtMe, humanBodyToRotate)
    PL_METHODS(HoldHumanBodyRotation, ReleaseHumanBodyRotation)

    platform::HumanBodyBones bodyPartToRotate = platform::HumanBodyBones::Chest;
    Ref<Transform> target;
    Vector3 offset{0.0f};
    float timeForLookAtMe = 0;
    /// The teacher's look-at driver, taken from her hub when this is switched on.
    Ref<RotateHumanBodyToLook> humanBodyToRotate;

    void OnEnable() override;
    /// Hands bone, target and offset to the driver and switches it on.
    void HoldHumanBodyRotation();
    void ReleaseHumanBodyRotation();
};
