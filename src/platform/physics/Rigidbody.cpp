/*
 * Holds a body's settings and motion state, and registers the body with the world's physics while
 * it is enabled. Changes that could set it moving end in WakeUp, so a resting body responds to
 * them; mass and drag leave it asleep.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PL_REGISTER(Rigidbody)

void Rigidbody::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) { mass_ = mass; }

void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.0f, drag); }

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    WakeUp();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    // A mass of zero or less in data would divide by nothing; it acts as a tiny one.
    const float mass = std::max(mass_, 1e-7f);
    // The first two modes gather until the next step, the last two change the velocity at once.
    // With mass 2, a Force or Impulse of 10 adds 5.
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / mass; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity_ += force / mass; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
    WakeUp();
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    stillTime_ = 0;
}

// Pending pushes go too, or they would move the body after its next wake.
void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = Vector3(0.0f);
    pendingAcceleration_ = Vector3(0.0f);
}

}  // namespace platform
