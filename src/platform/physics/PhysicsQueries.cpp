// Ray casts and overlap tests, and the static facade over the current world's physics.

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Answers ray casts and overlap tests against the colliders held in the physics tree. A query
// first flushes pending moves, so that colliders are met where they now are, then takes candidates
// from the tree, filters them by layer and trigger setting, and tests their exact shapes. Results
// are ordered by distance or by id, so they do not depend on how the tree happens to be walked.
// The static functions at the end keep no state and forward to the physics system of the current
// world.
bool Passes(const Proxy& p, int layerMask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && p.isTrigger) return false;
    // Bit n of the mask admits layer n: mask 5 is binary 101, so layers 0 and 2 pass and layer 1
    // does not. The layer must stay within 0 to 31, as a longer shift is undefined.
    return (static_cast<unsigned>(layerMask) >> p.object->layer()) & 1u;
}

RaycastHit MakeHit(const Proxy& p, const Ray& ray, float distance, const Vector3& normal) {
    RaycastHit hit;
    hit.collider = p.collider;
    hit.rigidbody = p.body;
    // A collider carried by a body reports the body's transform and game object, which may belong
    // to a parent; hit.collider still names the part that was struck.
    hit.transform = p.body ? &p.body->transform() : &p.collider->transform();
    hit.gameObject = &hit.transform->gameObject();
    // Holds only for a direction of unit length, which both callers ensure by normalizing first.
    hit.point = ray.origin + ray.direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

std::vector<Collider*> Overlapping(PhysicsWorld::Impl& s, const WorldShape& shape, int layerMask,
                                   QueryTriggers triggers) {
    s.Flush();
    std::vector<const Proxy*> found;
    const Bounds bounds = BoundsOf(shape);
    s.tree.Query(bounds, [&](int q) {
        const Proxy& p = s.proxies[q];
        // The tree may hold a box widened for movement, so the collider's own tight bounds are
        // checked before the costlier shape test.
        if (Passes(p, layerMask, triggers) && p.bounds.Intersects(bounds) && ShapesOverlap(shape, p.shape))
            found.push_back(&p);
    });
    // Ids grow as colliders join, whereas slots are reused, so sorting by id gives joining order.
    std::sort(found.begin(), found.end(), [](const Proxy* a, const Proxy* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const Proxy* p : found) out.push_back(p->collider);
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& input, float maxDistance, int layerMask, QueryTriggers triggers,
                           RaycastHit* hit) {
    Impl& s = *impl_;
    // Written as a negation so that a NaN distance is refused too. A direction shorter than about
    // 1e-6 has no usable heading and would not normalize.
    if (!(maxDistance > 0) || glm::dot(input.direction, input.direction) < 1e-12f) return false;
    s.Flush();
    const Ray ray{input.origin, glm::normalize(input.direction)};
    const Proxy* best = nullptr;
    float bestDistance = maxDistance;
    Vector3 bestNormal{0.0f};
    s.tree.Raycast(ray.origin, ray.direction, maxDistance, [&](int q, float& reach) {
        const Proxy& p = s.proxies[q];
        if (!Passes(p, layerMask, triggers)) return;
        float d;
        Vector3 n;
        if (!RaycastShape(p.shape, ray.origin, ray.direction, reach, d, n)) return;
        // Equal distances go to the collider that joined first, whatever order the tree gives.
        if (best && (d > bestDistance || (d == bestDistance && p.id > best->id))) return;
        best = &p;
        // Lowering reach as well means that after a hit at 8, later shapes are tried with a reach
        // of 8 instead of the full distance.
        bestDistance = reach = d;
        bestNormal = n;
    });
    if (!best) return false;
    // On a miss the caller's hit is left untouched, and a null hit asks only whether something was
    // struck.
    if (hit) *hit = MakeHit(*best, ray, bestDistance, bestNormal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& input, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
    Impl& s = *impl_;
    std::vector<RaycastHit> hits;
    if (!(maxDistance > 0) || glm::dot(input.direction, input.direction) < 1e-12f) return hits;
    s.Flush();
    const Ray ray{input.origin, glm::normalize(input.direction)};
    std::vector<std::pair<std::uint32_t, RaycastHit>> found;
    // The reach is left unnamed and unchanged, so one hit does not cut the search short for those
    // behind it.
    s.tree.Raycast(ray.origin, ray.direction, maxDistance, [&](int q, float&) {
        const Proxy& p = s.proxies[q];
        float d;
        Vector3 n;
        if (Passes(p, layerMask, triggers) && RaycastShape(p.shape, ray.origin, ray.direction, maxDistance, d, n))
            found.emplace_back(p.id, MakeHit(p, ray, d, n));
    });
    // Nearest first, ties by id: ids 7 and 3 at distance 2 and id 9 at 1.5 come out as 9, 3, 7.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
    });
    hits.reserve(found.size());
    for (auto& [id, hit] : found) hits.push_back(hit);
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggers triggers) {
    WorldShape box;
    box.kind = ShapeKind::Box;
    box.center = center;
    // The axes must be of unit length, or a scaled quaternion would distort the box.
    const Quaternion q = glm::normalize(orientation);
    box.axis[0] = q * Vec3::right;
    box.axis[1] = q * Vec3::up;
    box.axis[2] = q * Vec3::forward;
    // Negative extents count by their size, so -1 and 1 describe the same box.
    box.halfExtents = glm::abs(halfExtents);
    return Overlapping(*impl_, box, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    WorldShape ball;
    ball.kind = ShapeKind::Sphere;
    ball.center = center;
    ball.radius = std::fabs(radius);
    return Overlapping(*impl_, ball, layerMask, triggers);
}

// --- the facade ----------------------------------------------------------------------

namespace {
// Looked up on each call, so the facade follows a change of current world. The system is added if
// the world has none, even when a caller only reads gravity.
PhysicsWorld& Current() { return World::Current().GetOrAddSystem<PhysicsWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return Current().gravity(); }

// This also wakes the world's bodies, since a sleeping body skips the step in which gravity is
// applied.
void Physics::SetGravity(const Vector3& gravity) { Current().SetGravity(gravity); }

// The direction may have any length above the tiny limit, and maxDistance is measured in world
// units, not in multiples of it.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    return Current().Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return Current().Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
    return Current().Raycast(ray, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
    return Current().Raycast(ray, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    return Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}

// Colliders come back in joining order, not by nearness to the center.
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggers triggers) {
    return Current().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace platform
