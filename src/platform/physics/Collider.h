#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Geometry.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

/// A shape that takes part in physics: a trigger volume, or a solid that bodies, character
/// controllers and ray casts meet. It lives in physics while it is enabled on an active object,
/// on its object's layer, placed by its object's position, rotation and scale.
/// Shape values set through the setters take effect at once; data files set them by field name.
class Collider : public Behaviour {
    PL_COMPONENT(Collider, Behaviour)

    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&Collider::isTrigger_>("isTrigger");
    }

    /// A trigger reports what enters it and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// The object's layer, which ray casts and overlaps filter by.
    int layer() const;
    /// The world box around the shape.
    Bounds bounds() const;
    /// The rigid body on this object or the nearest parent that has one, or null.
    Rigidbody* attachedRigidbody() const;
    /// The shape as it stands in the world now.
    virtual WorldShape worldShape() const = 0;

protected:
    Collider() = default;
    /// Physics re-reads the shape before its next step or query.
    void ShapeChanged();
    /// The physics the collider is in, or null while it is not.
    PhysicsWorld* physics() const { return physics_; }
    /// A capsule of `height` (ends included) along local axis `direction` (0 x, 1 y, 2 z).
    WorldShape CapsuleInWorld(const Vector3& center, float radius, float height, int direction) const;

private:
    friend class PhysicsWorld;
    void OnEnable() final;
    void OnDisable() final;

    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    int proxy_ = -1;
};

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
