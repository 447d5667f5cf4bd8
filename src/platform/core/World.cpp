/*
 * Owns the game objects and systems of one running game and drives them frame by frame. JSON
 * objects go through `Build` into a staged list unknown to the world, then `Adopt` numbers and
 * indexes them, and `WakeAll` runs their hooks; validation stops after the first step. `Activate`
 * takes a component through Awake and OnEnable, `RunPendingStarts` gives it Start, and only then
 * does it enter the update lists. Hooks may create, disable or destroy things while a list is
 * being walked, so destruction marks first and `FreeDestroyed` releases later, and update lists
 * get null slots instead of being shortened. Component lists by type are kept in scene order.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/core/Codecs.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// The world that `World::Current` hands out. It is one plain pointer for the process, set by
// construction, `RunFrame` and `MakeCurrent`.
World* g_current = nullptr;

// A frame never runs more physics steps than this, however long it was.
constexpr int kMaxFixedStepsPerFrame = 8;

// Lists a parent before its children, and children in their order. `WakeAll` relies on that to
// work out a parent's activity before its children's. Inactive objects are included.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

// A system may be created while the systems are being stepped (the first sound played from a
// trigger or an animation event), which moves the others in the list: the walk goes on after
// the one that just ran, wherever it now stands.
template <typename Systems, typename F>
void ForEachSystem(Systems& systems, F&& step) {
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // The list holds owning pointers, which move when it grows, but the system itself stays
        // where it is, so its address identifies it afterwards.
        WorldSystem* current = systems[i].second.get();
        const std::size_t count = systems.size();
        step(*current);
        if (systems.size() == count) continue;
        // If system 1 is running and another is inserted in front, it now stands at 2 and the walk
        // goes on with 3. Without this, the same system would be stepped twice. One inserted in
        // front waits for the next walk.
        for (std::size_t j = 0; j < systems.size(); ++j)
            if (systems[j].second.get() == current) i = j;
    }
}

}  // namespace

World::World(std::shared_ptr<Content> content, WorldSettings settings)
    : content_(content ? std::move(content) : Content::InMemory()),
      settings_(settings),
      random_(settings.seed),
      scheduler_(*this) {
    // Kept so that `SetTargetFrameRate` can return to the platform's own rate after a chosen one.
    platformFrameDelta_ = settings_.frameDelta;
    // Worlds nest: the destructor puts this one back as current, so the earlier world must outlive
    // the later.
    previousCurrent_ = g_current;
    g_current = this;
}

World::~World() {
    // Hooks run during teardown may ask for the current world, and they must reach this one even
    // if another was current.
    g_current = this;
    // Objects go first: their OnDisable and OnDestroy may still talk to the systems.
    std::vector<GameObject*> roots;
    // Roots are collected before any is destroyed, because the hooks may change `objects_` during
    // the loop. Children go with their root.
    for (const auto& o : objects_)
        if (!o->IsDestroyed() && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) Destroy(r);
    FreeDestroyed();
    // Objects that hooks created during teardown are still here and are dropped without being
    // destroyed through `Destroy`. The index holds plain pointers to components, so it is emptied
    // as well.
    objects_.clear();
    byType_.clear();
    systems_.clear();
    // Guards against restoring the address of the world that is just going away.
    g_current = previousCurrent_ == this ? nullptr : previousCurrent_;
}

// Returns a reference, so there is no way to report a missing world; code that can do without one
// uses `CurrentOrNull`.
World& World::Current() {
    if (!g_current) {
        std::fputs("No world is running\n", stderr);
        std::abort();
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::MakeCurrent() { g_current = this; }

// --- frame loop ----------------------------------------------------------------------

void World::RunFrame() {
    // The order below is what game code depends on: scene switch, starts, fixed steps, Update,
    // routines, animation, LateUpdate, end-of-frame routines, then freeing. Set as current again
    // because another world may have run since the last frame.
    g_current = this;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = settings_.frameDelta;
    // A time scale of 0 gives a zero delta, so no new fixed time builds up, while Update and
    // LateUpdate still run and unscaled time goes on.
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;

    // The switch comes before the starts, so components of a new scene get their Start in the same
    // frame, ahead of their first update.
    ProcessSceneRequests();
    RunPendingStarts();

    // Time left over is carried to the next frame. With a fixed step of 0.02, a frame of 0.05 runs
    // two steps and leaves 0.01.
    fixedAccumulator_ += deltaTime_;
    const double fixed = settings_.fixedDelta;
    int steps = 0;
    // The small tolerance keeps a step from slipping to the next frame through rounding. A fixed
    // step of 0 or less runs none, where the loop would otherwise not end.
    while (fixed > 0 && fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        // The count is tested after the time is taken off. A frame of 0.5 with a step of 0.02 runs
        // 8 steps; the ninth pass throws away the rest, so a slow frame does not make the next
        // ones slower still.
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        inFixedStep_ = true;
        // Components act first, then the systems step, so what FixedUpdate sets is used in the
        // same step.
        RunList(fixedUpdates_, &Component::FixedUpdate, fixedDirty_);
        ForEachSystem(systems_, [&](WorldSystem& s) { s.FixedStep(static_cast<float>(fixed)); });
        inFixedStep_ = false;
    }

    RunList(updates_, &Component::Update, updatesDirty_);
    scheduler_.RunAfterUpdate();
    // Animation runs between the two update passes, so LateUpdate sees the poses of this frame.
    ForEachSystem(systems_, [&](WorldSystem& s) { s.Animate(deltaTime_, unscaledDeltaTime_); });
    RunList(lateUpdates_, &Component::LateUpdate, lateDirty_);
    scheduler_.RunEndOfFrame();
    // Objects destroyed earlier in the frame were only marked; here no update pass is using their
    // pointers any more.
    FreeDestroyed();
    if (unloadRequested_) RunAssetUnload();
    inFrame_ = false;
    // A quit asked for during the frame was held back until now, so its hooks run after the
    // frame's work, and `hasQuit_` keeps them from running twice.
    if (quitRequested_ && !hasQuit_) FinishQuit();
}

void World::Step(double seconds) {
    // Rounds up to whole frames: 0.1 seconds at 0.04 per frame is 2.5, so 3 frames run. The
    // subtraction stops a quotient that rounding left just above a whole number from costing one
    // frame more.
    const int frames = static_cast<int>(std::ceil(seconds / settings_.frameDelta - 1e-6));
    StepFrames(frames);
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

// A negative scale counts as 0, so game time can stand still but not run backwards.
void World::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

// Skips the null slots left by `UnregisterUpdates` and closes the gaps only after the pass, since
// moving entries during it would skip or repeat some. The size is read again on each turn because
// hooks can append.
void World::RunList(UpdateList& list, void (Component::*hook)(), bool& dirty) {
    // Index-based: components enabled during the pass are appended and run too.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Component* c = list[i]) (c->*hook)();
    if (dirty) {
        // Each component has a separate slot number for each of the three lists, so the list's
        // identity decides which number to renew.
        if (&list == &updates_) Compact(list, &Component::updateSlot_, dirty);
        else if (&list == &lateUpdates_) Compact(list, &Component::lateUpdateSlot_, dirty);
        else Compact(list, &Component::fixedUpdateSlot_, dirty);
    }
}

// Keeps the order of those that remain: [A, null, B] becomes [A, B], and B's slot goes from 2 to
// 1. Slot numbers and positions must agree, because `UnregisterUpdates` writes through them.
void World::Compact(UpdateList& list, int Component::*slot, bool& dirty) {
    std::size_t j = 0;
    for (Component* c : list)
        if (c) {
            c->*slot = static_cast<int>(j);
            list[j++] = c;
        }
    list.resize(j);
    dirty = false;
}

// A slot below 0 means the component is not in that list, so calling this twice adds nothing. New
// entries go to the end: a component enabled again updates after those that stayed enabled.
void World::RegisterUpdates(Component& c) {
    if (!c.IsAlive()) return;
    const TypeInfo& t = c.GetType();
    if (t.hasUpdate && c.updateSlot_ < 0) {
        c.updateSlot_ = static_cast<int>(updates_.size());
        updates_.push_back(&c);
    }
    if (t.hasLateUpdate && c.lateUpdateSlot_ < 0) {
        c.lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
        lateUpdates_.push_back(&c);
    }
    if (t.hasFixedUpdate && c.fixedUpdateSlot_ < 0) {
        c.fixedUpdateSlot_ = static_cast<int>(fixedUpdates_.size());
        fixedUpdates_.push_back(&c);
    }
}

// Leaves a null in place instead of erasing, so a pass over the list can go on and the slots of
// the other components remain right. Calling it for a component in no list does nothing.
void World::UnregisterUpdates(Component& c) {
    if (c.updateSlot_ >= 0) {
        updates_[c.updateSlot_] = nullptr;
        c.updateSlot_ = -1;
        updatesDirty_ = true;
    }
    if (c.lateUpdateSlot_ >= 0) {
        lateUpdates_[c.lateUpdateSlot_] = nullptr;
        c.lateUpdateSlot_ = -1;
        lateDirty_ = true;
    }
    if (c.fixedUpdateSlot_ >= 0) {
        fixedUpdates_[c.fixedUpdateSlot_] = nullptr;
        c.fixedUpdateSlot_ = -1;
        fixedDirty_ = true;
    }
}

// --- lifecycle -----------------------------------------------------------------------

void World::QueueStart(Component& c) {
    // The flag keeps a component that is disabled and enabled again before its Start from being
    // queued twice.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void World::RunStartsBeforeInput() {
    // A scene switch asked for at once comes first in the next frame; its starts are its own.
    const bool switchDue = pendingScene_ && !pendingScene_->op;
    // Within a frame, `RunFrame` runs the starts itself. A pending asynchronous switch does not
    // hold them back, since it may take many frames yet.
    if (!inFrame_ && !switchDue) RunPendingStarts();
}

// Works in rounds: the queue is swapped out, sorted by execution order and then by the components'
// own order, and run. Components queued by those starts form the next round, even if their
// execution order is lower. It returns when a round queues nothing new.
void World::RunPendingStarts() {
    // Starts may create objects whose components start in the same phase.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            const int oa = a->GetType().executionOrder, ob = b->GetType().executionOrder;
            return oa != ob ? oa < ob : a->order_ < b->order_;
        });
        for (Component* c : batch) {
            // Cleared before the checks, so a component skipped here because it was disabled can
            // be queued again when it is enabled.
            c->startQueued_ = false;
            // Between queueing and now the component may have been destroyed, disabled or switched
            // off with its object.
            if (c->destroyed_ || !c->IsAlive() || c->started_ || !c->enabledCalled_) continue;
            // Set before the call, so that disabling and enabling within Start does not queue a
            // second one.
            c->started_ = true;
            c->Start();
            // Start may disable or destroy its own component; one that is no longer enabled must
            // not enter the update lists.
            if (!c->destroyed_ && c->enabledCalled_) RegisterUpdates(*c);
        }
    }
}

// Brings a component as far as its state allows, and can be called again at any stage: the flags
// make Awake run once and OnEnable once per enabling. After each hook the state is tested again,
// because the hook may have destroyed the component or switched off its object.
void World::Activate(Component& c) {
    GameObject& go = *c.gameObject_;
    if (c.destroyed_ || !c.IsAlive() || !go.activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the hook, so a nested call from within Awake goes on to OnEnable and does not
        // wake the component again.
        c.awoken_ = true;
        c.Awake();
        if (c.destroyed_ || !c.IsAlive() || !go.activeInHierarchy_) return;
    }
    // A component that is not a `Behaviour` has no switch of its own and counts as enabled. A
    // disabled one has had its Awake above but gets no OnEnable yet.
    auto* b = dynamic_cast<Behaviour*>(&c);
    const bool enabled = !b || b->enabled_;
    if (!enabled || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    if (c.destroyed_ || !c.IsAlive() || !c.enabledCalled_) return;
    // On the first enabling, updates wait until Start has run, and `RunPendingStarts` registers
    // them. Later ones register at once.
    if (!c.started_) QueueStart(c);
    else RegisterUpdates(c);
}

// A component added to an inactive object sleeps until `ObjectActivated` reaches it.
void World::WakeNewComponent(Component& c) {
    if (c.gameObject_->activeInHierarchy_) Activate(c);
}

void World::ComponentEnabled(Component& c) {
    // Before Awake there is nothing to do here: `Activate` reads the enabled flag itself when the
    // object wakes.
    if (!c.IsAlive() || !c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    Activate(c);
}

void World::ComponentDisabled(Component& c) {
    // OnDisable answers an earlier OnEnable, so a component that was not enabled in fact, for
    // instance on an inactive object, gets none.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
    UnregisterUpdates(c);
}

// Sets the activity flags of the whole subtree first and runs hooks afterwards, so an Awake
// already sees its children as active. The parents of `root` are not looked at; the caller has to
// know that they are active.
void World::ObjectActivated(GameObject& root) {
    std::vector<GameObject*> woken;
    // Only the part of the subtree whose own flags are on becomes active.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an object here also skips its children, as they are pushed only below. One
        // whose own flag is off keeps its whole branch inactive.
        if (o->destroyed_ || !o->activeSelf_ || o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = true;
        woken.push_back(o);
        const auto& children = o->transform().children();
        // Pushed in reverse because the stack hands out the last one first: for children A and B,
        // A and its branch come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : woken) {
        // Walks a copy, since an Awake may add components to its own object.
        std::vector<Component*> comps = o->components();
        for (Component* c : comps) Activate(*c);
    }
}

// Mirrors `ObjectActivated`: flags go off through the whole subtree before the first OnDisable.
// Objects that were already inactive are left out, as they were dealt with when they went
// inactive.
void World::ObjectDeactivated(GameObject& root) {
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    std::vector<GameObject*> affected;
    for (GameObject* o : all)
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            affected.push_back(o);
        }
    for (GameObject* o : affected) {
        std::vector<Component*> comps = o->components();
        for (Component* c : comps) {
            if (c->enabledCalled_) {
                // Cleared before the hook, so a nested call cannot run OnDisable a second time.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            UnregisterUpdates(*c);
            // Routines end with their object's activity; delayed calls do not.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllCoroutines();
        }
    }
}

// --- objects -------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* g = go.get();
    // Objects and transforms draw from one growing counter, and the lists by type are sorted by
    // these numbers, so they must be set before `IndexObject`.
    g->order_ = nextOrder_++;
    g->transform_->order_ = nextOrder_++;
    g->scene_ = currentSceneId_;
    // The transform is marked as having passed all stages, so `Activate` runs no hook for it and
    // does not queue a start.
    g->transform_->awoken_ = true;
    g->transform_->enabledCalled_ = true;
    g->transform_->started_ = true;
    // A destroyed parent is ignored and the object becomes a root; linked to it, the object would
    // hang on something about to be freed.
    if (parent && !parent->gameObject().destroyed_) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        // A new object's own flag is on, so its activity is that of its parent.
        g->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        g->activeInHierarchy_ = true;
    }
    objects_.push_back(std::move(go));
    IndexObject(*g);
    return g;
}

// Goes through the components in passes: handles, routines, OnDisable, OnDestroy, and finally the
// mark. OnDisable has thus run for the whole group before the first OnDestroy, and no member's
// memory is released here, so hooks can still reach the others.
void World::DestroyComponents(const std::vector<Component*>& comps) {
    for (Component* c : comps) c->ReleaseHandles();
    for (Component* c : comps)
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            b->StopAllCoroutines();
            // Deactivating an object leaves delayed calls standing; destroying has to cancel them,
            // or they would come due for a freed component.
            scheduler_.CancelInvoke(*b, nullptr);
        }
    for (Component* c : comps) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        UnregisterUpdates(*c);
    }
    // A component that was never awake has nothing to undo and gets no OnDestroy.
    for (Component* c : comps)
        if (c->awoken_) c->OnDestroy();
    for (Component* c : comps) {
        c->destroyed_ = true;
        // Done once more in case a hook put the component back; after this none of the update
        // lists points at it.
        UnregisterUpdates(*c);
    }
    anyDestroyed_ = true;
}

// Runs the hooks at once but keeps the memory until `FreeDestroyed`, so pointers held by a running
// pass stay good. Null, or something already destroyed, is ignored.
void World::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyed_) return;
        std::vector<GameObject*> subtree;
        CollectSubtree(*go, subtree);
        std::vector<Component*> comps;
        // The whole subtree is marked before any hook runs, so searches made by a hook no longer
        // find these objects, and destroying one again does nothing.
        for (GameObject* o : subtree) {
            o->destroyed_ = true;
            o->ReleaseHandles();
            // A component destroyed by itself earlier had its hooks then and must not get them
            // twice.
            for (const auto& c : o->components_)
                if (!c->destroyed_) comps.push_back(c.get());
        }
        // Only the top of the subtree is detached: the living parent must forget it, while the
        // links inside go away together.
        go->transform_->DetachFromParent();
        DestroyComponents(comps);
        // Cleared after the hooks, so OnDisable and OnDestroy still see the activity their object
        // had.
        for (GameObject* o : subtree) o->activeInHierarchy_ = false;
        anyDestroyed_ = true;
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyed_) return;
        // An object cannot be without its transform, since parents, children and pose go through
        // it, so the request is refused.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Can't destroy the Transform of " + c->name() + "; destroy the object instead");
            return;
        }
        DestroyComponents({c});
        // The owner lives on and still holds the component, so it is listed here for
        // `FreeDestroyed` to take out of the owner.
        componentsToFree_.push_back(c);
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    scheduler_.DestroyLater(*object, delay);
}

// Releases what was marked. The order matters: the start queue and the index are cleared of these
// components while they still exist, and the memory goes last.
void World::FreeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
    std::vector<Component*> freed;
    for (Component* c : componentsToFree_)
        if (!c->gameObject_->destroyed_) freed.push_back(c);  // else freed with its object below
    for (const auto& o : objects_)
        if (o->destroyed_)
            for (const auto& c : o->components_) freed.push_back(c.get());
    // The search in the index reads each component's type, owner and order, so this must come
    // before anything is erased below.
    IndexRemoveDestroyed(freed);
    for (Component* c : componentsToFree_) {
        GameObject* owner = c->gameObject_;
        // The object is about to go as a whole and takes its components with it.
        if (owner->destroyed_) continue;
        std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
    }
    componentsToFree_.clear();
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

// --- the index of components by type ---------------------------------------------------

bool World::SceneOrderLess(const Component* a, const Component* b) {
    // Sorts by the owner's creation number first and by the component's own number within one
    // object. Inserting into and searching the lists by type both depend on this same order.
    const std::uint64_t oa = a->gameObject_->order_, ob = b->gameObject_->order_;
    return oa != ob ? oa < ob : a->order_ < b->order_;
}

// Files the component under its own type and under each base that has an id, so a search for a
// base type finds derived components without testing them one by one.
void World::IndexAdd(Component& c) {
    for (const TypeInfo* t = &c.GetType(); t; t = t->base) {
        if (t->id < 0) continue;
        // The id is the position in the table: id 12 in a table of 5 makes it grow to 13, with
        // empty lists between.
        if (static_cast<std::size_t>(t->id) >= byType_.size()) byType_.resize(static_cast<std::size_t>(t->id) + 1);
        std::vector<Component*>& list = byType_[static_cast<std::size_t>(t->id)];
        // Nearly always the newest: appended. A component added to an older object goes in
        // among that object's.
        if (list.empty() || SceneOrderLess(list.back(), &c)) list.push_back(&c);
        else list.insert(std::upper_bound(list.begin(), list.end(), &c, SceneOrderLess), &c);
    }
}

void World::IndexObject(GameObject& o) {
    // `IndexRemoveDestroyed` uses this mark to leave alone components of objects that were never
    // put in the index.
    o.indexed_ = true;
    for (const auto& c : o.components_) IndexAdd(*c);
}

void World::IndexRemoveDestroyed(const std::vector<Component*>& freed) {
    if (freed.empty()) return;
    // Per list: a few leavers are found by search, many (a scene unloading) in one sweep.
    std::vector<int> counts(byType_.size(), 0);
    // Counts the leavers of each list first, bases included, to choose the cheaper way for that
    // list below.
    for (const Component* c : freed)
        if (c->gameObject_->indexed_)
            for (const TypeInfo* t = &c->GetType(); t; t = t->base)
                if (t->id >= 0 && static_cast<std::size_t>(t->id) < counts.size()) ++counts[static_cast<std::size_t>(t->id)];
    std::vector<bool> swept(byType_.size(), false);
    for (Component* c : freed) {
        if (!c->gameObject_->indexed_) continue;
        for (const TypeInfo* t = &c->GetType(); t; t = t->base) {
            if (t->id < 0 || static_cast<std::size_t>(t->id) >= byType_.size()) continue;
            const auto id = static_cast<std::size_t>(t->id);
            std::vector<Component*>& list = byType_[id];
            // Up to 8 leavers are erased singly by binary search. With more, one sweep takes out
            // everything marked destroyed, and the remaining leavers of that list are skipped
            // through `swept`.
            if (counts[id] > 8) {
                if (!swept[id]) std::erase_if(list, [](const Component* x) { return x->destroyed_; });
                swept[id] = true;
                continue;
            }
            // The list is sorted by `SceneOrderLess`, so the place is found without a walk. The
            // comparison keeps a neighbour from being erased when the component is not there.
            auto it = std::lower_bound(list.begin(), list.end(), c, SceneOrderLess);
            if (it != list.end() && *it == c) list.erase(it);
        }
    }
}

// Returns a copy of the matching part of the index, in scene order, so the caller may create or
// destroy components while going through it.
std::vector<Component*> World::FindComponentsOfType(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : Indexed(type))
        if (Passes(*c, includeInactive)) out.push_back(c);
    return out;
}

// Gives its answer without the index, by testing the components of each living object through
// `isInstance`. It costs a walk over the whole world, and a type without that function finds
// nothing.
std::vector<Component*> World::ScanComponentsOfType(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (const auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        for (const auto& c : o->components_)
            if (!c->destroyed_ && type.isInstance && type.isInstance(c.get())) out.push_back(c.get());
    }
    return out;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->destroyed_) return;
    // `SwitchScene` looks at the flag on roots alone, so marking a child would not save it; its
    // whole tree is kept through the root.
    Transform* root = object->transform_->root();
    if (root != object->transform_) Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of " + object->name());
    root->gameObject().keepAcrossLoads_ = true;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // Tags are compared by number. An undeclared name is logged as an error, which tells a
    // misspelt tag from one that no active object carries.
    const int index = content_->project().TagIndex(tag);
    if (index < 0) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        return nullptr;
    }
    // Objects stand in the order they were added, so with several matches the earliest active one
    // is returned.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tagIndex_ == index) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    const int index = content_->project().TagIndex(tag);
    if (index < 0) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        return out;
    }
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tagIndex_ == index) out.push_back(o.get());
    return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    // A leading slash changes nothing: "/House/Door" is looked up as "House/Door".
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        // A plain name matches an active object at any depth, not just a root.
        for (const auto& o : objects_)
            if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == path) return o.get();
        return nullptr;
    }
    // With a slash the first part has to be a root: "House/Door/Knob" looks for a root "House" and
    // then for "Door/Knob" below it.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->transform_->parent() || o->name_ != rootName) continue;
        // Several roots can share the name, so a missing or inactive match goes on to the next
        // root.
        if (Transform* t = o->transform_->Find(path.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

// --- building from data --------------------------------------------------------------

namespace {

// Keys are compared with views of the names ("id"sv): of known length, with no strlen each time.
using namespace std::string_view_literals;

// A component's values waiting to be read, with what is needed to resume in the right file and
// name the right object in errors.
struct PendingFields {
    Component* component;
    // Points into the parsed file, which therefore has to stay loaded until `ApplyFields` is done.
    const Json* json;
    std::string object;
    ReadContext* ctx;     // the file the values are written in, which their references resolve in
    bool override;        // an override's "fields": every key is a field
};

// An entry of a list of objects is an object written out, or an instance of a template:
// {"template": path, "name", "id", "active", "tag", "layer", "transform", "overrides"}.
bool IsInstance(const Json& j) { return j.is_object() && j.contains("template"sv); }

// Joins without a leading slash at the top: "" and "Lamp" give "Lamp", "Room" and "Lamp" give
// "Room/Lamp".
std::string Under(const std::string& parentPath, const std::string& name) {
    if (parentPath.empty()) return name;
    std::string path;
    path.reserve(parentPath.size() + 1 + name.size());
    path += parentPath;
    path += '/';
    path += name;
    return path;
}

// The fallback must stay the same as the one in `Builder::Object`, since `Instance` uses this name
// for the root that `Object` creates.
std::string NameIn(const Json& object) {
    if (auto it = object.find("name"sv); it != object.end() && it->is_string()) return it->get<std::string>();
    return "GameObject";
}

// Turns JSON entries into staged objects in two steps. `Entry` creates objects and components and
// notes their fields; `ApplyFields` reads the values once everything exists, so a field may refer
// to an object written further down. Problems are recorded in the context and building goes on, so
// one pass can report many. The three callbacks must be set before the first `Entry`.
class Builder {
public:
    Builder(World& world, std::vector<std::unique_ptr<GameObject>>& staged,
            std::unique_ptr<GameObject> (*make)(World&, const std::string&))
        : world_(world), staged_(staged), make_(make) {}

    /// Builds one entry under `parent` ("" and null at a file's top) at `depth` (0 at the top).
    /// `ctx` is the file it is written in.
    GameObject* Entry(const Json& j, GameObject* parent, const std::string& parentPath, ReadContext& ctx,
                      int depth = 0);
    /// Reads every component's fields, in creation order, after all the file's objects are created.
    void ApplyFields();

    // `Build` supplies these as lambdas, since they write members of `GameObject` and `Transform`
    // directly.
    std::function<Component*(GameObject&, std::unique_ptr<Component>)> attach;
    std::function<void(GameObject&, GameObject&)> link;
    std::function<void(ReadContext&, GameObject&, const std::string& key, const Json& value)> objectField;

private:
    GameObject* Object(const Json& j, GameObject* parent, const std::string& parentPath, ReadContext& ctx,
                       const std::string* rename, int depth);
    GameObject* Instance(const Json& j, GameObject* parent, const std::string& parentPath, ReadContext& ctx,
                         int depth);
    void Override(const Json& o, GameObject& root, const std::string& instancePath, ReadContext& ctx);
    void Register(ReadContext& ctx, const Json& id, platform::Object* target);

    World& world_;
    // Holds the new objects, parents before children, until the caller adopts or drops them.
    std::vector<std::unique_ptr<GameObject>>& staged_;
    std::unique_ptr<GameObject> (*make_)(World&, const std::string&);
    // Kept in the order noted; for the same field a later entry wins, which is how overrides take
    // effect.
    std::vector<PendingFields> pending_;
    std::deque<ReadContext> templateFiles_;  // one per instance; the pending fields point into them
    std::vector<std::string> instancing_;    // the templates being built, innermost last
};

// Ids are unique within one context, and each template instance has its own, so two instances of a
// template do not clash. For a duplicate, the first target keeps the id.
void Builder::Register(ReadContext& ctx, const Json& id, platform::Object* target) {
    if (!id.is_number_integer()) {
        ctx.Fail("an id is an integer");
        return;
    }
    const long long n = id.get<long long>();
    if (ctx.ids().count(n)) {
        ctx.Fail("duplicate id " + std::to_string(n));
        return;
    }
    ctx.ids()[n] = target;
}

GameObject* Builder::Entry(const Json& j, GameObject* parent, const std::string& parentPath, ReadContext& ctx,
                           int depth) {
    return IsInstance(j) ? Instance(j, parent, parentPath, ctx, depth)
                         : Object(j, parent, parentPath, ctx, nullptr, depth);
}

// Creates one written-out object with its components and children. Null comes back only when the
// entry is not a JSON object; other problems are noted and the object is still returned, so
// callers must look at the context for failure.
GameObject* Builder::Object(const Json& j, GameObject* parent, const std::string& parentPath, ReadContext& ctx,
                            const std::string* rename, int depth) {
    if (!j.is_object()) {
        ctx.SetObject(parentPath);
        ctx.Fail("an object description must be a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"sv); it != j.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else {
            // The object has no usable name, so the error is placed at its parent and the default
            // name is kept.
            ctx.SetObject(parentPath);
            ReadContext::FieldScope scope(ctx, "name");
            ctx.Fail("expected a text");
        }
    }
    // Errors name the object by its path in the file it is written in, whatever an instance calls it.
    const std::string path = Under(parentPath, name);
    ctx.SetObject(path);
    // The authored name goes into the error path and the instance's name, if given, onto the
    // object itself.
    staged_.push_back(make_(world_, rename ? *rename : name));
    GameObject* go = staged_.back().get();
    // Linked before its children are built, so the chain of parents is complete all the way down.
    if (parent) link(*parent, *go);

    for (const auto& [key, value] : j.items()) {
        if (ctx.object() != path) ctx.SetObject(path);  // copied only when a read on the way moved it
        // The name has been read above, and the children wait until the object's own components
        // are noted.
        if (key == "name"sv || key == "children"sv) continue;
        ReadContext::FieldScope scope(ctx, key);
        if (key == "id"sv) {
            Register(ctx, value, go);
        } else if (key == "components"sv) {
            if (!value.is_array()) {
                ctx.Fail("expected a list of components");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                const Json& cj = value[i];
                ReadContext::FieldScope index(ctx, std::to_string(i), true);
                const auto typeAt = cj.find("type"sv);  // end() for anything but an object
                if (typeAt == cj.end() || !typeAt->is_string()) {
                    ctx.Fail("a component is an object with a \"type\"");
                    continue;
                }
                const std::string& typeName = typeAt->get_ref<const std::string&>();
                const TypeInfo* type = TypeRegistry::Get().Find(typeName);
                if (!type) {
                    ctx.Fail("unknown component type '" + typeName + "'");
                    continue;
                }
                // A type without a create function cannot be made here, and the transform already
                // exists with its object.
                if (!type->create || type == &Transform::StaticType()) {
                    ctx.Fail("component type '" + typeName + "' cannot be created from data");
                    continue;
                }
                Component* c = attach(*go, type->create());
                if (auto id = cj.find("id"sv); id != cj.end()) Register(ctx, *id, c);
                // Read now and skipped in `ApplyFields`, so the switch is set before the fields
                // are read and long before anything wakes.
                if (auto en = cj.find("enabled"sv); en != cj.end()) {
                    auto* b = dynamic_cast<Behaviour*>(c);
                    if (!en->is_boolean()) ctx.Fail("\"enabled\" is true or false");
                    else if (!b) ctx.Fail("component type '" + typeName + "' cannot be disabled");
                    else if (!en->get<bool>()) b->SetEnabled(false);
                }
                // The values are left for later, because they may refer to objects not created
                // yet. The path is stored along, as the context will have moved on by then.
                pending_.push_back(PendingFields{c, &cj, path, &ctx, false});
            }
        } else {
            objectField(ctx, *go, key, value);
        }
    }
    // Handled after the loop so that an object's components come before its children's, whatever
    // order the keys have.
    if (auto it = j.find("children"sv); it != j.end()) {
        if (!it->is_array()) {
            ctx.SetObject(path);
            ReadContext::FieldScope scope(ctx, "children");
            ctx.Fail("expected a list of objects");
        } else if (!it->empty() && depth + 1 >= kMaxNesting) {
            // The walk down the tree recurses, and so does much of what runs on it later.
            ctx.SetObject(path);
            ReadContext::FieldScope scope(ctx, "children");
            ctx.Fail("objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
        } else {
            // `depth` counts from 0 at the top, and the test above stops a child from being built
            // at `kMaxNesting` or deeper.
            for (const Json& child : *it) Entry(child, go, path, ctx, depth + 1);
        }
    }
    return go;
}

// The template's objects are created right here, as if they were written out at this spot, so
// they wake in the same order. Their own fields and references are read in the template's file;
// the entry's keys and overrides are read in the file of the entry.
GameObject* Builder::Instance(const Json& j, GameObject* parent, const std::string& parentPath, ReadContext& ctx,
                              int depth) {
    const Json& templateJson = j["template"sv];
    // Without a usable name here the instance keeps the one its template gives.
    std::optional<std::string> rename;
    if (auto it = j.find("name"sv); it != j.end()) {
        if (it->is_string()) rename = it->get<std::string>();
        else {
            ctx.SetObject(parentPath);
            ReadContext::FieldScope scope(ctx, "name");
            ctx.Fail("expected a text");
        }
    }
    // Normalised so that the same template written in two ways is recognised by the check for
    // self-instances. For the name used until then, "Props/Lamp" gives "Lamp"; with no slash,
    // `npos + 1` wraps to 0 and the whole text is used.
    const std::string templatePath =
        templateJson.is_string() ? Content::NormalisePath(templateJson.get<std::string>()) : "";
    const Template* t = nullptr;
    {
        // Until the template is read, the entry is named by its name or its template's last name.
        ctx.SetObject(Under(parentPath, rename ? *rename : templatePath.substr(templatePath.rfind('/') + 1)));
        ReadContext::FieldScope scope(ctx, "template");
        if (!templateJson.is_string()) {
            ctx.Fail("expected a template path");
            return nullptr;
        }
        if (auto why = world_.content().MissingTemplate(templateJson.get<std::string>())) {
            ctx.Fail(*why);
            return nullptr;
        }
        std::vector<LoadError> problems;
        t = world_.content().LoadTemplate(templatePath, &problems);
        if (!t) {
            ctx.Fail("the template '" + templatePath + "' cannot be read" +
                     (problems.empty() ? "" : ": " + problems.front().ToString()));
            return nullptr;
        }
        // The list holds just the templates open at this moment, so A inside B inside A is caught,
        // while the same template placed twice side by side is fine.
        if (std::find(instancing_.begin(), instancing_.end(), templatePath) != instancing_.end()) {
            ctx.Fail("the template '" + templatePath + "' would hold an instance of itself");
            return nullptr;
        }
    }
    const std::string authoredName = NameIn(t->object);
    const std::string path = Under(parentPath, rename ? *rename : authoredName);
    ctx.SetObject(path);

    // A new context for this instance keeps the ids and references of the template's file apart
    // from those of the placing file.
    ReadContext& file = templateFiles_.emplace_back(t->file, ctx);
    instancing_.push_back(templatePath);
    // The root stands at the entry's depth: templates placing templates are held by the limit
    // on objects, and so is the chain of files their errors walk.
    GameObject* root = Object(t->object, parent, "", file, rename ? &*rename : nullptr, depth);
    // Popped before the result is tested, so the list is right on both ways out.
    instancing_.pop_back();
    if (!root) return nullptr;
    // Filed under the authored name, so references written in the template still resolve when the
    // instance is renamed.
    file.AddRoot(authoredName, root);

    // Runs after the template's objects are built, so the entry's values land on top. A
    // "transform" that gives only a position leaves the template's rotation and scale as they are.
    for (const auto& [key, value] : j.items()) {
        if (key == "template"sv || key == "name"sv) continue;
        if (ctx.object() != path) ctx.SetObject(path);  // copied only when a read on the way moved it
        ReadContext::FieldScope scope(ctx, key);
        if (key == "id"sv) {
            // Registered in the placing file's context, so that file can refer to the instance by
            // this id.
            Register(ctx, value, root);
        } else if (key == "active"sv || key == "tag"sv || key == "layer"sv || key == "transform"sv) {
            objectField(ctx, *root, key, value);
        } else if (key == "overrides"sv) {
            if (!value.is_array()) {
                ctx.Fail("expected a list of overrides");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadContext::FieldScope index(ctx, std::to_string(i), true);
                Override(value[i], *root, path, ctx);
            }
        } else if (key == "components"sv || key == "children"sv) {
            ctx.Fail("an instance takes its components and children from its template; set fields with \"overrides\"");
        } else {
            ctx.Fail("unknown field");
        }
    }
    return root;
}

// {"object": path from the instance's root (none: the root), "component": type, "fields": {...}}
void Builder::Override(const Json& o, GameObject& root, const std::string& instancePath, ReadContext& ctx) {
    if (!o.is_object() || !o.contains("component"sv) || !o.contains("fields"sv)) {
        ctx.Fail("an override is {\"object\": path, \"component\": type, \"fields\": {...}}");
        return;
    }
    // An extra key is reported, but the rest of the override is still checked.
    for (const auto& [key, value] : o.items())
        if (key != "object" && key != "component" && key != "fields") {
            ReadContext::FieldScope scope(ctx, key);
            ctx.Fail("unknown field");
        }
    // Without an "object", or with an empty one, the override is for the instance's root.
    GameObject* target = &root;
    std::string targetPath = instancePath;
    if (auto it = o.find("object"sv); it != o.end()) {
        ReadContext::FieldScope scope(ctx, "object");
        if (!it->is_string()) {
            ctx.Fail("expected the path of an object of the instance");
            return;
        }
        const std::string objectPath = it->get<std::string>();
        if (!objectPath.empty()) {
            // `WalkPath` starts from the root and leaves in `at` the objects the path leads to.
            std::vector<GameObject*> at{&root};
            std::string problem;
            if (!detail::WalkPath(at, objectPath, instancePath, problem)) {
                ctx.Fail("the instance has no object '" + objectPath + "': " + problem);
                return;
            }
            // Objects may share a name, and choosing one of them silently could change the wrong
            // one, so the path has to be unique.
            if (at.size() > 1) {
                ctx.Fail("ambiguous path '" + objectPath + "': " + std::to_string(at.size()) +
                         " objects of the instance have it");
                return;
            }
            target = at.front();
            targetPath = instancePath + "/" + objectPath;
        }
    }
    const Json& componentJson = o["component"sv];
    Component* component = nullptr;
    {
        ReadContext::FieldScope scope(ctx, "component");
        if (!componentJson.is_string()) {
            ctx.Fail("expected a component type");
            return;
        }
        const std::string typeName = componentJson.get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            ctx.Fail("unknown component type '" + typeName + "'");
            return;
        }
        // The first component that is of the named type or derives from it is taken, so a base
        // type may be named.
        for (Component* c : target->components())
            if (c->GetType().IsA(*type)) {
                component = c;
                break;
            }
        if (!component) {
            // The error belongs to the target object. The path is then set back, since the next
            // overrides are read with the same context.
            ctx.SetObject(targetPath);
            ctx.Fail("the object has no " + typeName + " component");
            ctx.SetObject(instancePath);
            return;
        }
    }
    const Json& fields = o["fields"sv];
    if (!fields.is_object()) {
        ReadContext::FieldScope scope(ctx, "fields");
        ctx.Fail("expected an object of field values");
        return;
    }
    // Noted after the template's own fields, so it is applied after them and wins. Where templates
    // hold instances, the inner overrides are noted first, so those of the outermost entry have
    // the last word.
    pending_.push_back(PendingFields{component, &fields, targetPath, &ctx, true});
}

// Call it once, after the last `Entry`. The entries come from different files, so each brings its
// context and object path back before its values are read.
void Builder::ApplyFields() {
    for (const PendingFields& p : pending_) {
        p.ctx->SetObject(p.object);
        ReadContext::FieldScope scope(*p.ctx, p.component->GetType().name);
        for (const auto& [key, value] : p.json->items()) {
            // In a component entry these three keys were used up when it was created; in an
            // override they would be ordinary field names.
            if (!p.override && (key == "type"sv || key == "id"sv || key == "enabled"sv)) continue;
            ReadField(*p.component, key, value, *p.ctx);
        }
    }
}

}  // namespace

// Creates the objects in `staged` without the world knowing them: no numbers, no index, no hooks.
// It may return roots even though problems were found, so callers that want to keep the result
// must test the context or the error list first.
std::vector<GameObject*> World::Build(const Json& objects, ReadContext& ctx,
                                      std::vector<std::unique_ptr<GameObject>>& staged, bool oneObject) {
    ctx.content = content_.get();
    Builder b(*this, staged, [](World& w, const std::string& name) {
        return std::unique_ptr<GameObject>(new GameObject(w, name));
    });
    b.attach = [](GameObject& go, std::unique_ptr<Component> c) { return go.Attach(std::move(c)); };
    // Sets both ends of the link directly, since a staged object has nobody to notify yet.
    b.link = [](GameObject& parent, GameObject& child) {
        child.transform_->parent_ = parent.transform_;
        parent.transform_->children_.push_back(child.transform_);
    };
    b.objectField = [this](ReadContext& ctx, GameObject& go, const std::string& key, const Json& value) {
        const Project& project = content_->project();
        if (key == "tag"sv) {
            const int index = value.is_string() ? project.TagIndex(value.get<std::string>()) : -1;
            if (!value.is_string()) ctx.Fail("expected a tag name");
            else if (index < 0) ctx.Fail("unknown tag '" + value.get<std::string>() + "'");
            else go.tagIndex_ = index;
        } else if (key == "layer"sv) {
            // Accepts a number from 0 to 31 or a declared name. 31 is taken, while 32 and -1 are
            // refused, the latter because it is not unsigned.
            if (value.is_number_unsigned() && value.get<unsigned long long>() < 32)
                go.layer_ = value.get<int>();
            else if (value.is_string() && project.LayerIndex(value.get<std::string>()) >= 0)
                go.layer_ = project.LayerIndex(value.get<std::string>());
            else ctx.Fail("unknown layer " + value.dump());
        } else if (key == "active"sv) {
            // Sets the object's own flag; whether it is active with its parents is worked out in
            // `WakeAll`.
            if (!value.is_boolean()) ctx.Fail("expected true or false");
            else go.activeSelf_ = value.get<bool>();
        } else if (key == "transform"sv) {
            if (!value.is_object()) {
                ctx.Fail("expected an object with position, rotation and scale");
                return;
            }
            Transform& t = *go.transform_;
            // Writes just the parts that are given, so those left out keep their former value,
            // which for an instance is the template's.
            for (const auto& [k, v] : value.items()) {
                ReadContext::FieldScope scope(ctx, k);
                if (k == "position"sv) Codec<Vector3>::Read(v, t.localPosition_, ctx);
                else if (k == "rotation"sv) Codec<Quaternion>::Read(v, t.localRotation_, ctx);
                else if (k == "scale"sv) Codec<Vector3>::Read(v, t.localScale_, ctx);
                else ctx.Fail("unknown field");
            }
            // The local values were written directly, so a world pose worked out earlier must not
            // be used again.
            t.dirty_ = true;
        } else {
            ctx.Fail("unknown field");
        }
    };
    std::vector<GameObject*> roots;
    if (!oneObject && !objects.is_array()) {
        ctx.Fail("expected a list of objects");
        return roots;
    }
    auto entry = [&](const Json& o) {
        // Roots are registered by name as they come, so fields read later can find them by path.
        if (GameObject* go = b.Entry(o, nullptr, "", ctx)) {
            roots.push_back(go);
            ctx.AddRoot(go->name_, go);
        }
    };
    if (oneObject) entry(objects);
    else
        for (const Json& o : objects) entry(o);
    // Must wait until the last entry is built; a reference to an object further down would not
    // resolve before that.
    b.ApplyFields();
    for (auto& go : staged) {
        // The scene current now; `SwitchScene` writes the new number over it before adopting. The
        // transform is marked as past all its stages, as in `CreateGameObject`.
        go->scene_ = currentSceneId_;
        go->transform_->awoken_ = true;
        go->transform_->enabledCalled_ = true;
        go->transform_->started_ = true;
    }
    return roots;
}

// Takes ownership and makes the objects findable, but wakes none. The order number has to be set
// before `IndexObject`, which sorts by it, and creation order becomes scene order.
void World::Adopt(std::vector<std::unique_ptr<GameObject>>& staged) {
    for (auto& go : staged) {
        go->order_ = nextOrder_++;
        IndexObject(*go);
        objects_.push_back(std::move(go));
    }
    staged.clear();
}

// First settles the activity of each object, parents before children, and then runs the hooks, so
// the first Awake sees the whole group in its final state.
void World::WakeAll(const std::vector<GameObject*>& roots, bool sortByExecutionOrder) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectSubtree(*r, all);
    std::vector<Component*> comps;
    for (GameObject* o : all) {
        Transform* p = o->transform_->parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        // Components of inactive objects are left asleep; `ObjectActivated` wakes them when their
        // object is switched on.
        if (!o->activeInHierarchy_) continue;
        for (const auto& c : o->components_) comps.push_back(c.get());
    }
    // A type with execution order -10 wakes before one with 0, and equal ones keep scene order
    // because the sort is stable.
    if (sortByExecutionOrder)
        std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
            return a->GetType().executionOrder < b->GetType().executionOrder;
        });
    // An earlier hook may have destroyed a later component in this list; its memory is normally
    // still there until `FreeDestroyed`, and `Activate` passes it over.
    for (Component* c : comps) Activate(*c);
}

std::vector<GameObject*> World::BuildObjects(const Json& objects, const std::string& file,
                                             std::vector<LoadError>& errors) {
    ReadContext ctx(file, errors);
    std::vector<std::unique_ptr<GameObject>> staged;
    std::vector<GameObject*> roots = Build(objects, ctx, staged);
    // All or nothing: one problem drops the staged objects before any hook has run.
    if (ctx.failed()) return {};
    Adopt(staged);
    WakeAll(roots, true);
    return roots;
}

namespace {
// Shows the objects one by one and then together, in the order they were created. The callbacks
// get plain pointers that are good for the call only.
void InspectStaged(const std::vector<std::unique_ptr<GameObject>>& staged,
                   const std::function<void(const GameObject&)>& inspect,
                   const std::function<void(const std::vector<const GameObject*>&)>& whole) {
    if (inspect)
        for (const auto& go : staged) inspect(*go);
    if (!whole) return;
    std::vector<const GameObject*> all;
    all.reserve(staged.size());
    for (const auto& go : staged) all.push_back(go.get());
    whole(all);
}
}  // namespace

// Unlike `BuildObjects` it does not stop when problems were found: the callbacks see whatever
// could be built, so one check reports as much as possible.
void World::ValidateObjects(const Json& objects, const std::string& file, std::vector<LoadError>& errors,
                            const std::function<void(const GameObject&)>& inspect,
                            const std::function<void(const std::vector<const GameObject*>&)>& whole) {
    ReadContext ctx(file, errors);
    std::vector<std::unique_ptr<GameObject>> staged;
    Build(objects, ctx, staged);
    InspectStaged(staged, inspect, whole);
    // The staged objects never woke, so dropping them runs no game code.
}

void World::ValidateObject(const Json& object, const std::string& file, std::vector<LoadError>& errors,
                           const std::function<void(const GameObject&)>& inspect,
                           const std::function<void(const std::vector<const GameObject*>&)>& whole) {
    ReadContext ctx(file, errors);
    std::vector<std::unique_ptr<GameObject>> staged;
    // The last argument says that the JSON is a single object rather than a list, as in a
    // template's file.
    Build(object, ctx, staged, true);
    InspectStaged(staged, inspect, whole);
}

// --- templates -----------------------------------------------------------------------

GameObject* World::Instantiate(std::string_view path, Transform* parent) {
    const Template* t = content_->LoadTemplate(path);
    return t ? Instantiate(*t, parent, nullptr, nullptr) : nullptr;
}

GameObject* World::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    const Template* t = content_->LoadTemplate(path);
    return t ? Instantiate(*t, parent, &position, &rotation) : nullptr;
}

// The copy is built, adopted, linked to its parent and placed before anything wakes, so Awake
// already sees the final place. Null position or rotation leaves the template's values.
GameObject* World::Instantiate(const Template& t, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    std::vector<LoadError> errors;
    ReadContext ctx(t.file, errors);
    std::vector<std::unique_ptr<GameObject>> staged;
    std::vector<GameObject*> roots = Build(t.object, ctx, staged, true);
    // A copy with any problem is refused whole, and the staged objects are dropped without having
    // woken.
    if (ctx.failed() || roots.size() != 1) {
        Log::Error("Cannot copy template " + t.path + (errors.empty() ? "" : ": " + errors.front().ToString()));
        return nullptr;
    }
    GameObject* root = roots.front();
    root->name_ += "(Clone)";
    Adopt(staged);
    // With a destroyed parent the copy stays a root.
    if (parent && !parent->gameObject().destroyed_) {
        root->transform_->parent_ = parent;
        parent->children_.push_back(root->transform_);
        root->transform_->MarkDirty();
    }
    // Comes after linking, because the parent is part of where the object stands.
    if (rotation) root->transform_->SetRotation(*rotation);
    if (position) root->transform_->SetPosition(*position);
    WakeAll({root}, true);
    return root;
}

// --- scenes --------------------------------------------------------------------------

bool World::LoadScene(std::string_view name) {
    if (!content_->HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the project's scene list");
        return false;
    }
    // Only notes the request; the switch happens at the start of the next frame, so the calling
    // code can finish. A later request replaces this one.
    pendingScene_ = PendingScene{std::string(name), nullptr};
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    World& world = World::Current();
    const std::vector<std::string>& scenes = world.content().project().scenes;
    // The negative case is tested first, since the cast would turn it into a huge index.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes.size()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because the project's scene list has " + std::to_string(scenes.size()) +
                   " scenes");
        return false;
    }
    return world.LoadScene(scenes[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    if (!content_->HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the project's scene list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = std::string(name);
    // The operation is shared with the caller, who reads its progress and may hold the switch back
    // through `allowSceneActivation`.
    pendingScene_ = PendingScene{std::string(name), op};
    return op;
}

// Switches on the spot, so the old scene's objects are destroyed and freed before this returns. Do
// not call it from code that goes on using them.
bool World::LoadSceneNow(std::string_view name) {
    if (!content_->HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the project's scene list");
        return false;
    }
    // `SwitchScene` returns nothing, but it adds a record when the new scene is in place, so a
    // longer list means success.
    const std::size_t before = sceneLoads_.size();
    SwitchScene(std::string(name), false);
    return sceneLoads_.size() != before;
}

void World::ProcessSceneRequests() {
    if (!pendingScene_) return;
    if (!pendingScene_->op) {
        // The request is copied and cleared before the switch, because hooks of the new scene may
        // ask for another one, and clearing afterwards would lose it.
        const std::string name = pendingScene_->name;
        pendingScene_.reset();
        SwitchScene(name, false);
        return;
    }
    auto op = pendingScene_->op;
    op->elapsed_ += unscaledDeltaTime_;
    const double latency = settings_.asyncLoadSeconds;
    // Progress rises to 0.9 while loading and stays there until the switch. With a latency of 2
    // seconds, 1 second gives 0.45. A latency of 0 goes straight to 0.9 and avoids the division.
    op->progress_ = latency <= 0 ? 0.9f : static_cast<float>(std::min(0.9, 0.9 * op->elapsed_ / latency));
    if (op->elapsed_ + 1e-9 < latency || !op->allowSceneActivation) return;
    // Cleared first for the same reason as above. `completed` is called last, when progress and
    // the done flag already have their final values.
    pendingScene_.reset();
    SwitchScene(op->scene_, true);
    op->progress_ = 1.0f;
    op->isDone_ = true;
    if (op->completed) op->completed();
}

// Builds the new scene beside the old one and touches the old one only once there are no errors,
// so a broken scene file leaves the game running where it was.
void World::SwitchScene(const std::string& name, bool async) {
    std::vector<LoadError> errors;
    std::string file;
    auto data = content_->SceneData(name, errors, &file);
    std::vector<std::unique_ptr<GameObject>> staged;
    std::vector<GameObject*> roots;
    if (data) {
        ReadContext ctx(file, errors);
        roots = Build((*data)["objects"], ctx, staged);
    }
    if (!errors.empty()) {
        for (const LoadError& e : errors) Log::Error(e.ToString());
        Log::Error("Scene '" + name + "' was not loaded; the current scene goes on");
        return;
    }
    // Collected first, since destroying runs hooks that may change `objects_`. Roots marked to be
    // kept stay with their whole tree.
    std::vector<GameObject*> old;
    for (const auto& o : objects_)
        if (!o->destroyed_ && !o->transform_->parent() && !o->keepAcrossLoads_) old.push_back(o.get());
    for (GameObject* o : old) Destroy(o);
    // Frees the old scene now instead of at the end of the frame, so its objects are gone before
    // the new ones are added.
    FreeDestroyed();
    ++currentSceneId_;
    // `Build` stamped these with the old number, as it ran before the count went up.
    for (auto& go : staged) go->scene_ = currentSceneId_;
    activeScene_ = name;
    // Whatever the file holds besides "objects" is kept as the scene's settings. Name and settings
    // are set before waking, so an Awake can read them.
    sceneSettings_ = Json::object();
    for (const auto& [key, value] : data->items())
        if (key != "objects") sceneSettings_[key] = value;
    Adopt(staged);
    WakeAll(roots, true);
    SceneLoadRecord record{name, frameCount_, time_, async};
    sceneLoads_.push_back(record);
    // Systems hear of the scene after its objects have woken, and the listeners after the systems.
    ForEachSystem(systems_, [&](WorldSystem& s) { s.OnSceneLoaded(name); });
    // Walks a copy, since a listener may add another; that one is first called at the next load.
    auto listeners = sceneListeners_;
    for (auto& [id, listener] : listeners) listener(record);
}

int World::AddSceneLoadedListener(std::function<void(const SceneLoadRecord&)> listener) {
    // Both kinds of listener draw ids from the same counter, so no id is given out twice.
    const int id = nextListenerId_++;
    sceneListeners_.emplace_back(id, std::move(listener));
    return id;
}

// --- application events --------------------------------------------------------------

void World::ForEachEnabled(const std::function<void(Component&)>& hook) {
    // Collected first: a hook may create or destroy components.
    std::vector<Component*> targets;
    for (const auto& o : objects_)
        for (Component* c : o->components())
            if (c->enabledCalled_) targets.push_back(c);
    // An earlier hook may have destroyed a component collected above, so each is asked again
    // before its turn.
    for (Component* c : targets)
        if (c->IsAlive()) hook(*c);
}

void World::SendApplicationPause(bool paused) {
    ForEachEnabled([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachEnabled([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachEnabled([](Component& c) { c.OnApplicationQuit(); });
}

// Counts once. Within a frame the quit hooks wait for the end of `RunFrame`; otherwise they run
// right here.
void World::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    if (!inFrame_) FinishQuit();
}

void World::FinishQuit() {
    // Set before the hooks, so the test in `RunFrame` does not finish the quit a second time.
    hasQuit_ = true;
    SendApplicationQuit();
}

void World::SendLowMemory() {
    // What a check before the run kept for it is the first to go.
    if (content_) content_->ReleaseTemplatesSetAside();
    // A copy: a listener may remove itself or add another.
    const auto listeners = lowMemoryListeners_;
    for (const auto& [id, listener] : listeners) listener();
}

int World::AddLowMemoryListener(std::function<void()> listener) {
    const int id = nextListenerId_++;
    lowMemoryListeners_.emplace_back(id, std::move(listener));
    return id;
}

void World::RemoveLowMemoryListener(int id) {
    std::erase_if(lowMemoryListeners_, [id](const auto& entry) { return entry.first == id; });
}

// 50 gives frames of 0.02 seconds. Zero or less means no target, stored as -1, and brings back the
// frame length the world was created with.
void World::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps > 0 ? fps : -1;
    settings_.frameDelta = fps > 0 ? 1.0f / static_cast<float>(fps) : platformFrameDelta_;
}

// Only leaves a note: the unloading runs at the end of a frame, after destroyed objects have been
// freed.
void World::UnloadUnusedAssets() { unloadRequested_ = true; }

void World::RunAssetUnload() {
    // Cleared before the work, so a request made while unloading is kept for the next frame.
    unloadRequested_ = false;
    int freed = content_ ? content_->UnloadParsedTemplates() : 0;
    ForEachSystem(systems_, [&](WorldSystem& s) { freed += s.UnloadUnusedAssets(); });
    Log::Debug("Unloaded " + std::to_string(freed) + " unused assets");
}

// --- layers --------------------------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
    return World::Current().content().project().LayerIndex(name);
}

std::string LayerMask::LayerToName(int layer) {
    // There are 32 layers, 0 to 31; a number outside gives an empty name. The lookup below relies
    // on the project's list having an entry for each of them.
    if (layer < 0 || layer > 31) return "";
    return World::Current().content().project().layers[static_cast<std::size_t>(layer)];
}

// Sets one bit per layer: layers 3 and 8 give 8 + 256 = 264. Unknown names add nothing, so a list
// with no known name gives 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace platform
