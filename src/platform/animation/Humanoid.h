#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

/// The bones of a humanoid rig that game code asks an animator for.
PL_ENUM(HumanBodyBones, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine,
        Chest, UpperChest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm,
        RightLowerArm, LeftHand, RightHand, LeftEye, RightEye, Jaw)

/// The limbs an inverse-kinematics pass pulls toward goals.
PL_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

/// Which transform of the model plays a bone.
struct BoneBinding {
    PL_RECORD(BoneBinding, bone, transform)
    HumanBodyBones bone = HumanBodyBones::Hips;
    Ref<Transform> transform;
};

/// Where an inverse-kinematics pass asks a limb to reach, and how strongly (weights 0..1).
struct IKGoal {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
};

}  // namespace platform
