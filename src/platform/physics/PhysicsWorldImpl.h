#pragma once

// The inside of PhysicsWorld, shared by its source files and by no one else.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/TransformListener.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Colliders closer than this count as touching for contact events and for resting.
inline constexpr float kContactOffset = 0.01f;
// Bodies are left this deep in what they rest on, so the contact holds steady from step to step.
inline constexpr float kRestingPenetration = 0.005f;
// A collider that moves keeps this much room around it in the broad phase, so small moves
// leave the tree alone; the room grows ahead of it by this many of its last moves, and, once it
// has moved before, by this share of its half size: a long box that turns (a view volume)
// sweeps far at its ends.
inline constexpr float kFatMargin = 0.2f;
inline constexpr float kFatAhead = 2.0f;
inline constexpr float kFatOfSize = 0.2f;

struct Pair;

/// A pair a proxy is in: its key and where it lives (map nodes stay put until erased).
struct PairRef {
    std::uint64_t key = 0;
    Pair* pair = nullptr;
};

/// One collider in physics.
struct Proxy {
    Collider* collider = nullptr;  // null: a free slot
    GameObject* object = nullptr;
    CharacterController* controller = nullptr;  // when the collider is one
    std::uint32_t id = 0;                       // order of joining: pair keys and event order
    WorldShape shape;
    Bounds bounds;     // tight, around `shape`
    int leaf = -1;     // in the broad phase
    bool isTrigger = false;
    bool fat = false;     // has moved, so its leaf carries a margin
    bool queued = false;  // its transform moved since it was last read
    bool testing = false; // waits for a trigger test
    bool requery = false; // its broad-phase box changed: its neighbours must be found again
    Rigidbody* body = nullptr;     // the attached rigid body
    GameObject* owner = nullptr;   // its body's, controller's or agent's object, else its own; one owner, no pairs
    std::uintptr_t chain = 0;      // fingerprint of the parents `owner` was found through
    std::vector<PairRef> pairs;
    int contacts = 0;  // how many of `pairs` are contacts
    std::uint32_t mark = 0;  // FindNear's stamp: already in the neighbours being gathered
    /// UpdateTriggers' stamp: the collider being tested is in trigger pair `pairWith` with this one.
    std::uint32_t pairMark = 0;
    Pair* pairWith = nullptr;
    /// By pair kind: when (World::creations) no component on this side was found to hear a
    /// stay, with the body whose object was asked too. Holds until anything is created.
    struct QuietStay {
        std::uint64_t at = 0;
        const Rigidbody* body = nullptr;
    } quiet[2];
    /// Proxies of other owners whose broad-phase boxes touch this one's, where one of the two is
    /// a trigger: the only ones a trigger test must look at. Kept on both sides.
    std::vector<int> near;
};

enum class PairKind : std::uint8_t { Trigger, Contact };

/// Two colliders that touch.
struct Pair {
    int a = -1, b = -1;  // proxy slots; `a` joined first
    PairKind kind = PairKind::Trigger;
    bool entered = false;  // its enter was told
    std::uint64_t touched = 0;  // the step (triggers, bodies) or the move (controllers) that last found it
    const void* source = nullptr;  // the Rigidbody or CharacterController that found a contact
    bool byController = false;
    ContactPoint contact;  // normal from b toward a
    Vector3 velocityA{0.0f}, velocityB{0.0f};
};

enum class EventKind : std::uint8_t { Enter, Stay, Exit };

/// A pair's news, with what both sides are told.
struct ContactEvent {
    EventKind kind = EventKind::Enter;
    PairKind pair = PairKind::Trigger;
    std::uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    ContactPoint contact;
    Vector3 velocityA{0.0f}, velocityB{0.0f};
    /// Enters and stays: the pair, valid while no pair has been removed since `erasures`.
    Pair* live = nullptr;
    std::uint64_t erasures = 0;
};

/// Listens to one transform for the proxies on it.
struct Watch final : TransformListener {
    PhysicsWorld::Impl* impl = nullptr;
    Transform* transform = nullptr;
    std::vector<int> proxies;
    void TransformChanged(Transform& t) override;
};

struct PhysicsWorld::Impl {
    explicit Impl(World& w) : world(w) {}

