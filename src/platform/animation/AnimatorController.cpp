/*
 * Turns the JSON files in the content root's "animators" folder into AnimatorController objects,
 * or into problems located by field path. Load checks and reads the file, then either replays the
 * remembered result for the same text or parses it and hands the JSON through FromJson to a
 * ControllerReader, which fills one controller. Parameters are read before layers, and a layer's
 * states before its default state and transitions, because names become indices as soon as they
 * are met. Reading goes on past a problem to collect further ones, but a single one makes the
 * result null. ListControllers serves content checks and loads what it lists.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Codecs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace platform {
namespace {

// The name that stands for every state in a transition's "from".
constexpr const char* kAnyState = "any";

// An empty path stands for the top of the file, so At("", "layers") is "layers" without a leading
// dot, while At("layers[0]", "name") is "layers[0].name".
std::string At(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string At(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// "%g" drops trailing zeros, so an error text says "1.5 seconds" where std::to_string would give
// "1.500000".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

// Whether the number fits an int without loss: 3 and 3.0 pass, 2.5 and 3000000000 do not. Unsigned
// is tested first because is_number_integer also holds for unsigned values, and a huge one would
// wrap when read as a signed long long.
bool IsIntegral(const Json& j) {
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT32_MAX;
    if (j.is_number_integer()) return j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // The bound is strict because 2147483648 is one more than the largest int.
    return std::floor(d) == d && std::fabs(d) < 2147483648.0;
}

// Matches exact lower-case words; nullopt leaves it to ReadParameter to report the text with its
// field.
std::optional<AnimatorParameterType> ParseType(std::string_view text) {
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

// Gives back the words ParseType accepts, so messages name a type as the data file writes it. A
// new type has to be added to both.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

std::optional<AnimatorConditionMode> ParseMode(std::string_view text) {
    if (text == "greater") return AnimatorConditionMode::Greater;
    if (text == "less") return AnimatorConditionMode::Less;
    if (text == "equals") return AnimatorConditionMode::Equals;
    if (text == "notEqual") return AnimatorConditionMode::NotEqual;
    if (text == "true") return AnimatorConditionMode::True;
    if (text == "false") return AnimatorConditionMode::False;
    if (text == "trigger") return AnimatorConditionMode::Trigger;
    return std::nullopt;
}

// Splits the modes in two for ReadCondition: these need a "value" to compare with, the others must
// not have one.
bool IsNumeric(AnimatorConditionMode mode) {
    return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
           mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
}

/// The modes a parameter of `type` may be tested with, as the error text names them.
const char* ModesOf(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float: return "greater, less, equals or notEqual";
        case AnimatorParameterType::Bool: return "true or false";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Must agree with ModesOf, whose text tells the user what would have been accepted here. Int and
// float share the same four modes; the stricter rule for comparing an int exactly is applied
// later, in ReadCondition.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float: return IsNumeric(mode);
        case AnimatorParameterType::Bool: return mode == AnimatorConditionMode::True || mode == AnimatorConditionMode::False;
        case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::Trigger;
    }
    return false;
}

// Joins the name as given, without looking at it; Load passes the same relative path to FileInside
// before it opens the file.
std::filesystem::path ControllerFile(const Content& content, const std::string& name) {
    return content.root() / "animators" / (name + ".json");
}

std::vector<std::string> ListControllers(const Content& content, std::vector<LoadError>& errors) {
    std::vector<std::string> names;
    const std::filesystem::path folder = content.root() / "animators";
    std::error_code ec;
    // Content without an "animators" folder has no controllers, which is no error: the list is
    // empty and nothing is reported.
    if (!std::filesystem::is_directory(folder, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        // Whatever is there is loaded, so one that is no file (a pipe, a folder) is reported.
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no defined order; sorting keeps both the names and the order of
    // reported problems the same on each run.
    std::sort(names.begin(), names.end());
    // Broken files are still listed, so a reference to one is not reported a second time.
    for (const std::string& name : names) AnimatorController::Load(content, name, errors);
    return names;
}

}  // namespace

// ListControllers is local to this source, so content checks reach it through this callback, filed
// under the kind text that RuntimeAnimatorController references carry.
void RegisterAnimatorControllerAssets() { Content::RegisterAssetKind(AnimatorControllerKind::kind, ListControllers); }

/// Reads one controller file, reporting each problem with the path of its field.
class ControllerReader {
public:
    // Holds references to both arguments, so they must outlive the reader. Use one reader per
    // controller: the failure count is not reset between reads.
    ControllerReader(const std::string& file, std::vector<LoadError>& errors) : file_(file), errors_(errors) {}

    // Builds the controller in place and returns it only if nothing failed. Layers and states with
    // problems are still added meanwhile, so that later checks can find their names and do not
    // report them as unknown.
    std::shared_ptr<const AnimatorController> Read(const Json& json, const std::string& name) {
        auto controller = std::make_shared<AnimatorController>();
        controller_ = controller.get();
        controller->name_ = name;
        if (!Fields(json, "", {"parameters", "layers"})) return nullptr;
        // Parameters come first because the conditions inside layers look them up by name and
        // store their index.
        if (const Json* list = List(json, "", "parameters", false))
            for (std::size_t i = 0; i < list->size(); ++i) ReadParameter((*list)[i], At("parameters", i));
        if (const Json* list = List(json, "", "layers", true)) {
            if (list->empty()) Fail("layers", "a controller needs at least one layer");
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string at = At("layers", i);
                AnimatorLayer layer;
                ReadLayer((*list)[i], at, layer);
                // Compares with earlier layers only, before this one is added, or it would match
                // itself. Unnamed layers are skipped, as Name has already reported them.
                for (const AnimatorLayer& earlier : controller->layers_)
                    if (!layer.name.empty() && earlier.name == layer.name)
                        Fail(At(at, "name"), "a second layer named '" + layer.name + "'");
                controller->layers_.push_back(std::move(layer));
            }
        }
        // Tests the reader's own count, not whether the error list is empty: ListControllers
        // passes one list through many files, so it may already hold problems of others.
        return failures_ ? nullptr : controller;
    }

private:
    // The one way to report from the reader, since Read relies on the count it keeps. It returns
    // void, so void methods can write "return Fail(...)" and bool ones "return Fail(...), false".
    void Fail(const std::string& field, std::string message) {
        ++failures_;
        errors_.push_back(LoadError{file_, "", field, std::move(message)});
    }

    /// True when `json` is an object; each of its keys outside `allowed` is reported.
    bool Fields(const Json& json, const std::string& at, std::initializer_list<std::string_view> allowed) {
        if (!json.is_object()) {
            Fail(at, "expected an object");
            return false;
        }
        for (const auto& [key, value] : json.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail(At(at, key), "unknown field");
        // Still true after unknown keys, so the known fields are read and their problems show up
        // in the same pass. The failures counted above already rule out a result.
        return true;
    }

    // The pointer leads into the JSON document and lasts as long as it does. A key set to null
    // counts as present: "loop": null is reported as a wrong kind, not treated as absent.
    static const Json* Find(const Json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    /// Reads a present field of the right kind into `out`; reports a wrong one, and a missing
    /// one when `required`.
    template <typename T>
    bool Get(const Json& object, const std::string& at, const char* key, bool required, T& out) {
        // False means absent or wrong, so callers check ranges only after true. An absent field
        // leaves `out` alone, which is how the defaults in the structs take effect.
        const Json* value = Find(object, key);
        if (!value) {
            if (required) Fail(At(at, key), "missing");
            return false;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (!value->is_string()) return Fail(At(at, key), "expected a text"), false;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!value->is_boolean()) return Fail(At(at, key), "expected true or false"), false;
        } else if constexpr (std::is_same_v<T, float>) {
            // JsonToFloat supplies the conversion and the error text, and writes `out` itself,
            // hence the early return.
            std::string problem;
            if (!JsonToFloat(*value, out, &problem)) return Fail(At(at, key), problem), false;
            return true;
        } else {
            if (!value->is_number()) return Fail(At(at, key), "expected a number"), false;
        }
        out = value->get<T>();
        return true;
    }

    // Null covers both an absent list and a wrong kind, and callers then skip their loop. An empty
    // list is returned as it is, so those that need an entry check for that themselves.
    const Json* List(const Json& object, const std::string& at, const char* key, bool required) {
        const Json* value = Find(object, key);
        if (!value) {
            if (required) Fail(At(at, key), "missing");
            return nullptr;
        }
        if (!value->is_array()) {
            Fail(At(at, key), "expected a list");
            return nullptr;
        }
        return value;
    }

    /// A present name that is not empty.
    bool Name(const Json& object, const std::string& at, std::string& out, const char* what) {
        // `what` completes the message, as in "a layer needs a name". The value read stays in
        // `out` even when it is empty, so callers test for that before comparing names.
        if (!Get(object, at, "name", true, out)) return false;
        if (out.empty()) Fail(At(at, "name"), std::string("a ") + what + " needs a name");
        return !out.empty();
    }

    // A bad name does not end the check: `ok` remembers it while type and default are still
    // examined. A parameter with any bad field is not added, so conditions that name it are
    // reported as well.
    void ReadParameter(const Json& json, const std::string& at) {
        if (!Fields(json, at, {"name", "type", "default"})) return;
        AnimatorParameter p;
        bool ok = Name(json, at, p.name, "parameter");
        if (ok && controller_->FindParameter(p.name) >= 0) {
            Fail(At(at, "name"), "a second parameter named '" + p.name + "'");
            ok = false;
        }
        std::string typeText;
        if (!Get(json, at, "type", true, typeText)) return;
        const auto type = ParseType(typeText);
        if (!type) return Fail(At(at, "type"), "'" + typeText + "' is not a parameter type (int, float, bool or trigger)");
        p.type = *type;
        if (const Json* value = Find(json, "default")) {
            const std::string field = At(at, "default");
            // The default is kept as a float whatever the type: an int 3 becomes 3.0, true becomes
            // 1 and false 0. The type decides which JSON values are accepted.
            switch (p.type) {
                case AnimatorParameterType::Int:
                    if (!IsIntegral(*value)) return Fail(field, "expected an integer");
                    p.defaultValue = value->get<float>();
                    break;
                case AnimatorParameterType::Float: {
                    std::string problem;
                    if (!JsonToFloat(*value, p.defaultValue, &problem)) return Fail(field, problem);
                    break;
                }
                case AnimatorParameterType::Bool:
                    if (!value->is_boolean()) return Fail(field, "expected true or false");
                    p.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
                    break;
                // Even false is refused here; the field must be left out for a trigger.
                case AnimatorParameterType::Trigger: return Fail(field, "a trigger has no default");
            }
        }
        if (ok) controller_->parameters_.push_back(std::move(p));
    }

    // Fills `layer` as far as it can, and Read adds it even after failures. States must be read
    // before the default state and the transitions, which are resolved against them with
    // FindState.
    void ReadLayer(const Json& json, const std::string& at, AnimatorLayer& layer) {
        if (!Fields(json, at, {"name", "weight", "defaultState", "ikPass", "states", "transitions"})) return;
        Name(json, at, layer.name, "layer");
        Get(json, at, "ikPass", false, layer.ikPass);
        // The range is tested only when a weight was read; both ends, 0 and 1, are allowed.
        if (Get(json, at, "weight", false, layer.defaultWeight) && (layer.defaultWeight < 0 || layer.defaultWeight > 1))
            Fail(At(at, "weight"), "a layer's weight lies between 0 and 1");
        if (const Json* list = List(json, at, "states", true)) {
            if (list->empty()) Fail(At(at, "states"), "a layer needs at least one state");
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string stateAt = At(At(at, "states"), i);
                AnimatorState state;
                ReadState((*list)[i], stateAt, state);
                // Looked up before the state is added, or it would find itself.
                if (!state.name.empty() && layer.FindState(state.name) >= 0)
                    Fail(At(stateAt, "name"), "a second state named '" + state.name + "' in layer '" + layer.name + "'");
                layer.states.push_back(std::move(state));
            }
        }
        std::string defaultState;
        // Without this field the index stays 0, so the first state in the file is the default.
        if (Get(json, at, "defaultState", false, defaultState)) {
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0) {
                Fail(At(at, "defaultState"), "no state named '" + defaultState + "' in layer '" + layer.name + "'");
                // Replaces the -1 of the failed lookup with the usual default; the problem just
                // reported already makes Read return null.
                layer.defaultState = 0;
            }
        }
        // The file lists transitions per layer, not per state; ReadTransition sorts them out by
        // their "from".
        if (const Json* list = List(json, at, "transitions", false))
            for (std::size_t i = 0; i < list->size(); ++i) ReadTransition((*list)[i], At(At(at, "transitions"), i), layer);
    }

    // The length has to be read before the events, because ReadEvent checks their times against
    // it.
    void ReadState(const Json& json, const std::string& at, AnimatorState& state) {
        if (!Fields(json, at, {"name", "clip", "length", "loop", "speed", "events"})) return;
        if (Name(json, at, state.name, "state") && state.name == kAnyState)
            Fail(At(at, "name"), "'any' stands for every state in a transition's \"from\" and cannot name one");
        // A state without a "clip" plays the clip that shares its name.
        if (!Get(json, at, "clip", false, state.clip)) state.clip = state.name;
        // Written as !(length > 0) so that a NaN would be refused too, which length <= 0 would let
        // through.
        if (Get(json, at, "length", true, state.length) && !(state.length > 0))
            Fail(At(at, "length"), "a clip's length is above 0 seconds");
        Get(json, at, "loop", false, state.loop);
        if (Get(json, at, "speed", false, state.speed) && state.speed < 0) Fail(At(at, "speed"), "a speed is 0 or more");
        if (const Json* list = List(json, at, "events", false)) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                AnimationEvent event;
                if (ReadEvent((*list)[i], At(At(at, "events"), i), state, event)) state.events.push_back(std::move(event));
            }
            // Stable, so events at the same time keep their file order: times 0.5, 0.2, 0.5 become
            // 0.2, then the first 0.5, then the second. Sorting after the loop lets error paths
            // use positions in the file.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    }

    // True when no check after the field names added an error. Comparing the size of the error
    // list before and after lets the time, method and arguments all be checked before deciding.
    bool ReadEvent(const Json& json, const std::string& at, const AnimatorState& state, AnimationEvent& event) {
        if (!Fields(json, at, {"time", "method", "int", "float", "string"})) return false;
        const std::size_t before = errors_.size();
        // Both ends count as inside: with a length of 1.5, an event at 1.5 passes and one at 1.6
        // is reported.
        if (Get(json, at, "time", true, event.time) && (event.time < 0 || event.time > state.length))
            Fail(At(at, "time"), "an event's time lies within its clip, 0 to " + Seconds(state.length) + " seconds");
        if (Get(json, at, "method", true, event.method) && event.method.empty())
            Fail(At(at, "method"), "an event needs a method name");
        // Counts the argument keys present, even those of a wrong kind, so "int" together with
        // "string" gives 2 and is refused. With none, the argument keeps its default value.
        int arguments = 0;
        if (const Json* value = Find(json, "int")) {
            ++arguments;
            if (IsIntegral(*value)) event.argument = value->get<int>();
            else Fail(At(at, "int"), "expected an integer");
        }
        if (const Json* value = Find(json, "float")) {
            ++arguments;
            float number = 0;
            std::string problem;
            if (JsonToFloat(*value, number, &problem)) event.argument = number;
            else Fail(At(at, "float"), problem);
        }
        if (const Json* value = Find(json, "string")) {
            ++arguments;
            if (value->is_string()) event.argument = value->get<std::string>();
            else Fail(At(at, "string"), "expected a text");
        }
        if (arguments > 1) Fail(at, "an event takes one argument at most: \"int\", \"float\" or \"string\"");
        return errors_.size() == before;
    }

    void ReadTransition(const Json& json, const std::string& at, AnimatorLayer& layer) {
        if (!Fields(json, at, {"from", "to", "conditions", "exitTime"})) return;
        const std::size_t before = errors_.size();
        AnimatorTransition t;
        std::string from, to;
        // Stays -1 for "any". A missing or unknown "from" also leaves it at -1, but that has been
        // reported and the method returns before the value is used.
        int fromState = -1;
        if (Get(json, at, "from", true, from) && from != kAnyState) {
            fromState = layer.FindState(from);
            if (fromState < 0) Fail(At(at, "from"), "no state named '" + from + "' in layer '" + layer.name + "'");
        }
        if (Get(json, at, "to", true, to)) {
            t.to = layer.FindState(to);
            if (t.to < 0) Fail(At(at, "to"), "no state named '" + to + "' in layer '" + layer.name + "'");
        }
        // Negative values are refused because AnimatorTransition uses them to mean no exit time.
        // Values above 1 are allowed.
        if (Get(json, at, "exitTime", false, t.exitTime) && t.exitTime < 0)
            Fail(At(at, "exitTime"), "an exit time is a fraction of the clip, 0 or more");
        if (const Json* list = List(json, at, "conditions", false))
            for (std::size_t i = 0; i < list->size(); ++i) {
                AnimatorCondition condition;
                if (ReadCondition((*list)[i], At(At(at, "conditions"), i), condition)) t.conditions.push_back(condition);
            }
        // Leaves before the next check: a transition whose only condition was bad has an empty
        // list here and would otherwise be reported a second time for having no conditions.
        if (errors_.size() != before) return;
        // With neither, nothing would hold the transition back. An exit time of 0 is enough, since
        // hasExitTime accepts 0 and up.
        if (t.conditions.empty() && !t.hasExitTime())
            return Fail(at, "a transition needs conditions or an exit time");
        // Only "any" can still be -1 here. Adding at the end keeps the file order within each
        // list, and that is the order in which transitions are tried.
        if (fromState < 0) layer.anyStateTransitions.push_back(std::move(t));
        else layer.states[static_cast<std::size_t>(fromState)].transitions.push_back(std::move(t));
    }

    // True only when `condition` is completely filled in. The mode is still parsed after a bad
    // parameter name, so both problems are reported in one pass.
    bool ReadCondition(const Json& json, const std::string& at, AnimatorCondition& condition) {
        if (!Fields(json, at, {"parameter", "mode", "value"})) return false;
        std::string parameter, modeText;
        const bool named = Get(json, at, "parameter", true, parameter);
        if (named) {
            condition.parameter = controller_->FindParameter(parameter);
            if (condition.parameter < 0) Fail(At(at, "parameter"), "no parameter named '" + parameter + "'");
        }
        if (!Get(json, at, "mode", true, modeText)) return false;
        const auto mode = ParseMode(modeText);
        if (!mode) {
            Fail(At(at, "mode"), "'" + modeText + "' is not a condition mode (greater, less, equals, notEqual, true, false or trigger)");
            return false;
        }
        // The checks below depend on the parameter's type and use its index, so they need a
        // parameter that was found. Its absence has been reported by now.
        if (!named || condition.parameter < 0) return false;
        condition.mode = *mode;
        const AnimatorParameterType type = controller_->parameters_[static_cast<std::size_t>(condition.parameter)].type;
        if (!ModeFits(condition.mode, type)) {
            Fail(At(at, "mode"), std::string("a ") + TypeName(type) + " parameter is tested with " + ModesOf(type));
            return false;
        }
        const Json* value = Find(json, "value");
        if (!IsNumeric(condition.mode)) {
            if (value) Fail(At(at, "value"), "a " + modeText + " condition takes no value");
            // A mode such as "true" or "trigger" is complete without a value; one that is present
            // has just been reported.
            return !value;
        }
        if (!value) return Fail(At(at, "value"), "missing"), false;
        std::string problem;
        if (!JsonToFloat(*value, condition.threshold, &problem)) return Fail(At(at, "value"), problem), false;
        // An int can never equal a fraction, so "equals" 2.5 on an int parameter is refused, while
        // "greater" 2.5 is a useful test and passes. 3.0 counts as an integer.
        const bool exact = condition.mode == AnimatorConditionMode::Equals || condition.mode == AnimatorConditionMode::NotEqual;
        if (type == AnimatorParameterType::Int && exact && !IsIntegral(*value))
            return Fail(At(at, "value"), "an int parameter is compared with an integer"), false;
        return true;
    }

    const std::string& file_;
    std::vector<LoadError>& errors_;
    // Problems found by this reader alone, whatever else the shared list holds.
    int failures_ = 0;
    // Not owned; Read sets it to the controller it is building before any other method needs it.
    AnimatorController* controller_ = nullptr;
};

// Gives the first match in file order. Default states and transitions store this index, so the
// states must not be reordered once those have been resolved.
int AnimatorLayer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Conditions store the returned index, so `parameters_` may only grow at its end while a file is
// being read. ReadParameter also uses it to detect duplicates.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Adds to `errors` without clearing it. `file` only labels the problems; nothing is opened here.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& name,
                                                                       const std::string& file,
                                                                       std::vector<LoadError>& errors) {
    return ControllerReader(file, errors).Read(json, name);
}

// The file is read from disk on every call, and only parsing and checking are saved when its text
// is unchanged. A file that is missing or cannot be read is reported anew each time and not
// remembered.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const Content& content, const std::string& name,
                                                                   std::vector<LoadError>& errors) {
    const std::string file = ControllerFile(content, name).string();
    std::string problem;
    // Skipped when the content has no root; the next check then reports that there is no such
    // controller.
    if (!content.root().empty() && !content.FileInside(std::filesystem::path("animators") / (name + ".json"), problem)) {
        errors.push_back(LoadError{file, "", "", "the animator controller " + problem});
        return nullptr;
    }
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined is reported like a missing one.
    std::error_code ec;
    if (content.root().empty() || !std::filesystem::exists(file, ec)) {
        errors.push_back(LoadError{file, "", "", "no animator controller named '" + name + "'"});
        return nullptr;
    }
    std::optional<std::string> text = ReadContentFile(file, problem);
    if (!text) {
        errors.push_back(LoadError{file, "", "", problem});
        return nullptr;
    }
    // A run reads each controller several times (the asset list, the event check, the
    // animators): bytes read before give the same controller and the same problems.
    struct Read {
        std::string text;
        // Null when the file had problems; those are kept in `errors` and reported again on a
        // repeat.
        std::shared_ptr<const AnimatorController> controller;
        std::vector<LoadError> errors;
    };
    // Shared by all calls and guarded by `readLock`. Keyed by path, with one entry per file: an
    // edited file fails the text comparison and its entry is replaced.
    static std::mutex readLock;
    static std::map<std::string, Read, std::less<>> read;
    {
        const std::lock_guard<std::mutex> hold(readLock);
        if (auto it = read.find(file); it != read.end() && it->second.text == *text) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            // A copy of its own: who else holds a controller tells whether it may be let go.
            return it->second.controller ? std::make_shared<const AnimatorController>(*it->second.controller) : nullptr;
        }
    }
    // A separate list, so that only this file's problems are remembered and not those the caller
    // had collected before. Parsing runs without the lock, so two threads may both parse the same
    // file; the later one replaces the entry.
    std::vector<LoadError> found;
    std::shared_ptr<const AnimatorController> controller;
    if (const auto json = ParseContentJson(*text, problem)) controller = FromJson(*json, name, file, found);
    else found.push_back(LoadError{file, "", "", problem});
    // Copied to the caller first, because `found` is moved into the remembered entry below.
    errors.insert(errors.end(), found.begin(), found.end());
    const std::lock_guard<std::mutex> hold(readLock);
    read.insert_or_assign(file, Read{std::move(*text), controller, std::move(found)});
    return controller ? std::make_shared<const AnimatorController>(*controller) : nullptr;
}

}  // namespace platform
