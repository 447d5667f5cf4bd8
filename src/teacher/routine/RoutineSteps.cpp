#include "teacher/routine/RoutineSteps.h"

#include <string>

#include "platform/Engine.h"
#include "teacher/routine/WayPointMovement.h"

std::string_view RoutineSteps::MethodOf(RoutineStep step) {
    switch (step) {
        case RoutineStep::Stay: return "NextStep";
        case RoutineStep::SetOff: return "DoActionsBeforeStartNavigation";
        case RoutineStep::Resume: return "StartMovementAfterChaseEnd";
        case RoutineStep::Release: return "DistractEnd";
    }
    return "";
}

std::string_view RoutineSteps::NameOf(Takeover who) {
    switch (who) {
        case Takeover::Chase: return "chase";
        case Takeover::Catch: return "catch";
        case Takeover::Hit: return "hit";
        case Takeover::Stun: return "stun";
        case Takeover::Encounter: return "encounter";
        case Takeover::Distraction: return "distraction";
        case Takeover::WalkToPupil: return "walk to the pupil";
        case Takeover::LevelEnd: return "level end";
    }
    return "";
}

void RoutineSteps::Cancel(RoutineStep step) {
    Pending& p = At(step);
    if (p.pending) navigator_.CancelInvoke(MethodOf(step));
    p = {};
}

void RoutineSteps::Schedule(RoutineStep step, float delay, std::optional<Takeover> owner) {
    // One of each kind: a second routine step pending beside the first would take a task more.
    Cancel(step);
    At(step) = {true, owner};
    navigator_.Invoke(MethodOf(step), delay);
}

bool RoutineSteps::IsPending(RoutineStep step) const { return At(step).pending; }

void RoutineSteps::Drop(RoutineStep step) {
    const std::optional<Takeover> owner = At(step).owner;
    Cancel(step);
    // A hit's or a trap's resume dropped ends the hit or the trap: nothing else would.
    if (owner) held_ &= ~Bit(*owner);
}

void RoutineSteps::DropAll() {
    for (std::size_t i = 0; i < kRoutineStepCount; ++i) Drop(static_cast<RoutineStep>(i));
}

void RoutineSteps::Begin(Takeover who) {
    DropAll();
    if (who != Takeover::Distraction) held_ |= Bit(who);
}

void RoutineSteps::End(Takeover who) {
    if (!IsHeldBy(who)) return;
    held_ &= ~Bit(who);
    if (!IsHeld()) navigator_.GiveBackHeldStarts();
}

bool RoutineSteps::Fire(RoutineStep step) {
    Pending& p = At(step);
    const std::string_view method = MethodOf(step);
    // The delayed call is off the books as it runs; one still booked means this is a direct call.
    if (!p.pending || navigator_.IsInvoking(method)) return true;
    const std::optional<Takeover> owner = p.owner;
    p = {};
    if (owner) End(*owner);
    // Switched off (the level's end), she takes no step; held by another state, the step is
    // dropped, since that state's end sets her going again.
    if (!navigator_.gameObject().activeInHierarchy()) return false;
    if (IsHeld()) {
        platform::Log::Debug("WayPointMovement: " + std::string(method) + " dropped under her " +
                             std::string(NameOf(FirstHeld())));
        return false;
    }
    return true;
}

Takeover RoutineSteps::FirstHeld() const {
    for (std::size_t i = 0; i < kTakeoverCount; ++i)
        if (held_ & (1u << i)) return static_cast<Takeover>(i);
    return Takeover::LevelEnd;
}
