/*
 * Switches a component on and off and passes its routines and timed calls on to the world's
 * scheduler. The scheduler does the running; this side checks whether a request is allowed and
 * which behaviour a routine belongs to. Starting a routine needs a live object that is active in
 * the hierarchy, but not the enabled flag.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/World.h"

namespace platform {

PL_REGISTER(Behaviour)

Behaviour::~Behaviour() {
    // Frames of routines still held are destroyed with their states.
    for (auto& r : routines_) r->owner = nullptr;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before the world is told, so code the world runs in answer already reads the new
    // state.
    enabled_ = enabled;
    if (IsDestroyed()) return;
    if (enabled) world().ComponentEnabled(*this);
    else world().ComponentDisabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (IsDestroyed() || !IsAlive() || !gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
        return {};
    }
    return world().scheduler().Start(*this, std::move(routine));
}

void Behaviour::StartCoroutine(std::string_view method) {
    const MethodInfo* m = GetType().FindMethod(method);
    if (!m) {
        Log::Error("No routine named " + std::string(method) + " on " + GetType().name);
        return;
    }
    // Called without arguments, and its result is dropped, so the caller gets no handle to stop it
    // with.
    m->call(this, {});
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    auto s = handle.state().lock();
    if (!s) return;
    // Only routines of this behaviour, as in the engine this mirrors.
    RoutineState* top = s.get();
    while (top->parent) top = top->parent;
    if (top->owner != this) return;
    // Ends the whole chain from its outermost routine, even when the handle names a nested one.
    world().scheduler().Abort(*top);
}

void Behaviour::StopAllCoroutines() {
    auto routines = routines_;  // Abort edits the list
    for (auto& r : routines) world().scheduler().Abort(*r);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    if (IsDestroyed()) return;
    // The rate -1 stands for a single call; InvokeRepeating passes a real interval in its place.
    world().scheduler().Invoke(*this, std::string(method), delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (IsDestroyed()) return;
    world().scheduler().Invoke(*this, std::string(method), delay, rate);
}

// A null name stands for every method of this behaviour.
void Behaviour::CancelInvoke() { world().scheduler().CancelInvoke(*this, nullptr); }

void Behaviour::CancelInvoke(std::string_view method) {
    const std::string m(method);
    world().scheduler().CancelInvoke(*this, &m);
}

bool Behaviour::IsInvoking() const { return world().scheduler().IsInvoking(*this, nullptr); }

bool Behaviour::IsInvoking(std::string_view method) const {
    const std::string m(method);
    return world().scheduler().IsInvoking(*this, &m);
}

}  // namespace platform
