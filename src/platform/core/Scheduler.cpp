/*
 * Runs the timed work of one world: coroutine waits, calls by method name and delayed destruction.
 * Awaiting a wait type turns into an entry in one of the scheduler's queues, and the frame loop's
 * two phases take out what has come due and pass it to Run. Each wait entry carries the token of
 * its wait and each delayed call an id, so cancelling leaves the queues alone and Run drops what
 * no longer matches. Resuming a routine ends in FinishOrKeep, which frees a finished or aborted
 * frame and wakes the parent that awaited it.
 */
#include "platform/core/Scheduler.h"

#include <limits>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/TimeSlack.h"
#include "platform/core/World.h"

namespace platform {
namespace {
// Needs the promise's state pointer, which Start and StartNested set before the first resume. The
// body can't get here earlier, because a routine is created suspended.
Scheduler& SchedulerOf(Routine::Handle h) { return h.promise().state->world->scheduler(); }
}  // namespace

// --- routines ------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Returning from here takes the coroutine to its final suspend point, so the routine counts as
    // Finished and a parent awaiting it goes on as usual.
    Log::Error("A routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Only a routine that was never started still has its frame here; starting or awaiting it
    // releases the handle to a RoutineState.
    if (handle_) handle_.destroy();
}

// Returning false lets the parent go on without suspending, which is what happens when the nested
// routine ended before its first wait.
bool Routine::await_suspend(Handle parent) {
    RoutineState* ps = parent.promise().state;
    return !ps->world->scheduler().StartNested(*ps, Release());
}

bool RoutineHandle::IsRunning() const { return status() == RoutineStatus::Running; }

RoutineStatus RoutineHandle::status() const {
    auto s = state_.lock();
    // An expired state reads as Finished, even if the routine was aborted; Aborted shows only
    // while something still holds the state.
    return s ? s->status : RoutineStatus::Finished;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitScaled(*h.promise().state, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitRealtime(*h.promise().state, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { SchedulerOf(h).WaitNextFrame(*h.promise().state); }
void EndOfFrame::await_suspend(Routine::Handle h) const { SchedulerOf(h).WaitEndOfFrame(*h.promise().state); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitUntil(*h.promise().state, predicate, false);
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitUntil(*h.promise().state, predicate, true);
}

// Frees a frame that is still suspended when the last reference goes. The other places that
// destroy the frame also clear the handle, so it is freed once.
RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

Scheduler::~Scheduler() = default;

// The routine must hold a coroutine, since its promise is used unchecked. It is listed with its
// owner before it runs, then runs at once to its first wait; if it ends there, it is off the list
// again before this returns.
RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->world = &world_;
    s->owner = &owner;
    s->handle.promise().state = s.get();
    s->ownerIndex = owner.routines_.size();
    owner.routines_.push_back(s);
    RoutineHandle handle(s);
    Resume(s);
    return handle;
}

bool Scheduler::StartNested(RoutineState& parent, Routine::Handle child) {
    auto s = std::make_shared<RoutineState>();
    s->handle = child;
    s->world = &world_;
    s->owner = parent.owner;
    s->parent = &parent;
    s->handle.promise().state = s.get();
    parent.child = s;
    Resume(s);
    // Go straight on only when the nested routine ran to its end and the parent is still wanted.
    return s->status == RoutineStatus::Finished && parent.status == RoutineStatus::Running;
}

// Calls can nest, as when a routine starts another, so the previous current routine is put back
// afterwards. The resuming flag tells Abort that the frame is executing and must not be destroyed
// yet.
void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->status != RoutineStatus::Running) return;
    RoutineState* previous = current_;
    current_ = s.get();
    s->resuming = true;
    s->handle.resume();
    s->resuming = false;
    current_ = previous;
    FinishOrKeep(s);
}

void Scheduler::FinishOrKeep(const std::shared_ptr<RoutineState>& s) {
    // Abort leaves the frame alone while it is executing, so a routine that was aborted during its
    // own resume is freed here, once control is back.
    if (s->status == RoutineStatus::Aborted) {
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return;
    }
    if (!s->handle.done()) return;
    s->status = RoutineStatus::Finished;
    s->handle.destroy();
    s->handle = {};
    if (RoutineState* parent = s->parent) {
        auto keep = s;  // the parent's reference goes next
        parent->child.reset();
        // A parent still inside its co_await learns of the end from StartNested's result.
        if (!parent->resuming) Resume(parent->shared_from_this());
        return;
    }
    RemoveFromOwner(*s);
}

// Fills the gap with the last element and corrects that element's index: removing A from A, B, C
// gives C, B with C's index now 0. Nested routines aren't in the list. Popping may drop the last
// reference to the state, so callers hold their own.
void Scheduler::RemoveFromOwner(RoutineState& s) {
    Behaviour* owner = s.owner;
    if (!owner || s.parent) return;
    auto& list = owner->routines_;
    const std::size_t i = s.ownerIndex;
    if (i >= list.size() || list[i].get() != &s) return;
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->ownerIndex = i;
    }
    list.pop_back();
}

