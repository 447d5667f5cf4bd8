#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// A fingerprint of a transform's chain of parents: tells when a collider was moved to other
// parents since its owner was found.
std::uintptr_t ChainOf(const Transform* t) {
    std::uintptr_t chain = 0;
    for (; t; t = t->parent()) chain = (chain * 1099511628211ull) ^ reinterpret_cast<std::uintptr_t>(t);
    return chain;
}

void EraseValue(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// For lists whose order does not matter.
void SwapErase(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

void Watch::TransformChanged(Transform&) { impl->OnTransformChanged(*this); }

// --- colliders -----------------------------------------------------------------------

int PhysicsWorld::Impl::AddProxy(Collider& collider) {
    int slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(proxies.size());
        proxies.emplace_back();
    }
    Proxy& p = proxies[slot];
    p = Proxy{};
    p.collider = &collider;
    p.object = &collider.gameObject();
    p.controller = dynamic_cast<CharacterController*>(&collider);
    p.id = nextId++;
    p.isTrigger = collider.isTrigger();
    p.shape = collider.worldShape();
    p.bounds = BoundsOf(p.shape);
    // A new collider is taken to stand still: a tight box until it first moves.
    p.leaf = tree.Insert(p.bounds, slot);
    collider.proxy_ = slot;
    FindOwner(slot);

    Transform& t = collider.transform();
    std::unique_ptr<Watch>& watch = watches[&t];
    if (!watch) {
        watch = std::make_unique<Watch>();
        watch->impl = this;
        watch->transform = &t;
        t.SetChangeListener(watch.get());
    }
    watch->proxies.push_back(slot);
    p.requery = true;
    QueueTest(slot);
    // Colliders below a controller belong to it from now on.
    if (p.controller) ReassignOwners(collider.gameObject());
    return slot;
}

void PhysicsWorld::Impl::RemoveProxy(int slot) {
    Proxy& p = proxies[slot];
    Collider* collider = p.collider;
    std::vector<ContactEvent> exits;
    while (!p.pairs.empty()) EndPair(p.pairs.back().key, exits);
    for (int other : p.near) SwapErase(proxies[other].near, slot);
    if (p.body) EraseValue(p.body->colliders_, slot);
    if (auto it = watches.find(&collider->transform()); it != watches.end()) {
        EraseValue(it->second->proxies, slot);
        if (it->second->proxies.empty()) {
            collider->transform().SetChangeListener(nullptr);
            watches.erase(it);
        }
    }
    tree.Remove(p.leaf);
    const bool wasController = p.controller != nullptr;
    GameObject* object = p.object;
    p = Proxy{};
    freeSlots.push_back(slot);
    collider->proxy_ = -1;
    collider->physics_ = nullptr;
    if (wasController) ReassignOwners(*object);
    // Told last, when physics no longer holds the collider: the listeners may change anything.
    std::sort(exits.begin(), exits.end(), [](const ContactEvent& x, const ContactEvent& y) { return x.key < y.key; });
    events.insert(events.end(), exits.begin(), exits.end());
    Deliver();
}

void PhysicsWorld::Impl::OnTransformChanged(Watch& watch) {
    for (int slot : watch.proxies) {
        Proxy& p = proxies[slot];
        if (!p.queued) {
            p.queued = true;
            moved.push_back(slot);
        }
        // Moved from outside: a resting body must look again at where it now is.
        if (!bodiesMoving && p.body) p.body->WakeUp();
    }
}

void PhysicsWorld::Impl::Flush() {
    tree.RebuildIfGrown();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const int slot = moved[i];
        Proxy& p = proxies[slot];
        if (!p.collider || !p.queued) continue;
        p.queued = false;
        Refresh(slot);
    }
    moved.clear();
}

void PhysicsWorld::Impl::Refresh(int slot) {
    Proxy& p = proxies[slot];
    const Vector3 before = p.shape.center;
    if (p.isTrigger != p.collider->isTrigger()) {
        p.isTrigger = !p.isTrigger;
        p.requery = true;  // who counts as a neighbour depends on it
    }
    p.shape = p.collider->worldShape();
    p.bounds = BoundsOf(p.shape);
    if (ChainOf(&p.collider->transform()) != p.chain) FindOwner(slot);
    if (!p.fat || !tree.BoundsOf(p.leaf).Contains(p.bounds)) {
        const Vector3 ahead = ClampMagnitude(p.shape.center - before, 1.0f) * kFatAhead;
        // Room for its size only once it keeps moving: a collider set up by code after it
        // joined moves once and stays, and ray casts then meet it as they did.
        const Vector3 half = p.bounds.extents();
        const float margin = kFatMargin + (p.fat ? kFatOfSize * std::max({half.x, half.y, half.z}) : 0.0f);
        p.fat = true;
        tree.Move(p.leaf, p.bounds.Expanded(margin).Swept(ahead));
        p.requery = true;
    }
    QueueTest(slot);
    WakeContacts(slot);
}

