/*
 * Keeps a capsule's local dimensions, reports each setter's change to physics, and leaves the
 * world-space maths to CapsuleInWorld.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(CapsuleCollider)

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
    // An out-of-range axis becomes the nearest valid one: 5 turns into 2, -1 into 0.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

WorldShape CapsuleCollider::worldShape() const { return CapsuleInWorld(center_, radius_, height_, direction_); }

}  // namespace platform
