/*
 * Plays a controller's states on each layer and sends the events of their clips to the game
 * object. SetController looks the controller up by name and Reset builds the parameter values and
 * layers from it, both indexed as in the controller. Game code then sets parameters or calls Play,
 * and the AnimationSystem calls Step, which for each layer takes a transition, advances time and
 * sends events. Since a receiver may change the animator in the middle of a step, generation_
 * counts every reset and state entry, and Send compares it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/TimeSlack.h"

namespace platform {

PL_REGISTER(Animator)

AnimationSystem& Animator::system() {
    if (!system_) system_ = &world().GetOrAddSystem<AnimationSystem>();
    return *system_;
}

void Animator::Awake() { SetController(controller); }

void Animator::OnEnable() { system().Add(*this); }

void Animator::OnDisable() {
    // Tests the pointer instead of calling system(), so leaving never creates a system. OnDestroy
    // may repeat the removal, as Remove ignores an animator that is not listed.
    if (system_) system_->Remove(*this);
}

void Animator::OnDestroy() {
    if (system_) system_->Remove(*this);
}

void Animator::SetController(const RuntimeAnimatorController& newController) {
    controller = newController;
    // Stays null for an empty name or a controller that failed to load; setters of parameters then
    // do nothing and getters give 0 or false.
    runtime_ = controller.empty() ? nullptr : system().Controller(controller.name);
    Reset();
}

void Animator::Reset() {
    ++generation_;
    values_.clear();
    layers_.clear();
    if (!runtime_) return;
    for (const AnimatorParameter& p : runtime_->parameters()) {
        Value v;
        // All forms are filled and the parameter's type decides which is read: a default of 2.5
        // gives 2 as an Int and 2.5 as a Float. A Trigger starts unset whatever its default.
        v.i = static_cast<int>(p.defaultValue);
        v.f = p.defaultValue;
        v.b = p.type == AnimatorParameterType::Bool && p.defaultValue != 0;
        values_.push_back(v);
    }
    for (const AnimatorLayer& def : runtime_->layers()) {
        Layer layer;
        layer.state = def.defaultState;
        layer.weight = def.defaultWeight;
        layers_.push_back(layer);
    }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    // The first binding of a bone wins if it is listed twice.
    for (const BoneBinding& binding : bones)
        if (binding.bone == bone) return binding.transform.get();
    return nullptr;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    ik_[static_cast<std::size_t>(goal)].position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    ik_[static_cast<std::size_t>(goal)].rotation = rotation;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<std::size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ik_[static_cast<std::size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

Animator::Value* Animator::Find(std::string_view parameter, AnimatorParameterType type) {
    return const_cast<Value*>(std::as_const(*this).Find(parameter, type));
}

const Animator::Value* Animator::Find(std::string_view parameter, AnimatorParameterType type) const {
    if (!runtime_) return nullptr;
    const int i = runtime_->FindParameter(parameter);
    // A parameter of another type counts as absent, so SetFloat on an Int changes nothing.
    if (i < 0 || runtime_->parameters()[static_cast<std::size_t>(i)].type != type) return nullptr;
    return &values_[static_cast<std::size_t>(i)];
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (Value* v = Find(parameter, AnimatorParameterType::Int)) v->i = value;
}

int Animator::GetInteger(std::string_view parameter) const {
    const Value* v = Find(parameter, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (Value* v = Find(parameter, AnimatorParameterType::Float)) v->f = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    const Value* v = Find(parameter, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (Value* v = Find(parameter, AnimatorParameterType::Bool)) v->b = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    const Value* v = Find(parameter, AnimatorParameterType::Bool);
    // A trigger can be read as a bool: true from SetTrigger until a transition uses it or
    // ResetTrigger clears it.
    if (!v) v = Find(parameter, AnimatorParameterType::Trigger);
    return v && v->b;
}

void Animator::SetTrigger(std::string_view parameter) {
    if (Value* v = Find(parameter, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (Value* v = Find(parameter, AnimatorParameterType::Trigger)) v->b = false;
}

int Animator::GetLayerIndex(std::string_view layer) const {
    if (!runtime_) return -1;
    const auto& defs = runtime_->layers();
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == layer) return static_cast<int>(i);
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::Play(std::string_view state, int layer) { Jump(state, layer, 0, false); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) { Jump(state, layer, normalizedTime, true); }

void Animator::Jump(std::string_view state, int layer, float normalizedTime, bool restart) {
    if (!runtime_) return;
    const auto& defs = runtime_->layers();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        // A negative layer searches them all, and the first one that has the state plays it.
        if (layer >= 0 && static_cast<std::size_t>(layer) != i) continue;
        const int s = defs[i].FindState(state);
        if (s < 0) continue;
        // Play without a time leaves a state that is already running alone, so it may be called
        // every frame; Play with a time starts it again.
        if (!restart && layers_[i].state == s) return;
        // Turns the share of the clip into seconds: 0.5 of a 3 s state enters at 1.5 s.
        Enter(i, s, static_cast<double>(normalizedTime) * defs[i].states[static_cast<std::size_t>(s)].length);
        return;
    }
    Log::Warning("Animator on " + transform().Path() + " has no state named '" + std::string(state) + "'");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& s = runtime_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
    // Time is not wrapped on loops: 5 s into a 2 s loop gives 2.5, two full passes and a half.
    return AnimatorStateInfo{s.name, s.clip, s.length, static_cast<float>(l.time / s.length), s.loop};
}

void Animator::Enter(std::size_t layer, int state, double time) {
    Layer& l = layers_[layer];
    l.state = state;
    // Equal times mean that no pass has been completed since entry, which ExitTimeReached relies
    // on.
    l.time = l.previousTime = time;
    l.entered = true;
    ++generation_;
}

void Animator::Step(float dt) {
    // A speed of zero or below stops the animator altogether, transitions included.
    if (!runtime_ || !(speed > 0)) return;
    const AnimatorController& controller = *runtime_;
    const auto& defs = controller.layers();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        TakeTransition(i);
        const AnimatorState& state = defs[i].states[static_cast<std::size_t>(layers_[i].state)];
        // False means a receiver changed the animator, so the remaining layers wait for the next
        // step and the old controller is not touched again.
        if (!Advance(controller, i, static_cast<double>(dt) * speed * state.speed)) return;
        if (defs[i].ikPass && layers_[i].weight > 0 && !Send("OnAnimatorIK", static_cast<int>(i), controller)) return;
    }
}

bool Animator::Send(const std::string& method, const MethodArg& argument, const AnimatorController& controller) {
    // Taken before the message, since any Play or SetController in the receiver raises
    // generation_.
    const unsigned generation = generation_;
    const std::shared_ptr<const AnimatorController> keep = runtime_;  // a receiver may swap it
    gameObject().SendMessage(method, argument);
    // The receiver may have jumped, swapped the controller, or switched the animator off.
    return generation_ == generation && runtime_.get() == &controller && IsAlive() && isActiveAndEnabled();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const bool isInt = runtime_->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
    const double threshold = c.threshold;
    switch (c.mode) {
        case AnimatorConditionMode::Greater: return x > threshold;
        case AnimatorConditionMode::Less: return x < threshold;
        case AnimatorConditionMode::Equals: return x == threshold;
        case AnimatorConditionMode::NotEqual: return x != threshold;
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::Trigger: return v.b;
        case AnimatorConditionMode::False: return !v.b;
    }
    return false;
}

bool Animator::ExitTimeReached(const Layer& layer, const AnimatorState& state, float exitTime) const {
    // Measured in passes of the clip. With exit time 0.75 on a 2 s loop, 1.6 s is 0.8 and has
    // reached it. A step from 0.7 to 1.1 has too, though only 0.1 into the new pass, because it
    // ran over 0.75 on the way.
    const double now = layer.time / state.length;
    if (!state.loop || exitTime >= 1) return now + kTimeSlack >= exitTime;
    // Below 1 on a loop the exit time comes round on every pass.
    const double before = layer.previousTime / state.length;
    const double pass = std::floor(now + kTimeSlack);
    return pass > std::floor(before + kTimeSlack) || now - pass + kTimeSlack >= exitTime;
}

void Animator::TakeTransition(std::size_t layer) {
    const AnimatorLayer& def = runtime_->layers()[layer];
    const Layer& l = layers_[layer];
    const AnimatorState& current = def.states[static_cast<std::size_t>(l.state)];
    auto passes = [&](const AnimatorTransition& t) {
        if (t.hasExitTime() && !ExitTimeReached(l, current, t.exitTime)) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); });
    };
    const AnimatorTransition* taken = nullptr;
    // Transitions from any state are tried before the current state's own, and one that leads to
    // the running state is skipped, or it would restart that state while its conditions hold.
    for (const AnimatorTransition& t : def.anyStateTransitions)
        if (t.to != l.state && passes(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const AnimatorTransition& t : current.transitions)
            if (passes(t)) {
                taken = &t;
                break;
            }
    if (!taken) return;
    // Only the taken transition uses up its triggers. Values are shared by the layers, so a
    // trigger used on layer 0 is already unset when layer 1 is tested.
    for (const AnimatorCondition& c : taken->conditions)
        if (c.mode == AnimatorConditionMode::Trigger) values_[static_cast<std::size_t>(c.parameter)].b = false;
    Enter(layer, taken->to, 0);
}

bool Animator::Advance(const AnimatorController& controller, std::size_t layer, double clipSeconds) {
    Layer& l = layers_[layer];
    const AnimatorState& state = controller.layers()[layer].states[static_cast<std::size_t>(l.state)];
    const double from = l.time;
    const double to = from + clipSeconds;
    const bool fromIncluded = l.entered;
    // Times are stored before events are sent, so a receiver sees the new time and a Play it calls
    // is not overwritten.
    l.previousTime = from;
    l.time = to;
    l.entered = false;
    // A layer without weight still moves on in time but fires no events.
    if (state.events.empty() || !(l.weight > 0)) return true;

    const double length = state.length;
    // Each pass of a looping clip fires its events again.
    const double firstPass = state.loop ? std::max(0.0, std::floor((from - kTimeSlack) / length)) : 0.0;
    // For a 2 s loop with an event at 0.5 s, a step from 1.9 to 4.6 covers passes 0 to 2 and fires
    // at 2.5 and 4.5. A clip that does not loop has just pass 0, so its events are not repeated.
    const double lastPass = state.loop ? std::floor((to + kTimeSlack) / length) : 0.0;
    for (double pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& event : state.events) {
            const double at = pass * length + event.time;
            // The start of a step is left out and its end included, so an event at 1.0 s fires in
            // the step ending there and not again in the next. A state just entered includes its
            // start, or an event at 0 would be lost.
            const bool started = fromIncluded ? at + kTimeSlack >= from : at > from + kTimeSlack;
            if (!started || at > to + kTimeSlack) continue;
            if (!Send(event.method, event.argument, controller)) return false;
        }
    return true;
}

}  // namespace platform
