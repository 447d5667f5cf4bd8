// Moving rigid bodies and character controllers against solid colliders.

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Speed below which a body counts as still, and how long it must stay so before it sleeps.
constexpr float kSleepSpeed = 0.05f;
constexpr float kTimeToSleep = 0.5f;
// Share of the speed into a surface that sliding along it loses.
constexpr float kFriction = 0.6f;
// A move is cut into substeps no longer than this share of the shape's inner radius, so that it
// cannot pass through a wall between two looks.
constexpr float kStepOfRadius = 0.5f;
constexpr int kMaxBodySubsteps = 16;
constexpr int kMaxControllerSubsteps = 64;
constexpr int kResolveRounds = 4;
// Contacts whose normal points further down than this are ceilings to a controller.
constexpr float kCeilingY = -0.05f;
// Ground holds a controller up by a push straight up; below this the push would be too long.
constexpr float kLeastGroundY = 0.1f;

int SubstepsFor(float length, float innerRadius, int most) {
    const float longest = kStepOfRadius * std::max(innerRadius, 1e-3f);
    const float steps = std::ceil(length / longest);
    // Compared as a float: a length that overflowed would not fit an int.
    if (!(steps > 1)) return 1;
    return steps >= static_cast<float>(most) ? most : static_cast<int>(steps);
}

/// The latest contact found between one of the mover's colliders and another proxy.
struct Found {
    int self;
    int other;
    ContactPoint contact;
    Vector3 velocity;  // the mover's when first found
};

void Remember(std::vector<Found>& found, int self, int other, const ContactPoint& c, const Vector3& velocity) {
    for (Found& f : found)
        if (f.self == self && f.other == other) {
            f.contact = c;
            return;
        }
    found.push_back({self, other, c, velocity});
}

Vector3 VelocityOf(const Proxy& p) {
    return p.body && !p.body->isKinematic() ? p.body->velocity() : Vector3(0.0f);
}

}  // namespace

