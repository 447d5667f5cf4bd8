#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A capsule: `height` from end to end along local axis `direction`, rounded with `radius`.
class CapsuleCollider final : public Collider {
    PL_COMPONENT(CapsuleCollider, Collider)

    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&CapsuleCollider::center_>("center")
            .template Add<&CapsuleCollider::radius_>("radius")
            .template Add<&CapsuleCollider::height_>("height")
            .template Add<&CapsuleCollider::direction_>("direction");
    }

    /// The capsule's centre in the object's own space, radius, and height from end to end.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    /// 0 for the local x axis, 1 for y, 2 for z.
    int direction() const { return direction_; }
    void SetDirection(int axis);
    WorldShape worldShape() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;  // [Limit: >= 0]
    float height_ = 2.0f;  // [Limit: >= 0; below 2 * radius it is a ball]
    int direction_ = 1;    // [Limit: 0, 1 or 2]
};

}  // namespace platform