void PhysicsWorld::Impl::QueueTest(int slot) {
    Proxy& p = proxies[slot];
    if (p.testing) return;
    p.testing = true;
    tests.push_back(slot);
}

void PhysicsWorld::Impl::FindOwner(int slot) {
    Proxy& p = proxies[slot];
    Rigidbody* body = nullptr;
    GameObject* owner = nullptr;
    for (Transform* t = &p.collider->transform(); t && !body; t = t->parent()) {
        GameObject& go = t->gameObject();
        Rigidbody* rb = go.GetComponent<Rigidbody>();
        if (rb && rb->physics_) {
            body = rb;
            if (!owner) owner = &go;
        } else if (!owner) {
            // A controller or a navigation agent moves the colliders below it as one character.
            auto* cc = go.GetComponent<CharacterController>();
            auto* agent = go.GetComponent<NavMeshAgent>();
            if ((cc && cc->proxy_ >= 0) || (agent && agent->IsAlive())) owner = &go;
        }
    }
    if (body != p.body) {
        if (p.body) EraseValue(p.body->colliders_, slot);
        if (body) body->colliders_.push_back(slot);
        p.body = body;
        ++pairRevision;  // its pairs' stays may be heard again
    }
    if (!owner) owner = p.object;
    // Colliders of one owner are no one's neighbours: who is must be found again.
    if (owner != p.owner) p.requery = true;
    p.owner = owner;
    p.chain = ChainOf(&p.collider->transform());
}

void PhysicsWorld::Impl::ReassignOwners(GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>()) {
        if (c->proxy_ < 0) continue;
        FindOwner(c->proxy_);
        QueueTest(c->proxy_);
    }
}

void PhysicsWorld::Impl::FindNear(int slot) {
    Proxy& p = proxies[slot];
    const Bounds& box = tree.BoundsOf(p.leaf);
    for (std::size_t k = p.near.size(); k-- > 0;) {
        const int other = p.near[k];
        const Proxy& o = proxies[other];
        if (tree.BoundsOf(o.leaf).Intersects(box) && (p.isTrigger || o.isTrigger) && p.owner != o.owner) continue;
        p.near[k] = p.near.back();
        p.near.pop_back();
        SwapErase(proxies[other].near, slot);
    }
    // Those kept are stamped, so the query tells them at a glance instead of by a search.
    if (++nearStamp == 0) {
        for (Proxy& q : proxies) q.mark = 0;
        nearStamp = 1;
    }
    for (int other : p.near) proxies[other].mark = nearStamp;
    tree.Query(box, [&](int other) {
        Proxy& o = proxies[other];
        if (other == slot || (!p.isTrigger && !o.isTrigger) || o.owner == p.owner || o.mark == nearStamp) return;
        p.near.push_back(other);
        o.near.push_back(slot);
    });
}

void PhysicsWorld::Impl::UpdateTriggers(std::vector<ContactEvent>& exits) {
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const int slot = tests[i];
        Proxy& p = proxies[slot];
        if (!p.testing) continue;
        p.testing = false;
        if (!p.collider) continue;
        if (p.requery) {
            p.requery = false;
            FindNear(slot);
        }
        // An overlap that goes on from the last step is found among the collider's own pairs:
        // the other sides of its trigger pairs are stamped, so each tells at a glance.
        if (++pairStamp == 0) {
            for (Proxy& q : proxies) q.pairMark = 0;
            pairStamp = 1;
        }
        for (const PairRef& ref : p.pairs) {
            if (ref.pair->kind != PairKind::Trigger) continue;
            Proxy& with = proxies[ref.pair->a == slot ? ref.pair->b : ref.pair->a];
            with.pairMark = pairStamp;
            with.pairWith = ref.pair;
        }
        // A neighbour still waiting for its own test settles the pair then: the colliders of a
        // walking character all move together, and each pair of them is looked at once.
        for (int other : p.near) {
            const Proxy& o = proxies[other];
            if ((!p.isTrigger && !o.isTrigger) || p.owner == o.owner || o.testing) continue;
            if (!p.bounds.Intersects(o.bounds)) continue;
            if (!(p.id < o.id ? ShapesOverlap(p.shape, o.shape) : ShapesOverlap(o.shape, p.shape))) continue;
            if (o.pairMark == pairStamp) o.pairWith->touched = step;
            else Touch(slot, other, PairKind::Trigger, exits).touched = step;
        }
        // Backwards, as ending a pair swaps the last key into its place.
        for (std::size_t k = p.pairs.size(); k-- > 0;) {
            const PairRef ref = p.pairs[k];
            if (ref.pair->kind != PairKind::Trigger || ref.pair->touched == step) continue;
            if (proxies[ref.pair->a == slot ? ref.pair->b : ref.pair->a].testing) continue;
            EndPair(ref.key, exits);
        }
    }
    tests.clear();
}

