#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

class PhysicsWorld;

/// Pushes the rigid body on its object with a steady force every physics step while enabled.
class ConstantForce final : public Behaviour {
    PL_COMPONENT(ConstantForce, Behaviour)
    PL_FIELDS(force, relativeForce)

    /// The force in world space, and one along the object's own axes.
    Vector3 force{0.0f};          // in world space
    Vector3 relativeForce{0.0f};  // along the object's own axes

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace platform
