#include "platform/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace platform {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Below this squared length a direction is treated as no direction at all.
constexpr float kTinySquared = 1e-12f;
// An edge-by-edge separating axis must beat the best face axis by this much to be chosen,
// so that resting boxes keep the steady face normal instead of flickering between near ties.
constexpr float kEdgeAxisBias = 1e-3f;

bool IsRound(const WorldShape& s) { return s.kind != ShapeKind::Box; }

// The overlap tests of a walking character's colliders call these many times a step; inlined,
// they cost a few instructions instead of a call each (the arithmetic is the same).
#define PL_INLINE [[gnu::always_inline]] inline

PL_INLINE Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

Vector3 ToLocalDirection(const WorldShape& box, const Vector3& v) {
    return {glm::dot(v, box.axis[0]), glm::dot(v, box.axis[1]), glm::dot(v, box.axis[2])};
}

PL_INLINE Vector3 ToWorld(const WorldShape& box, const Vector3& local) {
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

Vector3 ToWorldDirection(const WorldShape& box, const Vector3& local) {
    return box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

PL_INLINE Vector3 ClampToBox(const Vector3& local, const Vector3& h) {
    return glm::clamp(local, -h, h);
}

PL_INLINE float PointBoxDistance2(const Vector3& local, const Vector3& h) {
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const float out = std::fabs(local[i]) - h[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

// The squared distance from the segment p0 + t*d (t in 0..1) to the box |x_i| <= h_i, in the
// box's frame, and the t where it is reached. The distance is convex in t and a quadratic
// between the points where the segment crosses a face plane, so each stretch is solved exactly.
float SegmentBoxDistance2(const Vector3& p0, const Vector3& d, const Vector3& h, float& tBest) {
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) continue;
        for (const float side : {-h[i], h[i]}) {
            const float t = (side - p0[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values: a plain insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    float best = kInfinity;
    tBest = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const float ta = cuts[k], tb = cuts[k + 1];
        const float tm = 0.5f * (ta + tb);
        float a = 0, b = 0;
        for (int i = 0; i < 3; ++i) {
            const float v = p0[i] + tm * d[i];
            float offset;
            if (v > h[i]) offset = p0[i] - h[i];
            else if (v < -h[i]) offset = p0[i] + h[i];
            else continue;
            a += d[i] * d[i];
            b += d[i] * offset;
        }
        const float t = a > 0 ? std::clamp(-b / a, ta, tb) : ta;
        const float d2 = PointBoxDistance2(p0 + d * t, h);
        if (d2 < best) {
            best = d2;
            tBest = t;
        }
    }
    return best;
}

// Closest points between the segments p1..q1 and p2..q2.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTinySquared && e <= kTinySquared) {
        s = t = 0;
    } else if (a <= kTinySquared) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTinySquared) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s is as good; take the start and let t follow.
            s = denom > 1e-7f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 AnyPerpendicular(const Vector3& dir) {
    // Prefer the perpendicular nearest to up, so a sphere dropped on a capsule's axis goes up.
    const Vector3 up = std::fabs(dir.y) < 0.99f ? Vec3::up : Vec3::right;
    return glm::normalize(up - dir * glm::dot(dir, up));
}

struct Axis {
    Vector3 dir;
    bool edge;
};

// Separating axes, tried one by one: keeps the one of least overlap in `normal` and `depth`.
// `overlapOn(L)` returns the overlap along unit L and the signed centre distance.
template <typename OverlapOn>
class LeastOverlapSearch {
public:
    LeastOverlapSearch(float margin, OverlapOn& overlapOn, Vector3& normal, float& depth)
        : margin_(margin), overlapOn_(overlapOn), normal_(normal), depth_(depth) {
        depth_ = kInfinity;
    }
    /// False when the axis shows a gap wider than the margin: the shapes are apart.
    bool Try(const Vector3& dir, bool edge) {
        const float len2 = glm::dot(dir, dir);
        if (len2 < 1e-8f) return true;  // parallel edges give no axis
        const Vector3 l = dir / std::sqrt(len2);
        float centreDistance = 0;
        const float overlap = overlapOn_(l, centreDistance);
        if (overlap < -margin_) return false;
        if (overlap < depth_ - (edge ? kEdgeAxisBias : 0.0f)) {
            depth_ = overlap;
            normal_ = centreDistance >= 0 ? l : -l;
        }
        return true;
    }
    /// Some axis was tried.
    bool Found() const { return depth_ != kInfinity; }

private:
    float margin_;
    OverlapOn& overlapOn_;
    Vector3& normal_;
    float& depth_;
};

// False as soon as an axis shows a gap wider than `margin`.
template <typename OverlapOn>
bool LeastOverlap(const Axis* axes, int count, float margin, OverlapOn&& overlapOn, Vector3& normal, float& depth) {
    LeastOverlapSearch search(margin, overlapOn, normal, depth);
    for (int i = 0; i < count; ++i)
        if (!search.Try(axes[i].dir, axes[i].edge)) return false;
    return search.Found();
}

PL_INLINE float BoxRadiusAlong(const WorldShape& box, const Vector3& l) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axis[0], l)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axis[1], l)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axis[2], l));
}

bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
    const Vector3 between = a.center - b.center;
    auto overlapOn = [&](const Vector3& l, float& centreDistance) {
        centreDistance = glm::dot(between, l);
        return BoxRadiusAlong(a, l) + BoxRadiusAlong(b, l) - std::fabs(centreDistance);
    };
    // The face axes first; each edge axis is made only once the axes before it showed no gap:
    // most boxes that miss each other are told apart by a face axis.
    LeastOverlapSearch search(margin, overlapOn, out.normal, out.depth);
    for (int i = 0; i < 3; ++i)
        if (!search.Try(a.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        if (!search.Try(b.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!search.Try(glm::cross(a.axis[i], b.axis[j]), true)) return false;
    if (!search.Found()) return false;
    out.point = ToWorld(b, ClampToBox(ToLocal(b, a.center), b.halfExtents));
    return true;
}

// A round shape (segment s0..s1 grown by `radius`) against a box; the normal points from the box.
bool RoundBox(const Vector3& s0, const Vector3& s1, float radius, const WorldShape& box, float margin,
              ContactPoint& out) {
    const Vector3 p0 = ToLocal(box, s0);
    const Vector3 d = ToLocal(box, s1) - p0;
    float t = 0;
    const float d2 = SegmentBoxDistance2(p0, d, box.halfExtents, t);
    if (d2 > kTinySquared) {
        const float dist = std::sqrt(d2);
        out.depth = radius - dist;
        if (out.depth < -margin) return false;
        const Vector3 p = p0 + d * t;
        const Vector3 q = ClampToBox(p, box.halfExtents);
        out.normal = ToWorldDirection(box, (p - q) / dist);
        out.point = ToWorld(box, q);
        return true;
    }
    // The core reaches into the box: push out along the axis of least overlap.
    const Vector3 centre = (s0 + s1) * 0.5f;
    const Vector3 half = (s1 - s0) * 0.5f;
    Axis axes[6];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = {box.axis[i], false};
    if (glm::dot(half, half) > kTinySquared)
        for (int i = 0; i < 3; ++i) axes[n++] = {glm::cross(half, box.axis[i]), true};
    const Vector3 between = centre - box.center;
    auto overlapOn = [&](const Vector3& l, float& centreDistance) {
        centreDistance = glm::dot(between, l);
        return BoxRadiusAlong(box, l) + std::fabs(glm::dot(half, l)) + radius - std::fabs(centreDistance);
    };
    LeastOverlap(axes, n, margin, overlapOn, out.normal, out.depth);
    out.point = centre;
    return true;
}

bool RoundRound(const Vector3& a0, const Vector3& a1, float ra, const Vector3& b0, const Vector3& b1, float rb,
                float margin, ContactPoint& out) {
    Vector3 pa, pb;
    ClosestSegmentSegment(a0, a1, b0, b1, pa, pb);
    const Vector3 diff = pa - pb;
    const float dist = std::sqrt(glm::dot(diff, diff));
    out.depth = ra + rb - dist;
    if (out.depth < -margin) return false;
    if (dist > 1e-6f) {
        out.normal = diff / dist;
    } else {
        const Vector3 along = glm::dot(a1 - a0, a1 - a0) > kTinySquared ? a1 - a0 : b1 - b0;
        out.normal = glm::dot(along, along) > kTinySquared ? AnyPerpendicular(glm::normalize(along)) : Vec3::up;
    }
    out.point = pb + out.normal * rb;
    return true;
}

void Core(const WorldShape& s, Vector3& start, Vector3& end) {
    if (s.kind == ShapeKind::Capsule) {
        start = s.SegmentStart();
        end = s.SegmentEnd();
    } else {
        start = end = s.center;
    }
}

// Entry distance of a ray that starts outside the sphere, or infinity.
float RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& centre, float radius) {
    const Vector3 m = origin - centre;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    if (b > 0 && c > 0) return kInfinity;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return kInfinity;
    return std::max(0.0f, -b - std::sqrt(disc));
}

bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float maxDistance,
            float& distance, Vector3& normal) {
    const Vector3 o = ToLocal(box, origin);
    const Vector3 d = ToLocalDirection(box, direction);
    float enter = -kInfinity, exit = kInfinity;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h - o[i]) * inv, t2 = (h - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // Starting inside (or with the box behind) is no hit.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = box.axis[enterAxis] * (d[enterAxis] > 0 ? -1.0f : 1.0f);
    return true;
}

