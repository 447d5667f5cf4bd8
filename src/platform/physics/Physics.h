#pragma once

#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Whether a query meets trigger colliders.
enum class QueryTriggers { Hit, Ignore };

/// Where a ray met a collider.
struct RaycastHit {
    /// The collider hit.
    Collider* collider = nullptr;
    /// The body the collider belongs to, or null.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when the collider belongs to one, else the collider's own.
    Transform* transform = nullptr;
    /// The object of `transform`.
    GameObject* gameObject = nullptr;
    /// Where the ray entered, the surface's outward normal there, and how far along the ray.
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0;
};

/// A solid contact, as told to one of the two sides: everything here describes the other side.
struct Collision {
    /// The other side's collider, its object, transform and body (or null).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// Where the two meet.
    Vector3 point{0.0f};
    /// From the other side toward the receiver.
    Vector3 normal{0, 1, 0};
    /// The receiver's velocity less the other side's.
    Vector3 relativeVelocity{0.0f};
};

/// Queries and settings of the current world's physics.
class Physics {
public:
    /// No limit to a ray's reach.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Every layer but the project's "Ignore Raycast" layer (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    /// Every layer.
    static constexpr int AllLayers = ~0;

    /// The acceleration bodies fall with, (0, -9.81, 0) unless set.
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    /// The nearest collider on a layer of `layerMask` that the ray enters within `maxDistance`.
    /// Disabled colliders, inactive objects and colliders the ray starts inside are never hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Hit);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Hit);
    /// Every collider the ray enters, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Hit);

    /// The colliders that share volume with the box, in the order they joined physics.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quat::identity,
                                             int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Hit);
    /// The colliders that share volume with the ball, in the order they joined physics.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Hit);
};

}  // namespace platform
