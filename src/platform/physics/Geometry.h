#pragma once

// World-space shapes and the exact tests between them: ray casts, overlaps and contacts.
// Spheres and capsules are a core (a point or a segment) grown by a radius; boxes are oriented.

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

/// An axis-aligned box in world space, by its corners.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    /// Centre, half size and size.
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    Vector3 size() const { return max - min; }
    /// True when `p` lies inside or on a face.
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    /// True when `inner` lies wholly inside.
    bool Contains(const Bounds& inner) const {
        return inner.min.x >= min.x && inner.min.y >= min.y && inner.min.z >= min.z && inner.max.x <= max.x &&
               inner.max.y <= max.y && inner.max.z <= max.z;
    }
    /// True when the two share a point.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    // Inline: the broad phase calls these at every level of every walk.
    /// The smallest box holding both.
    Bounds Union(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Bounds Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
    /// The box swept along `delta`.
    Bounds Swept(const Vector3& delta) const { return {glm::min(min, min + delta), glm::max(max, max + delta)}; }
    /// Half the surface area: the cost measure of the broad phase.
    float HalfArea() const {
        const Vector3 s = max - min;
        return s.x * s.y + s.y * s.z + s.z * s.x;
    }
};

/// The kinds of collider shape.
enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

/// A collider's shape placed in the world.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center{0.0f};
    /// Box: the world directions of its local x, y and z. Capsule: axis[0] runs along its segment.
    Vector3 axis[3] = {Vec3::right, Vec3::up, Vec3::forward};
    Vector3 halfExtents{0.0f};  // box
    float radius = 0;           // sphere and capsule
    float halfLength = 0;       // capsule: half the length of the segment the radius grows from

    /// The ends of a capsule's segment.
    Vector3 SegmentStart() const { return center - axis[0] * halfLength; }
    Vector3 SegmentEnd() const { return center + axis[0] * halfLength; }
};

/// How two shapes meet.
struct ContactPoint {
    Vector3 normal{0, 1, 0};  // unit, from the second shape toward the first
    float depth = 0;          // overlap along the normal; negative is a gap
    Vector3 point{0.0f};      // where they meet, on or near the second shape's surface
};

/// The world box around the shape.
Bounds BoundsOf(const WorldShape& shape);
/// The radius of the largest sphere that fits inside around the centre; moves shorter than
/// this cannot carry the shape across a thin wall unseen.
float InnerRadius(const WorldShape& shape);
/// The shape moved by `delta`.
WorldShape Translated(const WorldShape& shape, const Vector3& delta);

/// Where a ray along unit `direction` first enters the shape within `maxDistance`. A ray that
/// starts inside the shape does not hit it.
bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal);

/// True when `a` and `b` overlap or are less than `margin` apart; `out` tells how they meet.
bool FindContact(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out);
/// True when the two shapes share volume.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// How far up the most upward face of `box` that holds `point` (within `tolerance`) faces:
/// the y of that face's normal, or -1 when no face holds the point.
float UppermostFaceAt(const WorldShape& box, const Vector3& point, float tolerance);

/// The closest point to `p` on the segment from `a` to `b`.
Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);

}  // namespace platform
