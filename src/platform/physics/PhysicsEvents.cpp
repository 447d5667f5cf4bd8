// Pairs of touching colliders, and telling the components about them.

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

void EraseKey(std::vector<std::uint64_t>& keys, std::uint64_t key) {
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return;
    *it = keys.back();
    keys.pop_back();
}

void EraseRef(std::vector<PairRef>& refs, std::uint64_t key) {
    auto it = std::find_if(refs.begin(), refs.end(), [key](const PairRef& r) { return r.key == key; });
    if (it == refs.end()) return;
    *it = refs.back();
    refs.pop_back();
}

void Notify(Component& c, const ContactEvent& e, Collider& other, const Collision* collision) {
    if (collision) {
        switch (e.kind) {
            case EventKind::Enter: c.OnCollisionEnter(*collision); break;
            case EventKind::Stay: c.OnCollisionStay(*collision); break;
            case EventKind::Exit: c.OnCollisionExit(*collision); break;
        }
        return;
    }
    switch (e.kind) {
        case EventKind::Enter: c.OnTriggerEnter(other); break;
        case EventKind::Stay: c.OnTriggerStay(other); break;
        case EventKind::Exit: c.OnTriggerExit(other); break;
    }
}

bool HearsStay(const Component& c, PairKind kind) {
    return kind == PairKind::Contact ? c.GetType().hasCollisionStay : c.GetType().hasTriggerStay;
}

// Tells one side: every live component of its collider's object, and of its body's object
// when that is another one. A side whose collider was destroyed hears nothing. For a stay,
// false when no component told has a handler of its own for it.
bool TellSide(const ContactEvent& e, bool sideA) {
    Collider& self = sideA ? *e.a : *e.b;
    Collider& other = sideA ? *e.b : *e.a;
    if (!self.IsAlive()) return false;
    Collision collision;
    if (e.pair == PairKind::Contact) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.transform = &other.transform();
        collision.rigidbody = sideA ? e.bodyB : e.bodyA;
        collision.point = e.contact.point;
        collision.normal = sideA ? e.contact.normal : -e.contact.normal;
        collision.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    }
    const Collision* told = e.pair == PairKind::Contact ? &collision : nullptr;
    // The receivers are listed before anyone is told, since a handler may add or remove
    // components. One list is reused across the many events of a step; a handler that somehow
    // tells events itself gets a list of its own.
    static std::vector<Component*> shared;
    static int depth = 0;
    std::vector<Component*> own;
    std::vector<Component*>& receivers = depth == 0 ? shared : own;
    receivers.clear();
    self.gameObject().AppendComponents(receivers);
    const Rigidbody* body = sideA ? e.bodyA : e.bodyB;
    if (body && body->IsAlive() && &body->gameObject() != &self.gameObject())
        body->gameObject().AppendComponents(receivers);
    ++depth;
    bool heard = false;
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        if (!receivers[i]->IsAlive()) continue;
        // A stay reaches only the components with a handler of their own; the default does nothing.
        if (e.kind == EventKind::Stay) {
            if (!HearsStay(*receivers[i], e.pair)) continue;
            heard = true;
        }
        Notify(*receivers[i], e, other, told);
    }
    --depth;
    return heard;
}

}  // namespace

std::uint64_t PhysicsWorld::Impl::KeyOf(const Proxy& a, const Proxy& b) {
    const std::uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
    return (lo << 32) | hi;
}

Pair& PhysicsWorld::Impl::Touch(int slotA, int slotB, PairKind kind, std::vector<ContactEvent>& exits) {
    const std::uint64_t key = KeyOf(proxies[slotA], proxies[slotB]);
    if (auto it = pairs.find(key); it != pairs.end()) {
        if (it->second.kind == kind) return it->second;
        EndPair(key, exits);
    }
    Pair pair;
    const bool aFirst = proxies[slotA].id < proxies[slotB].id;
    pair.a = aFirst ? slotA : slotB;
    pair.b = aFirst ? slotB : slotA;
    pair.kind = kind;
    Pair* made = &pairs.emplace(key, pair).first->second;
    proxies[slotA].pairs.push_back({key, made});
    proxies[slotB].pairs.push_back({key, made});
    if (kind == PairKind::Contact) {
        ++proxies[slotA].contacts;
        ++proxies[slotB].contacts;
        contactKeys.push_back(key);
    }
    // Not entered yet: its enter is due.
    loud.insert(LoudAt(key), {key, made});
    return *made;
}

