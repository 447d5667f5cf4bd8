#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A ball around `center` in the object's own space; the largest scale axis scales its radius.
class SphereCollider final : public Collider {
    PL_COMPONENT(SphereCollider, Collider)

    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&SphereCollider::center_>("center").template Add<&SphereCollider::radius_>("radius");
    }

    /// The ball's centre in the object's own space, and its radius.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    WorldShape worldShape() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;  // [Limit: >= 0]
};

}  // namespace platform