// --- the system ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
    // The world removes its objects before its systems, so normally nothing is left here.
    for (Proxy& p : impl_->proxies)
        if (p.collider) {
            p.collider->proxy_ = -1;
            p.collider->physics_ = nullptr;
        }
    for (auto& [transform, watch] : impl_->watches) watch->transform->SetChangeListener(nullptr);
    for (Rigidbody* b : impl_->bodies) b->physics_ = nullptr;
    for (ConstantForce* f : impl_->constantForces) f->physics_ = nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& s = *impl_;
    ++s.step;
    s.Flush();
    for (ConstantForce* f : s.constantForces)
        if (Rigidbody* body = f->GetComponent<Rigidbody>())
            body->AddForce(f->force + f->transform().rotation() * f->relativeForce);
    std::vector<ContactEvent> exits;
    s.bodiesMoving = true;
    for (Rigidbody* body : s.bodies) s.StepBody(*body, dt, exits);
    s.bodiesMoving = false;
    s.Flush();
    s.UpdateTriggers(exits);
    s.CollectStepEvents(exits);
    s.Deliver();
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    impl_->gravity = gravity;
    for (Rigidbody* b : impl_->bodies) b->WakeUp();
}

int PhysicsWorld::colliderCount() const { return impl_->tree.size(); }

int PhysicsWorld::pairCount() const { return static_cast<int>(impl_->pairs.size()); }

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<const Proxy*> live;
    for (const Proxy& p : impl_->proxies)
        if (p.collider) live.push_back(&p);
    std::sort(live.begin(), live.end(), [](const Proxy* a, const Proxy* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(live.size());
    for (const Proxy* p : live) out.push_back(p->collider);
    return out;
}

std::uint64_t PhysicsWorld::solidRevision() const { return impl_->solidRevision; }

void PhysicsWorld::Register(Collider& collider) {
    if (collider.proxy_ >= 0) return;
    collider.physics_ = this;
    impl_->AddProxy(collider);
    if (!collider.isTrigger()) ++impl_->solidRevision;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.proxy_ < 0 || collider.physics_ != this) return;
    impl_->RemoveProxy(collider.proxy_);
    if (!collider.isTrigger()) ++impl_->solidRevision;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.proxy_ < 0 || collider.physics_ != this) return;
    Proxy& p = impl_->proxies[collider.proxy_];
    if (!p.queued) {
        p.queued = true;
        impl_->moved.push_back(collider.proxy_);
    }
    if (p.body) p.body->WakeUp();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.physics_) return;
    body.physics_ = this;
    body.colliders_.clear();
    impl_->bodies.push_back(&body);
    impl_->ReassignOwners(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.physics_ != this) return;
    Impl& s = *impl_;
    std::vector<ContactEvent> exits;
    s.EndContactsOf(body, exits);
    body.physics_ = nullptr;
    s.bodies.erase(std::find(s.bodies.begin(), s.bodies.end(), &body));
    const std::vector<int> carried = std::move(body.colliders_);
    body.colliders_.clear();
    for (int slot : carried) {
        s.proxies[slot].body = nullptr;
        ++s.pairRevision;
        s.FindOwner(slot);
        s.QueueTest(slot);
    }
    s.events.insert(s.events.end(), exits.begin(), exits.end());
    s.Deliver();
}

void PhysicsWorld::CharacterChanged(GameObject& root) {
    impl_->ReassignOwners(root);
}

void PhysicsWorld::AddConstantForce(ConstantForce& force) {
    if (force.physics_) return;
    force.physics_ = this;
    impl_->constantForces.push_back(&force);
}

void PhysicsWorld::RemoveConstantForce(ConstantForce& force) {
    if (force.physics_ != this) return;
    force.physics_ = nullptr;
    auto& list = impl_->constantForces;
    list.erase(std::find(list.begin(), list.end(), &force));
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& controller, const Vector3& motion) {
    return impl_->Move(controller, motion);
}

}  // namespace platform