void PhysicsWorld::Impl::StepBody(Rigidbody& body, float dt, std::vector<ContactEvent>& exits) {
    if (body.isKinematic_ || body.sleeping_) {
        body.pendingAcceleration_ = Vector3(0.0f);
        return;
    }
    Vector3& v = body.velocity_;
    if (body.useGravity_) v += gravity * dt;
    v += body.pendingAcceleration_ * dt;
    body.pendingAcceleration_ = Vector3(0.0f);
    if (body.drag_ > 0) v *= std::max(0.0f, 1.0f - body.drag_ * dt);
    const Vector3 displacement = v * dt;
    Transform& transform = body.transform();

    std::vector<int> solids;
    Bounds region;
    float inner = std::numeric_limits<float>::infinity();
    for (int slot : body.colliders_) {
        const Proxy& p = proxies[slot];
        if (p.isTrigger) continue;
        region = solids.empty() ? p.bounds : region.Union(p.bounds);
        inner = std::min(inner, InnerRadius(p.shape));
        solids.push_back(slot);
    }
    if (solids.empty()) {
        // Nothing solid to stop it: it just flies.
        if (glm::dot(displacement, displacement) > 0) transform.SetPosition(transform.position() + displacement);
        body.stillTime_ = 0;
        return;
    }

    scratch.clear();
    tree.Query(region.Swept(displacement).Expanded(kContactOffset), [&](int q) {
        const Proxy& o = proxies[q];
        if (o.isTrigger || o.body == &body) return;
        if (o.controller && !o.controller->detectCollisions()) return;
        scratch.push_back(q);
    });

    std::vector<Found> found;
    Vector3 offset{0.0f};
    const int substeps = SubstepsFor(glm::length(displacement), inner, kMaxBodySubsteps);
    for (int substep = 0; substep < substeps; ++substep) {
        offset += displacement / static_cast<float>(substeps);
        for (int round = 0; round < kResolveRounds; ++round) {
            bool pushed = false;
            for (int self : solids) {
                const Proxy& s = proxies[self];
                for (int other : scratch) {
                    const Proxy& o = proxies[other];
                    if (o.owner == s.owner) continue;
                    ContactPoint c;
                    if (!FindContact(Translated(s.shape, offset), o.shape, kContactOffset, c)) continue;
                    Remember(found, self, other, c, v);
                    if (c.depth <= kRestingPenetration) continue;
                    offset += c.normal * (c.depth - kRestingPenetration);
                    pushed = true;
                    const float into = glm::dot(v, c.normal);
                    if (into < 0) {
                        v -= c.normal * into;
                        // Sliding loses speed in proportion to how hard the body pressed.
                        const float speed = glm::length(v);
                        const float loss = -into * kFriction;
                        v = speed <= loss ? Vector3(0.0f) : v * (1.0f - loss / speed);
                    }
                }
            }
            if (!pushed) break;
        }
    }

    if (glm::dot(v, v) < kSleepSpeed * kSleepSpeed) {
        body.stillTime_ += dt;
        if (body.stillTime_ >= kTimeToSleep) {
            body.sleeping_ = true;
            v = Vector3(0.0f);
        }
    } else {
        body.stillTime_ = 0;
    }
    // A resting body ends where it began: leave its transform, and everything it feeds, alone.
    if (glm::dot(offset, offset) > 1e-12f) {
        transform.SetPosition(transform.position() + offset);
        Flush();  // the bodies stepped after this one meet it where it now is
    }

    for (const Found& f : found) {
        Pair& pair = Touch(f.self, f.other, PairKind::Contact, exits);
        const bool selfIsA = pair.a == f.self;
        pair.touched = step;
        pair.source = &body;
        pair.byController = false;
        pair.contact = f.contact;
        if (!selfIsA) pair.contact.normal = -f.contact.normal;
        const Vector3 otherVelocity = VelocityOf(proxies[f.other]);
        pair.velocityA = selfIsA ? f.velocity : otherVelocity;
        pair.velocityB = selfIsA ? otherVelocity : f.velocity;
    }
}