    World& world;
    Vector3 gravity{0, -9.81f, 0};
    AabbTree tree;
    std::vector<Proxy> proxies;
    std::uint64_t solidRevision = 0;  // solid colliders that joined or left
    std::vector<int> freeSlots;
    std::uint32_t nextId = 1;
    std::unordered_map<const Transform*, std::unique_ptr<Watch>> watches;
    std::vector<int> moved;  // proxies whose transforms moved
    std::vector<int> tests;  // proxies to test for trigger overlaps
    std::vector<Rigidbody*> bodies;
    std::vector<ConstantForce*> constantForces;
    std::map<std::uint64_t, Pair> pairs;
    std::uint64_t pairErasures = 0;  // pairs removed so far: tells when a held Pair* may dangle
    std::vector<std::uint64_t> contactKeys;  // the contact pairs, in no order
    /// The pairs whose enters or stays are queued each step, in key order: every pair but the
    /// entered ones where neither side hears stays (see QuietSide). Kept up to date as pairs
    /// come, go, enter and go quiet; made anew from all the pairs when anything was created or a
    /// collider changed body (`pairRevision`).
    std::vector<PairRef> loud;
    std::uint64_t pairRevision = 1, loudRevision = 0, loudCreations = 0;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> stays;  // scratch of CollectStepEvents
    std::vector<std::uint64_t> lapsing;  // scratch of CollectStepEvents
    bool delivering = false;
    std::vector<int> scratch;  // candidate proxies of the body being stepped
    std::uint32_t nearStamp = 0;  // FindNear's last stamp
    std::uint32_t pairStamp = 0;  // UpdateTriggers' last stamp
    std::uint64_t step = 0;
    bool bodiesMoving = false;  // physics itself is moving transforms

    // Colliders (PhysicsWorld.cpp).
    int AddProxy(Collider& collider);
    void RemoveProxy(int slot);
    void OnTransformChanged(Watch& watch);
    /// Re-reads every proxy whose transform moved.
    void Flush();
    void Refresh(int slot);
    void QueueTest(int slot);
    void FindOwner(int slot);
    /// Finds owners anew for the colliders under `root`, after a body, controller or agent came or went.
    void ReassignOwners(GameObject& root);
    /// Finds the proxy's neighbours anew in the broad phase, dropping those that moved away.
    void FindNear(int slot);
    void UpdateTriggers(std::vector<ContactEvent>& exits);

    // Pairs and events (PhysicsEvents.cpp).
    static std::uint64_t KeyOf(const Proxy& a, const Proxy& b);
    /// The pair of the two proxies, made if new (a pair of another kind ends first).
    Pair& Touch(int slotA, int slotB, PairKind kind, std::vector<ContactEvent>& exits);
    /// Removes the pair; its exit joins `exits` when its enter was told.
    void EndPair(std::uint64_t key, std::vector<ContactEvent>& exits);
    /// Ends the contacts a body found.
    void EndContactsOf(const Rigidbody& body, std::vector<ContactEvent>& exits);
    ContactEvent MakeEvent(EventKind kind, std::uint64_t key, const Pair& pair) const;
    /// Wakes the bodies in contact with the proxy.
    void WakeContacts(int slot);
    /// Ends contacts no longer found; queues the step's exits, enters and stays.
    void CollectStepEvents(std::vector<ContactEvent>& exits);
    /// Tells the queued events, and those queued while telling.
    void Deliver();
    /// Where the pair of `key` is or would go in `loud`.
    std::vector<PairRef>::iterator LoudAt(std::uint64_t key);
    /// Takes the pair out of `loud`.
    void DropLoud(std::uint64_t key);
    /// Takes the pair out of `loud` when it has entered and neither side hears its stays.
    void DropLoudIfQuiet(const PairRef& ref);
    /// No component on this side of a pair of `kind` hears stays, as last found (see QuietStay).
    bool QuietSide(int slot, PairKind kind, const Rigidbody* body, std::uint64_t now) const;
    /// Tells a stay to both sides of the pair in `slotA` and `slotB`.
    void TellStay(const ContactEvent& e, int slotA, int slotB);

    // Motion (PhysicsMotion.cpp).
    void StepBody(Rigidbody& body, float dt, std::vector<ContactEvent>& exits);
    CollisionFlags Move(CharacterController& controller, const Vector3& motion);
};

}  // namespace platform
