/*
 * Tests the narrow-phase geometry: contacts, overlaps, ray casts and bounds of spheres, capsules
 * and boxes. Small builders make the shapes. Some tests compare with results worked out by hand;
 * others draw random shapes from fixed seeds and compare a direct answer with dense sampling or
 * with the full contact test. In a contact the normal points from the second shape towards the
 * first, and depth is positive for overlap and negative for a gap.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/Geometry.h"

using namespace platform;

namespace {

WorldShape Ball(const Vector3& c, float r) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

// The half length runs from the centre to the end of the inner segment, without the round cap, so
// the whole capsule is 2 * (halfLength + r) long. The axis is normalised here and must not be
// zero.
WorldShape Capsule(const Vector3& c, const Vector3& axis, float halfLength, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = c;
    s.axis[0] = glm::normalize(axis);
    s.halfLength = halfLength;
    s.radius = r;
    return s;
}

// Sizes are half extents along the box's own turned axes, and q must be a unit quaternion to keep
// those axes at length 1.
WorldShape Box(const Vector3& c, const Vector3& half, const Quaternion& q = Quat::identity) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.axis[0] = q * Vec3::right;
    s.axis[1] = q * Vec3::up;
    s.axis[2] = q * Vec3::forward;
    s.halfExtents = half;
    return s;
}

TEST(Geometry, ContactsTellHowDeepAndWhichWayOutForEveryPairOfKinds) {
    struct Case {
        const char* what;
        WorldShape a, b;
        Vector3 normal;
        float depth;
    };
    // A ball of radius 0.5 at height 0.4 reaches 0.1 below the floor's top, hence depth 0.1;
    // swapping the two shapes flips the normal. A ball whose centre is inside a box must travel to
    // the nearest face plus its radius: 0.3 + 0.1 = 0.4. The capsule over the edge has its lower
    // segment end at (1.3, 0.9), which is (0.3, 0.4) from the edge at (1, 0.5); that distance
    // equals its radius, so the depth is 0.
    const Case cases[] = {
        {"ball sunk into a floor", Ball({0, 0.4f, 0}, 0.5f), Box({0, -1, 0}, {5, 1, 5}), {0, 1, 0}, 0.1f},
        {"floor under a ball", Box({0, -1, 0}, {5, 1, 5}), Ball({0, 0.4f, 0}, 0.5f), {0, -1, 0}, 0.1f},
        {"ball a little off a floor", Ball({0, 0.505f, 0}, 0.5f), Box({0, -1, 0}, {5, 1, 5}), {0, 1, 0}, -0.005f},
        {"ball centred in a box leaves by the nearest face", Ball({0, 0.2f, 0}, 0.1f), Box({0, 0, 0}, {1, 0.5f, 1}),
         {0, 1, 0}, 0.4f},
        {"capsule lying through a box leaves upward", Capsule({0, 0.4f, 0}, {1, 0, 0}, 2, 0.2f),
         Box({0, 0, 0}, {1, 0.5f, 1}), {0, 1, 0}, 0.3f},
        {"capsule standing on a box's edge", Capsule({1.3f, 1.4f, 0}, {0, 1, 0}, 0.5f, 0.5f),
         Box({0, 0, 0}, {1, 0.5f, 1}), glm::normalize(Vector3(0.3f, 0.4f, 0)), 0.0f},
        {"two balls", Ball({1, 0, 0}, 0.6f), Ball({0, 0, 0}, 0.6f), {1, 0, 0}, 0.2f},
        {"ball against a capsule's side", Ball({0.5f, 0.3f, 0}, 0.25f), Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f),
         {1, 0, 0}, 0.25f},
        {"crossed capsules", Capsule({0, 0.5f, 0}, {1, 0, 0}, 1, 0.3f), Capsule({0, 0, 0}, {0, 0, 1}, 1, 0.3f),
         {0, 1, 0}, 0.1f},
        {"box resting on a box", Box({0, 0.95f, 0}, {0.5f, 0.5f, 0.5f}), Box({0, 0, 0}, {2, 0.5f, 2}), {0, 1, 0},
         0.05f},
        {"box turned about the vertical on a box", Box({0, 0.95f, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 30, 0)),
         Box({0, 0, 0}, {2, 0.5f, 2}), {0, 1, 0}, 0.05f},
        {"box pressed into a wall turned 90 degrees", Box({-0.4f, 0, 0}, {0.5f, 0.5f, 0.5f}),
         Box({0.5f, 0, 0}, {2, 2, 0.5f}, Quat::Euler(0, 90, 0)), {-1, 0, 0}, 0.1f},
    };
    for (const Case& c : cases) {
        ContactPoint contact;
        // The margin of 0.01 lets the ball hovering 0.005 above the floor still count as a
        // contact, with negative depth.
        ASSERT_TRUE(FindContact(c.a, c.b, 0.01f, contact)) << c.what;
        EXPECT_NEAR(contact.depth, c.depth, 1e-4f) << c.what;
        EXPECT_NEAR(glm::length(contact.normal - c.normal), 0.0f, 1e-4f) << c.what;
    }
}

TEST(Geometry, ShapesFartherApartThanTheMarginDoNotTouch) {
    ContactPoint c;
    // The gaps are 0.02 here and 0.1 in the next two checks, each wider than the margin passed.
    EXPECT_FALSE(FindContact(Ball({0, 0.52f, 0}, 0.5f), Box({0, -1, 0}, {5, 1, 5}), 0.01f, c));
    EXPECT_FALSE(FindContact(Box({0, 1.1f, 0}, Vector3(0.5f)), Box({0, 0, 0}, Vector3(0.5f)), 0.05f, c));
    EXPECT_FALSE(FindContact(Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), Capsule({1.1f, 0, 0}, {0, 1, 0}, 1, 0.5f), 0.05f, c));
    // A box turned 45 degrees about z is farther from a neighbour than its unturned bounds say.
    EXPECT_FALSE(ShapesOverlap(Box({0, 0, 0}, Vector3(0.5f), Quat::Euler(0, 0, 45)), Ball({0.7f, 0.7f, 0}, 0.2f)));
    // Unturned, the box has a corner at (0.5, 0.5), 0.283 from the ball's centre and so within its
    // radius of 0.3.
    EXPECT_TRUE(ShapesOverlap(Box({0, 0, 0}, Vector3(0.5f)), Ball({0.7f, 0.7f, 0}, 0.3f)));
}

// Probes a point with a tiny ball, so points up to about 1e-5 outside the surface also count as
// inside.
bool Inside(const WorldShape& shape, const Vector3& p) { return ShapesOverlap(Ball(p, 1e-5f), shape); }

TEST(Geometry, RaysEnterEveryShapeAtItsSurfaceAndMissOnlyWhatTheyMiss) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    auto v = [&] { return Vector3(u(rng), u(rng), u(rng)); };
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        WorldShape shape;
        const Quaternion q = glm::normalize(Quaternion(u(rng), u(rng), u(rng), u(rng)));
        switch (i % 3) {
            case 0: shape = Box(v(), glm::abs(v()) + 0.1f, q); break;
            case 1: shape = Ball(v(), std::fabs(u(rng)) + 0.1f); break;
            default: shape = Capsule(v(), v() + 0.01f, std::fabs(u(rng)), std::fabs(u(rng)) * 0.5f + 0.1f); break;
        }
        const Vector3 origin = v() * 4.0f;
        // The checks below assume that the ray starts outside and enters through the surface.
        if (Inside(shape, origin)) continue;
        // Aims near the centre with some scatter, so that both hits and misses occur.
        const Vector3 dir = glm::normalize(shape.center + v() * 1.2f - origin);
        float distance = 0;
        Vector3 normal;
        const bool hit = RaycastShape(shape, origin, dir, 10, distance, normal);
        const float reach = hit ? distance : 10.0f;
        // Nothing of the shape lies on the ray before the hit (or anywhere, on a miss).
        for (int k = 0; k < 400; ++k) {
            // The samples are pulled back by 0.002 so that rounding near the hit does not count as
            // being inside; those that fall behind the origin are skipped.
            const float t = reach * (static_cast<float>(k) / 400.0f) - 2e-3f;
            if (t > 0) {
                ASSERT_FALSE(Inside(shape, origin + dir * t)) << i << " at " << t << " of " << reach;
            }
        }
        if (!hit) continue;
        ++hits;
        const Vector3 p = origin + dir * distance;
        // Just past the hit the ray must be inside, unless it grazes the surface, where 0.002
        // further on it may already have left again.
        EXPECT_TRUE(Inside(shape, p + dir * 2e-3f) || std::fabs(glm::dot(normal, dir)) < 0.05f) << i;
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f) << i;
        EXPECT_LT(glm::dot(normal, dir), 1e-4f) << i << " the normal faces the ray";
    }
    // Keeps the test from passing on misses alone, which skip the checks on the hit point and
    // normal.
    EXPECT_GT(hits, 100);
}

TEST(Geometry, CapsuleToBoxDistanceMatchesASampledSearch) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1);
    auto v = [&] { return Vector3(u(rng), u(rng), u(rng)); };
    for (int i = 0; i < 300; ++i) {
        const WorldShape box = Box(v(), glm::abs(v()) * 0.8f + 0.05f, glm::normalize(Quaternion(u(rng), u(rng), u(rng), u(rng))));
        const WorldShape capsule = Capsule(v() * 2.5f, v() + 0.01f, std::fabs(u(rng)) + 0.1f, 0.1f);
        // The sampled distance from the segment to the box, through tiny balls along it.
        float sampled = 1e9f;
        for (int k = 0; k <= 2000; ++k) {
            // Runs from -1 to 1, covering the segment from end to end. The half length is at most
            // 1.1, so samples lie no more than about 0.0011 apart.
            const float t = static_cast<float>(k) / 1000.0f - 1.0f;
            ContactPoint c;
            // A ball of radius 0 has a depth of minus its distance to the box, and the margin of
            // 100 is far wider than the scene, so distant pairs are reported too.
            if (FindContact(Ball(capsule.center + capsule.axis[0] * (capsule.halfLength * t), 0), box, 100, c))
                sampled = std::min(sampled, -c.depth);
        }
        ContactPoint c;
        if (sampled <= 0) continue;  // the segment enters the box
        ASSERT_TRUE(FindContact(capsule, box, 100, c));
        // Depth is the radius minus the segment's distance, so this difference gives the distance
        // back.
        EXPECT_NEAR(capsule.radius - c.depth, sampled, 2e-3f) << i;
        // Samples can miss the closest point but cannot be closer than it, so this side gets a
        // much tighter tolerance.
        EXPECT_LE(capsule.radius - c.depth, sampled + 1e-5f) << i << " never farther than a sample";
    }
}

// The overlap test takes short cuts for box pairs that share an inner point and for spheres on
// boxes; its answers must stay those of the full contact test, touching and thin boxes included.
TEST(Geometry, OverlapAgreesWithTheContactTestForBoxesAndBalls) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    auto v = [&] { return Vector3(u(rng), u(rng), u(rng)); };
    auto turn = [&] { return glm::normalize(Quaternion(u(rng), u(rng), u(rng), u(rng))); };
    // A zero margin can still report shapes that just touch, so a positive depth is required as
    // well.
    auto full = [](const WorldShape& a, const WorldShape& b) {
        ContactPoint c;
        return FindContact(a, b, 0.0f, c) && c.depth > 0;
    };
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool thin = i % 5 == 0;
        // This box is unturned for each third i and the next one for each even i, so each sixth
        // pair is aligned with the axes.
        const WorldShape a = Box(v() * 2.0f, glm::abs(v()) * 3.0f + 0.05f, i % 3 ? turn() : Quat::identity);
        // A thin box has no height at all, which tests flat shapes that have no inside.
        const WorldShape b = Box(v() * 2.0f, thin ? Vector3(1, 0, 1) : glm::abs(v()) + 0.02f, i % 2 ? turn() : Quat::identity);
        const WorldShape ball = Ball(v() * 3.0f, std::fabs(u(rng)) + 0.01f);
        const WorldShape capsule = Capsule(v() * 3.0f, v() + 0.01f, std::fabs(u(rng)) + 0.1f, std::fabs(u(rng)) * 0.5f + 0.01f);
        // The mixed pairs are asked in both orders, since the answer must not depend on which
        // shape comes first.
        ASSERT_EQ(ShapesOverlap(capsule, a), full(capsule, a)) << i;
        ASSERT_EQ(ShapesOverlap(b, capsule), full(b, capsule)) << i;
        ASSERT_EQ(ShapesOverlap(a, b), full(a, b)) << i;
        ASSERT_EQ(ShapesOverlap(b, a), full(b, a)) << i;
        ASSERT_EQ(ShapesOverlap(ball, a), full(ball, a)) << i;
        ASSERT_EQ(ShapesOverlap(a, ball), full(a, ball)) << i;
        overlapping += full(a, b);
    }
    // Boxes face to face and a ball resting on one: touching is no overlap.
    const WorldShape floor = Box({0, -0.5f, 0}, {5, 0.5f, 5});
    // The box's underside and the floor's top are both at y = 0, and the ball below likewise just
    // reaches it.
    EXPECT_FALSE(ShapesOverlap(floor, Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f})));
    EXPECT_FALSE(ShapesOverlap(Ball({0, 1, 0}, 1), floor));
    // This turned box spans y from -0.5 to 0.5, so its lower half is sunk into the floor.
    EXPECT_TRUE(ShapesOverlap(floor, Box({1, 0, 1}, {3, 0.5f, 0.2f}, Quat::Euler(0, 30, 0))));
    // Makes sure the random pairs overlap often enough for agreement to mean something.
    EXPECT_GT(overlapping, 500);
}

TEST(Geometry, BoundsHoldRotatedShapes) {
    const WorldShape box = Box({1, 2, 3}, {1, 0.5f, 0.25f}, Quat::Euler(0, 90, 0));
    const Bounds b = BoundsOf(box);
    // The quarter turn swaps the x and z half extents: x reaches 1 - 0.25 = 0.75 and z reaches 3 +
    // 1 = 4.
    EXPECT_NEAR(b.min.x, 0.75f, 1e-5f);
    EXPECT_NEAR(b.max.z, 4.0f, 1e-5f);
    const Bounds c = BoundsOf(Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f));
    // The half length of 1 and the cap of 0.5 add up along the axis; across it the radius alone
    // counts.
    EXPECT_NEAR(c.max.y, 1.5f, 1e-5f);
    EXPECT_NEAR(c.min.x, -0.5f, 1e-5f);
}

}  // namespace
