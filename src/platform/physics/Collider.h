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

}  // namespace platform