ContactEvent PhysicsWorld::Impl::MakeEvent(EventKind kind, std::uint64_t key, const Pair& pair) const {
    const Proxy& a = proxies[pair.a];
    const Proxy& b = proxies[pair.b];
    ContactEvent e;
    e.kind = kind;
    e.pair = pair.kind;
    e.key = key;
    e.a = a.collider;
    e.b = b.collider;
    e.bodyA = a.body;
    e.bodyB = b.body;
    e.contact = pair.contact;
    e.velocityA = pair.velocityA;
    e.velocityB = pair.velocityB;
    return e;
}

void PhysicsWorld::Impl::EndPair(std::uint64_t key, std::vector<ContactEvent>& exits) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return;
    const Pair pair = it->second;
    if (pair.entered) exits.push_back(MakeEvent(EventKind::Exit, key, pair));
    EraseRef(proxies[pair.a].pairs, key);
    EraseRef(proxies[pair.b].pairs, key);
    if (pair.kind == PairKind::Contact) {
        --proxies[pair.a].contacts;
        --proxies[pair.b].contacts;
        EraseKey(contactKeys, key);
    }
    pairs.erase(it);
    ++pairErasures;
    DropLoud(key);
    // Whatever rested on the contact must find out that it is gone.
    if (pair.kind == PairKind::Contact) {
        if (Rigidbody* body = proxies[pair.a].body) body->WakeUp();
        if (Rigidbody* body = proxies[pair.b].body) body->WakeUp();
    }
}

void PhysicsWorld::Impl::EndContactsOf(const Rigidbody& body, std::vector<ContactEvent>& exits) {
    std::vector<std::uint64_t> keys;
    for (const auto& [key, pair] : pairs)
        if (pair.kind == PairKind::Contact && !pair.byController && pair.source == &body) keys.push_back(key);
    for (std::uint64_t key : keys) EndPair(key, exits);
}

void PhysicsWorld::Impl::WakeContacts(int slot) {
    if (proxies[slot].contacts == 0) return;
    for (const PairRef& ref : proxies[slot].pairs) {
        const Pair& pair = *ref.pair;
        if (pair.kind != PairKind::Contact) continue;
        if (Rigidbody* body = proxies[pair.a == slot ? pair.b : pair.a].body) body->WakeUp();
    }
}

void PhysicsWorld::Impl::CollectStepEvents(std::vector<ContactEvent>& exits) {
    // A contact lapses when the body that found it moved this step without finding it again,
    // or when the controller that found it has moved since without finding it.
    // The exits are sorted below, so the contacts are looked at in any order.
    lapsing.assign(contactKeys.begin(), contactKeys.end());
    for (const std::uint64_t key : lapsing) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        const Pair& pair = it->second;
        bool lapsed;
        if (pair.byController) {
            lapsed = pair.touched != static_cast<const CharacterController*>(pair.source)->moves_;
        } else {
            const auto* body = static_cast<const Rigidbody*>(pair.source);
            lapsed = !body->sleeping_ && pair.touched != step;
        }
        if (lapsed) EndPair(key, exits);
    }
    std::sort(exits.begin(), exits.end(), [](const ContactEvent& x, const ContactEvent& y) { return x.key < y.key; });
    events.insert(events.end(), exits.begin(), exits.end());
    // Enters, then stays, each in key order. A stay that neither side would hear (see TellStay)
    // is not queued at all: resting pairs cost no event each step. The pairs that may be heard
    // are kept as pairs come, go, enter and go quiet, and found anew by a walk over all the pairs
    // only when something was created or a collider changed body.
    stays.clear();
    const std::uint64_t now = world.creations();
    if (loudRevision != pairRevision || loudCreations != now) {
        loud.clear();
        for (auto& [key, pair] : pairs) {
            if (pair.entered && QuietSide(pair.a, pair.kind, proxies[pair.a].body, now) &&
                QuietSide(pair.b, pair.kind, proxies[pair.b].body, now))
                continue;
            loud.push_back({key, &pair});
        }
        loudRevision = pairRevision;
        loudCreations = now;
    }
    for (const PairRef& ref : loud) {
        const Pair& pair = *ref.pair;
        ContactEvent& e = pair.entered ? stays.emplace_back() : events.emplace_back();
        e = MakeEvent(pair.entered ? EventKind::Stay : EventKind::Enter, ref.key, pair);
        e.live = ref.pair;
        e.erasures = pairErasures;
    }
    events.insert(events.end(), stays.begin(), stays.end());
}

