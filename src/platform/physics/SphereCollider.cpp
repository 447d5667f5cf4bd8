/*
 * Turns the centre and radius from object space into a world sphere, calling ShapeChanged after
 * each edit.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(SphereCollider)

namespace {
float LargestOf(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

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
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the absolute values keep a mirrored scale from
    // making it negative.
    s.radius = std::fabs(radius_) * LargestOf(t.lossyScale());
    return s;
}

}  // namespace platform
