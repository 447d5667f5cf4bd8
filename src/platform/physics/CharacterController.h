#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace platform {

/// An upright capsule moved by the game: Move slides it along solid colliders, lets it climb
/// steps up to `stepOffset` and slopes up to `slopeLimit`, and tells whether it ended on the
/// ground. Triggers never block it, but it enters them like any collider.
class CharacterController final : public Collider {
    PL_COMPONENT(CharacterController, Collider)

    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&CharacterController::center_>("center")
            .template Add<&CharacterController::radius_>("radius")
            .template Add<&CharacterController::height_>("height")
            .template Add<&CharacterController::skinWidth_>("skinWidth")
            .template Add<&CharacterController::stepOffset_>("stepOffset")
            .template Add<&CharacterController::slopeLimit_>("slopeLimit")
            .template Add<&CharacterController::detectCollisions_>("detectCollisions");
    }

    /// Moves by `motion` (world units) now. Does nothing, with an error line, while disabled.
    CollisionFlags Move(const Vector3& motion);
    /// The last move ended on ground no steeper than the slope limit.
    bool isGrounded() const { return HasAny(collisionFlags_, CollisionFlags::Below); }
    /// The sides the last move met something on.
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    /// The distance the last move covered, per second of the frame it ran in.
    const Vector3& velocity() const { return velocity_; }

    /// The capsule: centre in the object's space, radius, and height from end to end.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    /// Contacts closer than this count as touching (the ground test uses it).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width; }
    /// The highest step the controller climbs, above where its feet are.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    /// Degrees from the horizontal.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    /// When off, rigid bodies and other controllers pass through this one.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect) { detectCollisions_ = detect; }

    /// Upright whatever the object's rotation.
    WorldShape worldShape() const override;

private:
    friend class PhysicsWorld;

    Vector3 center_{0.0f};
    float radius_ = 0.5f;       // [Limit: > 0]
    float height_ = 2.0f;       // [Limit: >= 0; below 2 * radius it is a ball]
    float skinWidth_ = 0.08f;   // [Limit: > 0]
    float stepOffset_ = 0.3f;   // [Limit: >= 0]
    float slopeLimit_ = 45.0f;  // [Limit: 0..90]
    bool detectCollisions_ = true;

    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_{0.0f};
    std::uint64_t moves_ = 0;  // counts moves; contacts carry the move that found them
};

}  // namespace platform
