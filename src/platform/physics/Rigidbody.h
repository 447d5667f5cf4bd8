#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ForceMode.h"

namespace platform {

class PhysicsWorld;

/// A body that physics moves: it falls under gravity, takes forces, is stopped by solid colliders
/// and comes to rest on them. Its colliders are those on its object and below it (down to any
/// other body). It moves without turning; contacts are inelastic with a fixed friction.
/// A kinematic body is moved only by its transform, and still blocks other bodies.
class Rigidbody final : public Component {
    PL_COMPONENT(Rigidbody, Component)

    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&Rigidbody::mass_>("mass")
            .template Add<&Rigidbody::drag_>("drag")
            .template Add<&Rigidbody::useGravity_>("useGravity")
            .template Add<&Rigidbody::isKinematic_>("isKinematic");
    }

    /// Divides forces and impulses.
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Slows the body by this fraction of its velocity per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Whether gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// A kinematic body moves only with its transform.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// Units per second; setting it wakes the body.
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);

    /// Pushes the body, as `mode` says; a kinematic body ignores it.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// A resting body sleeps: it costs nothing until something moves it, touches it or pushes it.
    bool IsSleeping() const { return sleeping_; }
    void WakeUp();
    void Sleep();

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;

    float mass_ = 1.0f;  // [Limit: > 0]
    float drag_ = 0.0f;  // [Limit: >= 0]
    bool useGravity_ = true;
    bool isKinematic_ = false;

    Vector3 velocity_{0.0f};
    Vector3 pendingAcceleration_{0.0f};  // from Force and Acceleration, applied at the next step
    bool sleeping_ = false;
    float stillTime_ = 0;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    std::vector<int> colliders_;       // proxies of the colliders it carries
};

}  // namespace platform
