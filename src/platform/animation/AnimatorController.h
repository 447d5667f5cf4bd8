#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"

namespace platform {

/// The asset kind of animator controllers: content/animators/<name>.json.
struct AnimatorControllerKind {
    static constexpr const char* kind = "animator controller";
};

/// A controller named in data, as the game's fields hold it.
using RuntimeAnimatorController = AssetRef<AnimatorControllerKind>;

/// The kind of value a parameter holds; a trigger is a bool that a transition clears.
enum class AnimatorParameterType { Int, Float, Bool, Trigger };

/// How a condition tests its parameter: Greater and Less for numbers, Equals and NotEqual for
/// numbers, True and False for bools, Trigger for a trigger that is set.
enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, True, False, Trigger };

/// A parameter the controller declares, with its start value (bools as 0 or 1).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    float defaultValue = 0;
};

/// One test on a parameter, by index into the controller's parameters.
struct AnimatorCondition {
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0;
};

/// A move to another state of the same layer when every condition holds and, with an exit
/// time, once the current state has played that fraction of its clip.
struct AnimatorTransition {
    int to = 0;
    float exitTime = -1;  // none when negative
    std::vector<AnimatorCondition> conditions;
    /// True when the transition waits for a fraction of the clip.
    bool hasExitTime() const { return exitTime >= 0; }
};

/// A method called by name on every component of the animator's object when the clip passes `time`.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
    MethodArg argument;
};

/// One state of a layer: the clip it plays, its events and the transitions out of it.
struct AnimatorState {
    std::string name;
    std::string clip;
    float length = 1;  // seconds [Limit: > 0]
    float speed = 1;   // [Limit: >= 0]
    bool loop = false;
    std::vector<AnimationEvent> events;            // in time order
    std::vector<AnimatorTransition> transitions;   // from this state, in the order tried
};

/// A state machine of its own, with a weight.
struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;  // [Limit: 0..1]
    int defaultState = 0;
    bool ikPass = false;      // OnAnimatorIK(layer index) is sent after each step
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's own

    /// -1 when the layer has no state of that name.
    int FindState(std::string_view state) const;
};

/// Parameters and layers of states, transitions and events, read from one data file. Immutable,
/// shared by every animator that uses it.
class AnimatorController {
public:
    /// Reads a controller; every problem is reported with `file` and the field's path
    /// ("layers[0].states[2].length"). Null when there is any.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& json, const std::string& name,
                                                              const std::string& file, std::vector<LoadError>& errors);
    /// Reads content/animators/<name>.json.
    static std::shared_ptr<const AnimatorController> Load(const Content& content, const std::string& name,
                                                          std::vector<LoadError>& errors);

    /// The file name without extension, as data names it.
    const std::string& name() const { return name_; }
    /// The parameters, in file order.
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    /// The layers, by index.
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    /// -1 when there is no parameter of that name.
    int FindParameter(std::string_view parameter) const;

private:
    friend class ControllerReader;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

/// Lets content checks list the animator controllers by name.
void RegisterAnimatorControllerAssets();

}  // namespace platform
