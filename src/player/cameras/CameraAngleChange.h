#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
}

/// A trigger volume that turns and shifts the teacher's picture-in-picture rig while the
/// teacher walks through it.
class CameraAngleChange : public Behaviour {
    PL_COMPONENT(CameraAngleChange, Behaviour)
    PL_FIELDS(Angle, Pos, SecondaryCamera)

    /// Yaw, degrees, for the rig.
    float Angle = 0;
    /// Local position for the rig.
    Vector3 Pos{0.0f};
    /// The rig, found on entry.
    Ref<GameObject> SecondaryCamera;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