bool RayCapsule(const WorldShape& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                float& distance, Vector3& normal) {
    const Vector3 s0 = c.SegmentStart(), s1 = c.SegmentEnd();
    const float r2 = c.radius * c.radius;
    const Vector3 fromAxis = origin - ClosestPointOnSegment(origin, s0, s1);
    if (glm::dot(fromAxis, fromAxis) < r2) return false;
    float best = kInfinity;
    // The side: a cylinder around the segment, where the hit lies between its ends.
    const Vector3& ax = c.axis[0];
    const Vector3 m = origin - c.center;
    const float md = glm::dot(m, ax), nd = glm::dot(direction, ax);
    const Vector3 mp = m - ax * md, np = direction - ax * nd;
    const float a = glm::dot(np, np);
    if (a > kTinySquared) {
        const float b = glm::dot(mp, np);
        const float k = glm::dot(mp, mp) - r2;
        const float disc = b * b - a * k;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            if (t >= 0 && std::fabs(md + t * nd) <= c.halfLength) best = t;
        }
    }
    // The round ends.
    best = std::min({best, RaySphere(origin, direction, s0, c.radius), RaySphere(origin, direction, s1, c.radius)});
    if (best > maxDistance) return false;
    distance = best;
    const Vector3 p = origin + direction * best;
    normal = Normalized(p - ClosestPointOnSegment(p, s0, s1));
    return true;
}

}  // namespace

// --- bounds --------------------------------------------------------------------------

// --- shapes --------------------------------------------------------------------------

Bounds BoundsOf(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere: return {s.center - Vector3(s.radius), s.center + Vector3(s.radius)};
        case ShapeKind::Capsule: {
            const Vector3 a = s.SegmentStart(), b = s.SegmentEnd();
            return {glm::min(a, b) - Vector3(s.radius), glm::max(a, b) + Vector3(s.radius)};
        }
        case ShapeKind::Box: {
            Vector3 e{0.0f};
            for (int i = 0; i < 3; ++i) e += glm::abs(s.axis[i]) * s.halfExtents[i];
            return {s.center - e, s.center + e};
        }
    }
    return {};
}

