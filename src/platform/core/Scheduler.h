#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
class World;

/// A started routine. Owned by its behaviour (or, for a nested routine, by the routine awaiting it).
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    World* world = nullptr;
    Behaviour* owner = nullptr;
    RoutineStatus status = RoutineStatus::Running;
    bool resuming = false;
    RoutineState* parent = nullptr;
    std::shared_ptr<RoutineState> child;
    std::uint64_t waitToken = 0;  // bumped by every wait, so stale queue entries are skipped
    std::size_t ownerIndex = 0;   // place in the owner's list, for constant-time removal

    ~RoutineState();
};

/// Timed work of one world: routine waits, delayed calls by name and delayed destruction.
/// Work due in the same phase runs in the order it was scheduled.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    // Routines.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Abort(RoutineState& state);
    void WaitScaled(RoutineState& s, double seconds);
    void WaitRealtime(RoutineState& s, double seconds);
    void WaitNextFrame(RoutineState& s);
    void WaitEndOfFrame(RoutineState& s);
    void WaitUntil(RoutineState& s, std::function<bool()> predicate, bool whileTrue);
    /// Runs a nested routine to its first wait. True when it already finished and the parent goes on.
    bool StartNested(RoutineState& parent, Routine::Handle child);

    // Delayed calls by name.
    void Invoke(Behaviour& target, std::string method, double delay, double repeatRate);
    void CancelInvoke(const Behaviour& target, const std::string* method);
    bool IsInvoking(const Behaviour& target, const std::string* method) const;

    // Delayed destruction.
    void DestroyLater(Object& object, double delay);

    /// The routine being resumed right now, if any.
    RoutineState* current() const { return current_; }

    // Phases, called by the world's frame loop.
    void RunAfterUpdate();
    void RunEndOfFrame();

    std::size_t PendingCount() const;
    /// The world time at which the first delayed call by name comes due; infinity when none waits.
    double NextInvokeDue() const;

private:
    enum class Kind { Routine, Invoke, Destroy };
    struct Entry {
        double due = 0;
        std::uint64_t seq = 0;
        std::uint64_t frame = 0;  // frame in which it was scheduled
        Kind kind = Kind::Routine;
        std::weak_ptr<RoutineState> routine;
        std::uint64_t token = 0;
        std::uint64_t invokeId = 0;
        Ref<Object> object;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct Polled {
        std::weak_ptr<RoutineState> routine;
        std::uint64_t token = 0;
        std::uint64_t seq = 0;
        std::uint64_t frame = 0;
        std::function<bool()> predicate;
        bool whileTrue = false;
    };
    struct InvokeRecord {
        Ref<Behaviour> target;
        const Behaviour* targetKey = nullptr;
        std::string method;
        double repeat = -1;  // < 0: once
        double due = 0;      // world time of its next call
    };

    Entry MakeRoutineEntry(RoutineState& s);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void FinishOrKeep(const std::shared_ptr<RoutineState>& s);
    void Run(const Entry& e);
    void RemoveFromOwner(RoutineState& s);

    World& world_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextInvokeId_ = 1;
    std::priority_queue<Entry, std::vector<Entry>, Later> scaled_;
    std::priority_queue<Entry, std::vector<Entry>, Later> realtime_;
    std::vector<Entry> nextFrame_;
    std::vector<Entry> endOfFrame_;
    std::vector<Polled> polled_;
    std::unordered_map<std::uint64_t, InvokeRecord> invokes_;
    RoutineState* current_ = nullptr;
};

}  // namespace platform
