#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace platform {

class CharacterController;
class ConstantForce;
enum class CollisionFlags : int;

/// The world's physics: the colliders in it, a broad phase over them, rigid bodies, character
/// controllers, trigger and contact events, and the queries behind `Physics`.
///
/// Each physics step moves the awake bodies, brings moved colliders up to date, tests the
/// colliders that moved (or joined) for trigger overlaps, then tells the components: first the
/// exits, then the enters, then the stays of pairs that began in an earlier step, each group
/// in the order the colliders joined. A collider that leaves (disabled, deactivated, destroyed)
/// ends its pairs at once; its exits go to both sides, except to components already destroyed.
/// The colliders of one character never pair with each other, for triggers or contacts: a
/// character is an object with a rigid body, a character controller or a navigation agent, with
/// the colliders on it and below it (down to another body). Colliders that do not move cost
/// nothing per step.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// One physics step: bodies, then trigger tests, then the events.
    void FixedStep(float dt) override;

    /// The acceleration of falling bodies.
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    /// The queries behind `Physics`; `hit` may be null.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                      int layerMask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggers triggers);

    /// Colliders now in physics.
    int colliderCount() const;
    /// Trigger and contact pairs now touching.
    int pairCount() const;
    /// The colliders now in physics, in the order they joined.
    std::vector<Collider*> colliders() const;
    /// Counts solid colliders joining and leaving: what is built from the static geometry
    /// (the navigation mesh) looks again only when it changed.
    std::uint64_t solidRevision() const;

    // --- used by the physics components ---
    /// A collider joins (enabled on an active object) or leaves.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// The collider's shape or trigger flag changed.
    void ColliderChanged(Collider& collider);
    /// Bodies and constant forces join and leave with their objects.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// A navigation agent came to `root` or left it: the colliders on it and below it are one
    /// character's, which never pair with each other, as a body's or a controller's are.
    void CharacterChanged(GameObject& root);
    void AddConstantForce(ConstantForce& force);
    void RemoveConstantForce(ConstantForce& force);
    /// Moves a controller at once; see CharacterController::Move.
    CollisionFlags MoveController(CharacterController& controller, const Vector3& motion);

    /// The inside, shared by the physics source files only.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