float InnerRadius(const WorldShape& s) {
    if (s.kind == ShapeKind::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    return s.radius;
}

WorldShape Translated(const WorldShape& shape, const Vector3& delta) {
    WorldShape out = shape;
    out.center += delta;
    return out;
}

float UppermostFaceAt(const WorldShape& box, const Vector3& point, float tolerance) {
    const Vector3 local = ToLocal(box, point);
    float best = -1;
    for (int i = 0; i < 3; ++i)
        for (const float side : {-1.0f, 1.0f})
            if (std::fabs(local[i] - side * box.halfExtents[i]) <= tolerance) best = std::max(best, side * box.axis[i].y);
    return best;
}

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kTinySquared) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal) {
    switch (shape.kind) {
        case ShapeKind::Box: return RayBox(shape, origin, direction, maxDistance, distance, normal);
        case ShapeKind::Capsule: return RayCapsule(shape, origin, direction, maxDistance, distance, normal);
        case ShapeKind::Sphere: {
            const Vector3 m = origin - shape.center;
            if (glm::dot(m, m) < shape.radius * shape.radius) return false;
            const float t = RaySphere(origin, direction, shape.center, shape.radius);
            if (t > maxDistance) return false;
            distance = t;
            normal = Normalized(origin + direction * t - shape.center);
            return true;
        }
    }
    return false;
}

bool FindContact(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
    if (!IsRound(a) && !IsRound(b)) return BoxBox(a, b, margin, out);
    Vector3 a0, a1, b0, b1;
    Core(a, a0, a1);
    Core(b, b0, b1);
    if (IsRound(a) && !IsRound(b)) return RoundBox(a0, a1, a.radius, b, margin, out);
    if (!IsRound(a)) {
        if (!RoundBox(b0, b1, b.radius, a, margin, out)) return false;
        out.normal = -out.normal;
        return true;
    }
    return RoundRound(a0, a1, a.radius, b0, b1, b.radius, margin, out);
}

namespace {

// How far inside both boxes a point must lie for the sure answer below: far above the rounding of
// the full test, far below any shape's size.
constexpr float kSureInside = 1e-3f;

PL_INLINE bool WellInside(const WorldShape& box, const Vector3& p) {
    const Vector3 local = ToLocal(box, p);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(local[i]) > box.halfExtents[i] - kSureInside) return false;
    return true;
}

// ShareInnerPoint(a, b) is true when a ball of radius kSureInside around a point lies inside
// both boxes: then every axis sees them overlap by more than the rounding of the full test, which
// would say the same. The point tried is the one well inside `a` nearest `b`'s centre. False
// says nothing.
#if defined(__SSE__) || defined(_M_X64)
// A box in registers, for that test done three axes at a time: every lane works out the same
// products and sums, in the same order, as ToLocal, ClampToBox, ToWorld and WellInside, so the
// answers are the same bit for bit. Lane 3 is never read.
struct BoxLanes {
    __m128 centre, half, row[3], column[3];
    explicit BoxLanes(const WorldShape& b) {
        // Each load takes the next float of the shape into lane 3.
        static_assert(offsetof(WorldShape, halfExtents) + 4 * sizeof(float) <= sizeof(WorldShape));
        centre = _mm_loadu_ps(&b.center.x);
        half = _mm_loadu_ps(&b.halfExtents.x);
        for (int i = 0; i < 3; ++i) row[i] = _mm_loadu_ps(&b.axis[i].x);
        __m128 c0 = row[0], c1 = row[1], c2 = row[2], c3 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
        column[0] = c0;
        column[1] = c1;
        column[2] = c2;
    }
    // Lane i: dot(p - centre, axis i).
    __m128 ToLocal(__m128 p) const {
        const __m128 d = _mm_sub_ps(p, centre);
        const __m128 x = _mm_shuffle_ps(d, d, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 y = _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 z = _mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 2, 2));
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, column[0]), _mm_mul_ps(y, column[1])), _mm_mul_ps(z, column[2]));
    }
    __m128 ToWorld(__m128 local) const {
        const __m128 x = _mm_shuffle_ps(local, local, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 y = _mm_shuffle_ps(local, local, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 z = _mm_shuffle_ps(local, local, _MM_SHUFFLE(2, 2, 2, 2));
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(centre, _mm_mul_ps(row[0], x)), _mm_mul_ps(row[1], y)),
                          _mm_mul_ps(row[2], z));
    }
};

