#pragma once

#include "platform/physics/Collider.h"

namespace platform {

/// A box, `size` across, around `center` in the object's own space.
class BoxCollider final : public Collider {
    PL_COMPONENT(BoxCollider, Collider)

    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&BoxCollider::center_>("center").template Add<&BoxCollider::size_>("size");
    }

    /// The box's centre and size in the object's own space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    WorldShape worldShape() const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};  // [Limit: each >= 0]
};

}  // namespace platform