CollisionFlags PhysicsWorld::Impl::Move(CharacterController& controller, const Vector3& motion) {
    if (controller.proxy_ < 0) {
        Log::Error("CharacterController.Move called on inactive controller " + controller.name());
        return CollisionFlags::None;
    }
    Flush();
    const int self = controller.proxy_;
    ++controller.moves_;
    WorldShape shape = controller.worldShape();
    const Vector3 start = shape.center;
    const float skin = std::max(controller.skinWidth_, 1e-3f);
    const float groundY =
        std::max(std::cos(std::clamp(controller.slopeLimit_, 0.0f, 90.0f) * Mathf::Deg2Rad), 0.01f);
    const Vector3 across{motion.x, 0, motion.z};
    const bool walking = glm::dot(across, across) > 1e-12f;
    // Lifted by the step offset while walking, so the walk passes over what is low enough.
    const float lift = walking ? std::max(controller.stepOffset_, 0.0f) : 0.0f;
    const float rise = lift + std::max(motion.y, 0.0f);

    std::vector<int> solids;
    const GameObject* owner = proxies[self].owner;
    const Bounds region =
        BoundsOf(shape).Swept(motion).Swept(Vec3::up * rise).Expanded(skin + kContactOffset);
    tree.Query(region, [&](int q) {
        const Proxy& o = proxies[q];
        if (q == self || o.isTrigger || o.owner == owner) return;
        if (o.controller && !o.controller->detectCollisions()) return;
        solids.push_back(q);
    });

    Vector3 pos = start;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Found> found;
    const float feet = start.y - shape.halfLength - shape.radius;
    const float stepTop = feet + std::max(controller.stepOffset_, 0.0f) + kContactOffset;
    // Ground is no higher than a step above where the feet began: a walkable slope, or the
    // walkable top of a box met on its edge, so that the round bottom settles on a low step.
    auto isGround = [&](const Proxy& o, const ContactPoint& c) {
        if (c.normal.y < kLeastGroundY || c.point.y > stepTop) return false;
        if (c.normal.y >= groundY) return true;
        return o.shape.kind == ShapeKind::Box && UppermostFaceAt(o.shape, c.point, kContactOffset) >= groundY;
    };
    // Pushes the capsule out of what it overlaps: straight up off ground, so it does not creep
    // down slopes; sideways off walls, steep slopes and edges too high to step on.
    auto resolve = [&](CollisionFlags allowed) {
        for (int round = 0; round < kResolveRounds; ++round) {
            bool pushed = false;
            for (int q : solids) {
                shape.center = pos;
                ContactPoint c;
                const Proxy& o = proxies[q];
                if (!FindContact(shape, o.shape, skin, c)) continue;
                Remember(found, self, q, c, Vector3(0.0f));
                const Vector3& n = c.normal;
                CollisionFlags side;
                Vector3 push;
                if (isGround(o, c)) {
                    side = CollisionFlags::Below;
                    push = Vec3::up * (c.depth / n.y);
                } else if (n.y < kCeilingY) {
                    side = CollisionFlags::Above;
                    push = n * c.depth;
                } else {
                    side = CollisionFlags::Sides;
                    const Vector3 flat{n.x, 0, n.z};
                    const float len2 = glm::dot(flat, flat);
                    push = len2 > 0.01f ? flat * (c.depth / len2) : n * c.depth;
                }
                // Ground within the skin holds the controller up; walls and ceilings must be met.
                if (HasAny(allowed, side) && (side == CollisionFlags::Below || c.depth > 0)) flags = flags | side;
                if (c.depth > 0) {
                    pos += push;
                    pushed = true;
                }
            }
            if (!pushed) break;
        }
    };
    auto slide = [&](const Vector3& delta, CollisionFlags allowed) {
        const int substeps = SubstepsFor(glm::length(delta), shape.radius, kMaxControllerSubsteps);
        for (int substep = 0; substep < substeps; ++substep) {
            pos += delta / static_cast<float>(substeps);
            resolve(allowed);
        }
    };

    const CollisionFlags any = CollisionFlags::Sides | CollisionFlags::Above | CollisionFlags::Below;
    if (rise > 0) slide(Vec3::up * rise, CollisionFlags::Above);
    const float risen = pos.y - start.y;
    if (walking) slide(across, any);
    const float drop = std::min(lift, std::max(risen, 0.0f)) - std::min(motion.y, 0.0f);
    if (drop > 0) slide(Vec3::down * drop, CollisionFlags::Below | CollisionFlags::Sides);
    if (rise <= 0 && !walking && drop <= 0) resolve(any);

    const Vector3 delta = pos - start;
    if (glm::dot(delta, delta) > 1e-12f) {
        Transform& t = controller.transform();
        t.SetPosition(t.position() + delta);
    }
    const float dt = world.deltaTime();
    controller.velocity_ = dt > 0 ? delta / dt : Vector3(0.0f);
    controller.collisionFlags_ = flags;

    std::vector<ContactEvent> exits;
    for (const Found& f : found) {
        Pair& pair = Touch(self, f.other, PairKind::Contact, exits);
        const bool selfIsA = pair.a == self;
        pair.touched = controller.moves_;
        pair.source = &controller;
        pair.byController = true;
        pair.contact = f.contact;
        if (!selfIsA) pair.contact.normal = -f.contact.normal;
        const Vector3 otherVelocity = VelocityOf(proxies[f.other]);
        pair.velocityA = selfIsA ? controller.velocity_ : otherVelocity;
        pair.velocityB = selfIsA ? otherVelocity : controller.velocity_;
    }
    if (!exits.empty()) {
        events.insert(events.end(), exits.begin(), exits.end());
        Deliver();
    }
    return flags;
}

}  // namespace platform
