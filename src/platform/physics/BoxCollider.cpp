/*
 * Holds a box's local centre and size, tells physics of each change made through the setters, and
 * works out the oriented world box on request.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(BoxCollider)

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
    // The absolute value keeps extents non-negative under a mirroring scale: size 2 at scale -3
    // gives 3.
    s.halfExtents = glm::abs(size_ * scale) * 0.5f;
    return s;
}

}  // namespace platform