// The status is set first, so a repeated abort returns at once and a pending resume does nothing.
// The child is aborted before the parent's frame goes. Queue entries stay where they are and are
// skipped when they come up.
void Scheduler::Abort(RoutineState& state) {
    if (state.status != RoutineStatus::Running) return;
    auto keep = state.shared_from_this();
    state.status = RoutineStatus::Aborted;
    ++state.waitToken;
    if (state.child) Abort(*state.child);
    if (!state.resuming && state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
    RemoveFromOwner(state);
}

Scheduler::Entry Scheduler::MakeRoutineEntry(RoutineState& s) {
    Entry e;
    e.seq = nextSeq_++;
    e.frame = static_cast<std::uint64_t>(world_.frameCount());
    e.kind = Kind::Routine;
    e.routine = s.shared_from_this();
    // The new token makes this the one entry that can wake the routine; entries from earlier waits
    // no longer match.
    e.token = ++s.waitToken;
    return e;
}

void Scheduler::WaitScaled(RoutineState& s, double seconds) {
    Entry e = MakeRoutineEntry(s);
    // A negative wait counts as 0. It still lasts until the next frame, because RunAfterUpdate
    // holds back entries made in the current one.
    e.due = world_.time() + std::max(0.0, seconds);
    scaled_.push(std::move(e));
}

void Scheduler::WaitRealtime(RoutineState& s, double seconds) {
    Entry e = MakeRoutineEntry(s);
    e.due = world_.unscaledTime() + std::max(0.0, seconds);
    realtime_.push(std::move(e));
}

void Scheduler::WaitNextFrame(RoutineState& s) { nextFrame_.push_back(MakeRoutineEntry(s)); }

void Scheduler::WaitEndOfFrame(RoutineState& s) { endOfFrame_.push_back(MakeRoutineEntry(s)); }

void Scheduler::WaitUntil(RoutineState& s, std::function<bool()> predicate, bool whileTrue) {
    Entry e = MakeRoutineEntry(s);
    polled_.push_back(Polled{e.routine, e.token, e.seq, e.frame, std::move(predicate), whileTrue});
}

// --- delayed calls -------------------------------------------------------------------

void Scheduler::Invoke(Behaviour& target, std::string method, double delay, double repeatRate) {
    const std::uint64_t id = nextInvokeId_++;
    Entry e;
    e.due = world_.time() + std::max(0.0, delay);
    invokes_[id] = InvokeRecord{Ref<Behaviour>(target), &target, std::move(method), repeatRate, e.due};
    e.seq = nextSeq_++;
    e.frame = static_cast<std::uint64_t>(world_.frameCount());
    e.kind = Kind::Invoke;
    e.invokeId = id;
    scaled_.push(std::move(e));
}

void Scheduler::CancelInvoke(const Behaviour& target, const std::string* method) {
    std::erase_if(invokes_, [&](const auto& entry) {
        return entry.second.targetKey == &target && (!method || entry.second.method == *method);
    });
}

bool Scheduler::IsInvoking(const Behaviour& target, const std::string* method) const {
    for (const auto& [id, r] : invokes_)
        if (r.targetKey == &target && r.target && (!method || r.method == *method)) return true;
    return false;
}

void Scheduler::DestroyLater(Object& object, double delay) {
    Entry e;
    e.due = world_.time() + std::max(0.0, delay);
    e.seq = nextSeq_++;
    e.frame = static_cast<std::uint64_t>(world_.frameCount());
    e.kind = Kind::Destroy;
    e.object = Ref<Object>(&object);
    scaled_.push(std::move(e));
}

// --- phases --------------------------------------------------------------------------

void Scheduler::Run(const Entry& e) {
    switch (e.kind) {
        case Kind::Routine: {
            auto s = e.routine.lock();
            if (!s || s->waitToken != e.token || s->status != RoutineStatus::Running) return;
            Resume(s);
            return;
        }
        case Kind::Invoke: {
            auto it = invokes_.find(e.invokeId);
            if (it == invokes_.end()) return;
            // A copy, because the called method may cancel itself and so erase the record.
            InvokeRecord record = it->second;
            Behaviour* target = record.target.get();
            if (!target) {
                invokes_.erase(it);
                return;
            }
            // The next call is queued before this one is made, so the method can cancel its own
            // repetition. It is counted from the due time, not from now, so late frames add no
            // drift: due at 2.0 with a rate of 0.5 gives 2.5 even if the frame ran at 2.1.
            if (record.repeat >= 0) {
                Entry next = e;
                // A rate of 0 would spin within one frame; it fires once per frame instead.
                next.due = e.due + record.repeat;
                next.seq = nextSeq_++;
                next.frame = static_cast<std::uint64_t>(world_.frameCount());
                it->second.due = next.due;
                scaled_.push(std::move(next));
            } else {
                invokes_.erase(it);
            }
            if (const MethodInfo* m = target->GetType().FindMethod(record.method)) {
                m->call(target, {});
            } else {
                Log::Error("Trying to Invoke method: " + target->GetType().name + "." + record.method +
                           " couldn't be called.");
            }
            return;
        }
        case Kind::Destroy:
            if (Object* o = e.object.get()) world_.Destroy(o);
            return;
    }
}

// Collects everything due from all queues first and runs it afterwards, so work scheduled by a
// running entry goes into the live queues and waits for a later frame.
void Scheduler::RunAfterUpdate() {
    const auto frame = static_cast<std::uint64_t>(world_.frameCount());
    std::vector<Entry> ready;
    std::vector<Entry> notYet;
    auto drain = [&](auto& heap, double now) {
        while (!heap.empty() && heap.top().due <= now + kTimeSlack) {
            Entry e = heap.top();
            heap.pop();
            if (e.frame < frame) ready.push_back(std::move(e));
            else notYet.push_back(std::move(e));
        }
        // Entries made in this frame go back only after the loop; pushed back inside it, they
        // would be popped again without end.
        for (Entry& e : notYet) heap.push(std::move(e));
        notYet.clear();
    };
    drain(scaled_, world_.time());
    drain(realtime_, world_.unscaledTime());

    std::vector<Entry> keep;
    for (Entry& e : nextFrame_) (e.frame < frame ? ready : keep).push_back(std::move(e));
    nextFrame_.swap(keep);

    std::vector<Polled> polled;
    // Predicates are arbitrary code and may start routines that poll too, so the loop works on a
    // list that nothing else appends to.
    polled.swap(polled_);
    for (Polled& p : polled) {
        auto s = p.routine.lock();
        if (!s || s->waitToken != p.token || s->status != RoutineStatus::Running) continue;
        // WaitUntil passes whileTrue as false and resumes on true; WaitWhile passes true and
        // resumes on false.
        if (p.frame < frame && p.predicate() != p.whileTrue) {
            Entry e;
            e.seq = p.seq;
            e.kind = Kind::Routine;
            e.routine = p.routine;
            e.token = p.token;
            ready.push_back(std::move(e));
        } else {
            polled_.push_back(std::move(p));
        }
    }

    // The sequence number restores scheduling order across the queues, whatever the due times
    // were.
    std::sort(ready.begin(), ready.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    for (const Entry& e : ready) Run(e);
}

void Scheduler::RunEndOfFrame() {
    std::vector<Entry> due;
    // A wait for the end of frame made by one of these routines lands in the emptied list and runs
    // at the end of the next frame.
    due.swap(endOfFrame_);
    for (const Entry& e : due) Run(e);
}

// Counts queue entries, including those of cancelled calls and aborted routines that have not come
// up yet.
std::size_t Scheduler::PendingCount() const {
    return scaled_.size() + realtime_.size() + nextFrame_.size() + endOfFrame_.size() + polled_.size();
}

double Scheduler::NextInvokeDue() const {
    double first = std::numeric_limits<double>::infinity();
    for (const auto& [id, r] : invokes_) first = std::min(first, r.due);
    return first;
}

}  // namespace platform
