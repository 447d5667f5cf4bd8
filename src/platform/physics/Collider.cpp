#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

PL_REGISTER(Collider)
PL_REGISTER(BoxCollider)
PL_REGISTER(SphereCollider)
PL_REGISTER(CapsuleCollider)

namespace {
float LargestOf(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

void Collider::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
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
    s.halfLength = std::max(0.0f, std::fabs(height) * scale[along] * 0.5f - s.radius);
    return s;
}

// --- box -----------------------------------------------------------------------------

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    const Quaternion q = t.rotation();
    const Vector3 scale = t.lossyScale();
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = t.position() + q * (scale * center_);
    s.axis[0] = q * Vec3::right;
    s.axis[1] = q * Vec3::up;
    s.axis[2] = q * Vec3::forward;
    s.halfExtents = glm::abs(size_ * scale) * 0.5f;
    return s;
}

// --- sphere --------------------------------------------------------------------------

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = t.position() + t.rotation() * (t.lossyScale() * center_);
    s.radius = std::fabs(radius_) * LargestOf(t.lossyScale());
    return s;
}

// --- capsule -------------------------------------------------------------------------

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

WorldShape CapsuleCollider::worldShape() const { return CapsuleInWorld(center_, radius_, height_, direction_); }

}  // namespace platform
