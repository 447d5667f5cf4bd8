#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/Humanoid.h"
#include "platform/core/Behaviour.h"

namespace platform {

class AnimationSystem;

/// Plays a controller's state machines on its object, on scaled time: parameters by name,
/// layer weights, playback speed, animation events that call methods by name on every
/// component of the object, humanoid bones and IK goals. Names the controller does not know
/// are ignored.
class Animator : public Behaviour {
    PL_COMPONENT(Animator, Behaviour)
    PL_FIELDS(controller, speed, bones)

    /// The controller named in data; change it at run time with SetController.
    RuntimeAnimatorController controller;
    /// Playback rate of every layer; 0 holds time, transitions and events. [Limit: >= 0]
    float speed = 1;
    /// The model's transforms that play the humanoid bones.
    std::vector<BoneBinding> bones;

    /// Swaps the controller: parameters take their defaults, layers restart in their default states.
    void SetController(const RuntimeAnimatorController& newController);
    /// The loaded controller; null when none is set or it could not be loaded.
    const AnimatorController* runtimeController() const { return runtime_.get(); }

    /// Sets an int parameter; any other name is ignored.
    void SetInteger(std::string_view parameter, int value);
    /// An int parameter's value; 0 for any other name.
    int GetInteger(std::string_view parameter) const;
    /// Sets a float parameter; any other name is ignored.
    void SetFloat(std::string_view parameter, float value);
    /// A float parameter's value; 0 for any other name.
    float GetFloat(std::string_view parameter) const;
    /// Sets a bool parameter; any other name is ignored.
    void SetBool(std::string_view parameter, bool value);
    /// A bool's value, or whether a trigger is set.
    bool GetBool(std::string_view parameter) const;
    /// Sets a trigger until a transition that tests it is taken.
    void SetTrigger(std::string_view parameter);
    /// Clears a trigger that no transition has taken yet.
    void ResetTrigger(std::string_view parameter);

    /// 0 without a controller.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view layer) const;
    /// Events fire only in layers whose weight is above 0. [Limit: 0..1]
    void SetLayerWeight(int layer, float weight);
    /// 0 for a layer that does not exist.
    float GetLayerWeight(int layer) const;

    /// Starts the state on `layer` (-1: the first layer that has it) unless it is already playing.
    void Play(std::string_view state, int layer = -1);
    /// Starts the state at a normalised time, even when it is already playing.
    void Play(std::string_view state, int layer, float normalizedTime);
    /// The layer's current state; empty for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    /// The transform bound to the bone; null when the rig binds none.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    /// IK goals, set from OnAnimatorIK(int layer), which layers with "ikPass" receive each step.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    /// The rotation a limb should reach.
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    /// How strongly the limb reaches for the position. [Limit: 0..1]
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    /// How strongly the limb turns to the rotation. [Limit: 0..1]
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    /// The goal as last set.
    const IKGoal& GetIKGoal(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)]; }

    /// Loads the controller named in data.
    void Awake() override;
    /// Joins the animators the system steps.
    void OnEnable() override;
    /// Leaves them, keeping its state for when it is enabled again.
    void OnDisable() override;
    /// Leaves them for good.
    void OnDestroy() override;

private:
    friend class AnimationSystem;
    struct Value {
        int i = 0;
        float f = 0;
        bool b = false;  // bools and triggers
    };
    struct Layer {
        int state = 0;
        double time = 0;          // clip seconds since the state began
        double previousTime = 0;  // the same before the last step
        bool entered = true;      // events at the start time are still due
        float weight = 1;
    };

    AnimationSystem& system();
    Value* Find(std::string_view parameter, AnimatorParameterType type);
    const Value* Find(std::string_view parameter, AnimatorParameterType type) const;
    void Reset();
    void Enter(std::size_t layer, int state, double time);
    void Jump(std::string_view state, int layer, float normalizedTime, bool restart);
    void Step(float dt);
    bool Holds(const AnimatorCondition& condition) const;
    bool ExitTimeReached(const Layer& layer, const AnimatorState& state, float exitTime) const;
    void TakeTransition(std::size_t layer);
    /// Advances the layer's clip and fires the events it passed; false when an event changed
    /// the animator (a jump, a swap, a disable) and the step must end.
    bool Advance(const AnimatorController& controller, std::size_t layer, double clipSeconds);
    /// Calls the method by name on the object; false when the receiver changed the animator.
    bool Send(const std::string& method, const MethodArg& argument, const AnimatorController& controller);

    std::shared_ptr<const AnimatorController> runtime_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    IKGoal ik_[4];
    unsigned generation_ = 0;  // changes with every jump between states or controllers
    int slot_ = -1;            // index in the system's list of stepped animators
    AnimationSystem* system_ = nullptr;
};

}  // namespace platform