std::vector<PairRef>::iterator PhysicsWorld::Impl::LoudAt(std::uint64_t key) {
    return std::lower_bound(loud.begin(), loud.end(), key, [](const PairRef& r, std::uint64_t k) { return r.key < k; });
}

void PhysicsWorld::Impl::DropLoud(std::uint64_t key) {
    const auto at = LoudAt(key);
    if (at != loud.end() && at->key == key) loud.erase(at);
}

void PhysicsWorld::Impl::DropLoudIfQuiet(const PairRef& ref) {
    const Pair& pair = *ref.pair;
    const std::uint64_t now = world.creations();
    if (pair.entered && QuietSide(pair.a, pair.kind, proxies[pair.a].body, now) &&
        QuietSide(pair.b, pair.kind, proxies[pair.b].body, now))
        DropLoud(ref.key);
}

bool PhysicsWorld::Impl::QuietSide(int slot, PairKind kind, const Rigidbody* body, std::uint64_t now) const {
    const Proxy::QuietStay& quiet = proxies[slot].quiet[static_cast<int>(kind)];
    return quiet.at == now && quiet.body == body;
}

void PhysicsWorld::Impl::TellStay(const ContactEvent& e, int slotA, int slotB) {
    // A side where no component hears stays is passed over until something new is created;
    // the other calls would reach only the components' empty defaults.
    for (const bool sideA : {true, false}) {
        const int slot = sideA ? slotA : slotB;
        const Collider* self = sideA ? e.a : e.b;
        const Rigidbody* body = sideA ? e.bodyA : e.bodyB;
        Proxy::QuietStay& quiet = proxies[slot].quiet[static_cast<int>(e.pair)];
        const std::uint64_t now = world.creations();
        if (quiet.at == now && quiet.body == body) continue;
        // Side a's listeners may have removed side b's collider and given its slot to another.
        if (!TellSide(e, sideA) && proxies[slot].collider == self && self->IsAlive()) {
            Proxy::QuietStay& mark = proxies[slot].quiet[static_cast<int>(e.pair)];
            mark.at = now;
            mark.body = body;
            // The pairs of this side whose other side is quiet too go quiet with it.
            for (const PairRef& ref : proxies[slot].pairs) DropLoudIfQuiet(ref);
        }
    }
}

void PhysicsWorld::Impl::Deliver() {
    // Listeners may end pairs; those exits queue behind the event being told.
    if (delivering) return;
    delivering = true;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ContactEvent e = events[i];  // a copy: listeners may add events while it is told
        Pair* pair = nullptr;
        if (e.kind != EventKind::Exit) {
            // Still touching, as the same kind of pair, when its turn comes. The pair found at
            // collection is still there unless some pair has been removed since.
            pair = e.live;
            if (e.erasures != pairErasures) {
                auto it = pairs.find(e.key);
                pair = it == pairs.end() ? nullptr : &it->second;
            }
            if (!pair || pair->kind != e.pair) continue;
            if (e.kind == EventKind::Enter) {
                if (pair->entered) continue;
                pair->entered = true;
                DropLoudIfQuiet({e.key, pair});
            } else if (!pair->entered) {
                continue;
            }
        }
        if (e.kind == EventKind::Stay) {
            TellStay(e, pair->a, pair->b);
            continue;
        }
        TellSide(e, true);
        TellSide(e, false);
    }
    events.clear();
    delivering = false;
}

}  // namespace platform
