/*
 * Ties a collider's time in physics to its enabled state and gives the concrete shapes their
 * common maths. Enabling registers it with the world's PhysicsWorld; from then on setters reach
 * physics through ShapeChanged, until disabling unregisters it. Bounds follow from worldShape, so
 * a new shape supplies only that.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

PL_REGISTER(Collider)

void Collider::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not make physics re-read the shape.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->ColliderChanged(*this);
}

int Collider::layer() const { return gameObject().layer(); }

Bounds Collider::bounds() const { return BoundsOf(worldShape()); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) return body;
    return nullptr;
}

WorldShape Collider::CapsuleInWorld(const Vector3& center, float radius, float height, int direction) const {
    const Transform& t = transform();
    const Quaternion q = t.rotation();
    const Vector3 scale = glm::abs(t.lossyScale());
    // Data files set the field directly, past SetDirection's clamp, so the index is bounded here
    // before it is used.
    const int along = std::clamp(direction, 0, 2);
    Vector3 axis{0.0f};
    axis[along] = 1;
    // The radius grows with the larger of the two scales across the axis.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = t.position() + q * (t.lossyScale() * center);
    s.axis[0] = q * axis;
    s.radius = std::fabs(radius) * across;
    // Along y at scale (2, 3, 1), radius 0.5 becomes 1 and height 4 gives 4 * 3 * 0.5 - 1 = 5.
    s.halfLength = std::max(0.0f, std::fabs(height) * scale[along] * 0.5f - s.radius);
    return s;
}

}  // namespace platform