bool ShareInnerPoint(const BoxLanes& a, const WorldShape& aShape, const BoxLanes& b) {
    const Vector3 shrunk = aShape.halfExtents - Vector3(kSureInside);
    if (shrunk.x <= 0 || shrunk.y <= 0 || shrunk.z <= 0) return false;
    const __m128 sure = _mm_set1_ps(kSureInside);
    const __m128 hi = _mm_sub_ps(a.half, sure);
    const __m128 lo = _mm_xor_ps(hi, _mm_set1_ps(-0.0f));
    // glm's clamp is min(max(v, lo), hi), with (v < lo ? lo : v) and (hi < v ? hi : v): the
    // operand order of maxps and minps that gives the same lanes, NaN included.
    const __m128 local = _mm_min_ps(hi, _mm_max_ps(lo, a.ToLocal(b.centre)));
    const __m128 inB = b.ToLocal(a.ToWorld(local));
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), inB);
    const __m128 out = _mm_cmpgt_ps(magnitude, _mm_sub_ps(b.half, sure));
    return (_mm_movemask_ps(out) & 7) == 0;
}

bool SurelyOverlap(const WorldShape& a, const WorldShape& b) {
    const BoxLanes la(a), lb(b);
    return ShareInnerPoint(la, a, lb) || ShareInnerPoint(lb, b, la);
}
#else
bool ShareInnerPoint(const WorldShape& a, const WorldShape& b) {
    const Vector3 shrunk = a.halfExtents - Vector3(kSureInside);
    if (shrunk.x <= 0 || shrunk.y <= 0 || shrunk.z <= 0) return false;
    return WellInside(b, ToWorld(a, ClampToBox(ToLocal(a, b.center), shrunk)));
}

bool SurelyOverlap(const WorldShape& a, const WorldShape& b) { return ShareInnerPoint(a, b) || ShareInnerPoint(b, a); }
#endif

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    // Trigger tests of a large moving box (a view volume) against the furniture it holds are
    // most of them; a shared inner point answers those without the fifteen-axis test.
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box && SurelyOverlap(a, b)) return true;
    // A sphere against a box is its centre's distance from the box, as the full test finds it.
    for (const bool sphereFirst : {true, false}) {
        const WorldShape& round = sphereFirst ? a : b;
        const WorldShape& box = sphereFirst ? b : a;
        if (round.kind != ShapeKind::Sphere || box.kind != ShapeKind::Box) continue;
        const float d2 = PointBoxDistance2(ToLocal(box, round.center), box.halfExtents);
        if (d2 > kTinySquared) return round.radius - std::sqrt(d2) > 0;
        // Its centre in the box: the full test finds it in by at least its radius.
        if (round.radius > kSureInside) return true;
        break;
    }
    // A capsule whose centre lies well inside a box overlaps it (the full test pushes it out by
    // at least its radius); one whose centre is farther than its reach does not.
    for (const bool capsuleFirst : {true, false}) {
        const WorldShape& round = capsuleFirst ? a : b;
        const WorldShape& box = capsuleFirst ? b : a;
        if (round.kind != ShapeKind::Capsule || box.kind != ShapeKind::Box) continue;
        if (round.radius > kSureInside && WellInside(box, round.center)) return true;
        const float reach = round.halfLength + round.radius + kSureInside;
        const float d2 = PointBoxDistance2(ToLocal(box, round.center), box.halfExtents);
        if (d2 > reach * reach) return false;
        // A point of its segment nearer the box than its radius (less the rounding) is as sure:
        // the segment is no farther. A character's capsule through her own hit boxes is this.
        const float sure = round.radius - kSureInside;
        if (sure > 0) {
            if (d2 < sure * sure) return true;
            for (const Vector3& end : {round.SegmentStart(), round.SegmentEnd()})
                if (PointBoxDistance2(ToLocal(box, end), box.halfExtents) < sure * sure) return true;
        }
        break;
    }
    ContactPoint c;
    return FindContact(a, b, 0.0f, c) && c.depth > 0;
}

}  // namespace platform
