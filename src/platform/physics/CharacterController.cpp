/*
 * Hands moves to the physics world and describes the controller as a capsule that stays vertical.
 * The dimension setters end in ShapeChanged, so physics re-reads the capsule; Move needs the
 * controller to be registered.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PL_REGISTER(CharacterController)

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!physics()) {
        Log::Error("CharacterController.Move called on inactive controller " + name());
        return CollisionFlags::None;
    }
    return physics()->MoveController(*this, motion);
}

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

WorldShape CharacterController::worldShape() const {
    // Upright whatever the object's rotation; the rotation only carries the centre offset.
    const Transform& t = transform();
    const Vector3 scale = glm::abs(t.lossyScale());
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    // The signed scale mirrors the offset along with the object, while the sizes below use its
    // absolute value.
    s.center = t.position() + t.rotation() * (t.lossyScale() * center_);
    s.axis[0] = Vec3::up;
    s.radius = std::fabs(radius_) * std::max(scale.x, scale.z);
    // Height 2 and radius 0.5 at scale 1 leave 0.5; a height below twice the radius leaves 0, a
    // ball.
    s.halfLength = std::max(0.0f, std::fabs(height_) * scale.y * 0.5f - s.radius);
    return s;
}

}  // namespace platform
