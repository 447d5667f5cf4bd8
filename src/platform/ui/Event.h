#pragma once

// Events with listener lists, as buttons, toggles, scroll views and touch controls raise them.
// Two kinds of listener: runtime ones added from code (each with an identity to remove it by)
// and persistent calls bound in data, which call a method by name on an object of the same file.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

/// Names one runtime listener of one event, for RemoveListener.
using ListenerId = std::uint64_t;

/// A call bound in data: {"target": {"ref": id}, "method": "Name", "argument": value}.
/// A component target runs its method of that name; an object target runs SetActive(bool)
/// itself and sends any other method to its components.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    /// The data's argument; none means the event's own value is passed, when it has one
    /// a method can take (bool, int, float or text).
    MethodArg argument;
    Ref<Object> objectArgument;  // the argument when it names an object, kept weak
    bool hasArgument = false;
};

/// The persistent calls of one event: what data binds and what copying an event carries.
class PersistentCalls {
public:
    const std::vector<PersistentCall>& persistentCalls() const;
    void SetPersistentCalls(std::vector<PersistentCall> calls);

protected:
    /// Runs each call in order, as bound when it began; a target that is gone is skipped.
    void InvokePersistent(const MethodArg& eventValue) const;

private:
    std::shared_ptr<const std::vector<PersistentCall>> calls_;  // replaced, never edited
};

namespace detail {
/// The event's value as a method argument: a single bool, int, float or text, else none.
inline MethodArg EventValue() { return {}; }
template <typename A>
MethodArg EventValue(const A& a) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                  std::is_same_v<A, std::string>)
        return MethodArg(std::in_place_type<A>, a);
    else return {};
}
template <typename A, typename B, typename... Rest>
MethodArg EventValue(const A&, const B&, const Rest&...) {
    return {};
}
}  // namespace detail

/// An ordered list of listeners. Invoke runs the persistent calls, then the runtime listeners,
/// exactly as they were bound when it began: listeners added or removed meanwhile take effect
/// from the next Invoke. Copies carry the persistent calls only; runtime listeners belong to
/// whoever added them.
template <typename... Args>
class Event : public PersistentCalls {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : PersistentCalls(other) {}
    Event& operator=(const Event& other) {
        PersistentCalls::operator=(other);
        return *this;
    }
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    /// Appends a listener; the identity removes it again.
    ListenerId AddListener(Listener listener) {
        auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
        const ListenerId id = nextId_++;
        next->push_back(Entry{id, std::move(listener)});
        listeners_ = std::move(next);
        return id;
    }

    /// False when no listener has that identity (any more).
    bool RemoveListener(ListenerId id) {
        const auto same = [id](const Entry& e) { return e.id == id; };
        if (!listeners_ || std::none_of(listeners_->begin(), listeners_->end(), same)) return false;
        auto next = std::make_shared<List>(*listeners_);
        std::erase_if(*next, same);
        listeners_ = std::move(next);
        return true;
    }

    /// Removes every runtime listener; the persistent calls stay.
    void RemoveAllListeners() { listeners_.reset(); }

    std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) const {
        // The list is replaced, never edited, so this snapshot is what was bound at the start.
        const std::shared_ptr<const List> snapshot = listeners_;
        InvokePersistent(detail::EventValue(args...));
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> listeners_;
    ListenerId nextId_ = 1;
};

template <>
struct Codec<PersistentCall> {
    static bool Read(const Json& j, PersistentCall& v, ReadContext& c);
    static Json Write(const PersistentCall& v);
};

/// Data binds an event as a list of persistent calls.
template <>
struct Codec<PersistentCalls> {
    static bool Read(const Json& j, PersistentCalls& v, ReadContext& c);
    static Json Write(const PersistentCalls& v);
};
template <typename... Args>
struct Codec<Event<Args...>> : Codec<PersistentCalls> {};

}  // namespace platform
