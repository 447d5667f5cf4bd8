/*
 * Feeds animator controller JSON to the loader and checks what comes back: a null controller with
 * errors that carry a file, a field path and a message, or a controller whose parameters, layers,
 * states and events can be read in a known order. The tests enter at three depths: FromJson with
 * parsed JSON, AddController with raw text, and a content folder on disk that is opened, validated
 * and then used by a World. HasError looks for one expected error in the collected list, and
 * Describe prints that list when an expectation fails.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Validate.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Each error starts on a new line, so the result can be streamed straight after a gtest message;
// an empty list gives an empty string.
std::string Describe(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) out += "\n  " + e.ToString();
    return out;
}

// File and field must match exactly, while the message needs only to contain the fragment, so
// rewording around it does not break a test. Other errors in the list are ignored; a caller that
// cares about extra errors has to check the size as well.
bool HasError(const std::vector<LoadError>& errors, const std::string& file, const std::string& field,
              const std::string& fragment) {
    for (const LoadError& e : errors)
        if (e.file == file && e.field == field && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

// A layer that is fine on its own, for cases about other parts.
const char* kBase = R"({"name": "Base", "states": [{"name": "Idle", "length": 1}]})";

// Walks a table of faulty controllers, each paired with the field path and message fragment that
// its error has to carry. Array indexes in a path count from 0 in document order, so the second of
// two parameters is parameters[1].
TEST(AnimatorControllerLoading, ErrorsNameTheFileAndTheField) {
    struct Case {
        std::string json;
        std::string field;
        std::string message;
    };
    // A std::string copy, because the rows join it to raw literals with +, which two plain char
    // pointers do not support.
    const std::string base = kBase;
    // The entries have no brackets of their own, since withTransition puts them inside the
    // parameters array. A bool, a trigger and an int let a condition be paired with a mode or
    // value that its parameter's type does not accept.
    const std::string p = R"({"name": "P", "type": "bool"}, {"name": "T", "type": "trigger"}, {"name": "N", "type": "int"})";
    // Only the transition varies: the states and parameters around it are valid, so an error
    // should point at layers[0].transitions[0] or below it.
    auto withTransition = [&](const std::string& transition) {
        return R"({"parameters": [)" + p + R"(], "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1},
                  {"name": "Walk", "length": 1}], "transitions": [)" + transition + "]}]}";
    };
    // The text lands between the brackets of the states array, so it may hold two objects
    // separated by a comma, as the row with two Idle states does to get an error at states[1].
    auto withState = [](const std::string& state) {
        return R"({"layers": [{"name": "Base", "states": [)" + state + "]}]}";
    };
    // An empty field stands for the document as a whole, as in the first row. Some rows probe
    // number limits: 1e39 fits a double but exceeds the largest float, about 3.4e38, and
    // 18446744073709551615 is 2^64 - 1, an integer in JSON that is still refused as a value for an
    // int parameter. An event at 1.5 in a clip of length 1 falls outside 0 to 1 seconds.
    const Case cases[] = {
        {"[]", "", "expected an object"},
        {R"({"layers": []})", "layers", "at least one layer"},
        {R"({"layers": [)" + base + R"(], "params": []})", "params", "unknown field"},
        {R"({"parameters": [{"name": "P", "type": "integer"}], "layers": [)" + base + "]}", "parameters[0].type",
         "'integer' is not a parameter type"},
        {R"({"parameters": [{"name": "P", "type": "int"}, {"name": "P", "type": "float"}], "layers": [)" + base + "]}",
         "parameters[1].name", "a second parameter named 'P'"},
        {R"({"parameters": [{"type": "int"}], "layers": [)" + base + "]}", "parameters[0].name", "missing"},
        {R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "layers": [)" + base + "]}",
         "parameters[0].default", "a trigger has no default"},
        {R"({"parameters": [{"name": "N", "type": "int", "default": 1.5}], "layers": [)" + base + "]}",
         "parameters[0].default", "expected an integer"},
        {R"({"layers": [{"name": "Base", "weight": 2, "states": [{"name": "Idle", "length": 1}]}]})", "layers[0].weight",
         "between 0 and 1"},
        {R"({"layers": [{"name": "Base", "defaultState": "Run", "states": [{"name": "Idle", "length": 1}]}]})",
         "layers[0].defaultState", "no state named 'Run' in layer 'Base'"},
        {R"({"layers": [)" + base + "," + base + "]}", "layers[1].name", "a second layer named 'Base'"},
        {R"({"layers": [{"name": "Base", "ikPass": "yes", "states": [{"name": "Idle", "length": 1}]}]})",
         "layers[0].ikPass", "expected true or false"},
        {withState(R"({"name": "Idle", "lenght": 1})"), "layers[0].states[0].lenght", "unknown field"},
        {withState(R"({"name": "Idle"})"), "layers[0].states[0].length", "missing"},
        {withState(R"({"name": "Idle", "length": 0})"), "layers[0].states[0].length", "above 0"},
        {withState(R"({"name": "Idle", "length": 1, "speed": -1})"), "layers[0].states[0].speed", "0 or more"},
        {withState(R"({"name": "Idle", "length": "1"})"), "layers[0].states[0].length", "expected a number"},
        {withState(R"({"name": "Idle", "length": 1e39})"), "layers[0].states[0].length", "beyond the range of a float"},
        {withState(R"({"name": "Idle", "length": 1, "events": [{"time": 0.5, "method": "Step", "float": -1e39}]})"),
         "layers[0].states[0].events[0].float", "beyond the range of a float"},
        {withState(R"({"name": "any", "length": 1})"), "layers[0].states[0].name", "cannot name one"},
        {withState(R"({"name": "Idle", "length": 1}, {"name": "Idle", "length": 2})"), "layers[0].states[1].name",
         "a second state named 'Idle'"},
        {withState(R"({"name": "Idle", "length": 1, "events": [{"time": 1.5, "method": "Step"}]})"),
         "layers[0].states[0].events[0].time", "0 to 1 seconds"},
        {withState(R"({"name": "Idle", "length": 1, "events": [{"time": 0.5}]})"),
         "layers[0].states[0].events[0].method", "missing"},
        {withState(R"({"name": "Idle", "length": 1, "events": [{"time": 0.5, "method": "Step", "int": 1, "string": "a"}]})"),
         "layers[0].states[0].events[0]", "one argument at most"},
        {withState(R"({"name": "Idle", "length": 1, "events": [{"time": 0.5, "method": "Step", "int": 0.5}]})"),
         "layers[0].states[0].events[0].int", "expected an integer"},
        {withTransition(R"({"from": "Idle", "to": "Run", "exitTime": 1})"), "layers[0].transitions[0].to",
         "no state named 'Run' in layer 'Base'"},
        {withTransition(R"({"from": "Sleep", "to": "Walk", "exitTime": 1})"), "layers[0].transitions[0].from",
         "no state named 'Sleep'"},
        {withTransition(R"({"from": "Idle", "to": "Walk"})"), "layers[0].transitions[0]",
         "needs conditions or an exit time"},
        {withTransition(R"({"from": "Idle", "to": "Walk", "exitTime": -0.5})"), "layers[0].transitions[0].exitTime",
         "0 or more"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "Q", "mode": "true"}]})"),
         "layers[0].transitions[0].conditions[0].parameter", "no parameter named 'Q'"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "P", "mode": "yes"}]})"),
         "layers[0].transitions[0].conditions[0].mode", "'yes' is not a condition mode"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "P", "mode": "greater", "value": 1}]})"),
         "layers[0].transitions[0].conditions[0].mode", "a bool parameter is tested with true or false"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "T", "mode": "true"}]})"),
         "layers[0].transitions[0].conditions[0].mode", "a trigger parameter is tested with trigger"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "N", "mode": "greater"}]})"),
         "layers[0].transitions[0].conditions[0].value", "missing"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "N", "mode": "equals", "value": 1.5}]})"),
         "layers[0].transitions[0].conditions[0].value", "compared with an integer"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "N", "mode": "greater", "value": 1e300}]})"),
         "layers[0].transitions[0].conditions[0].value", "beyond the range of a float"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "N", "mode": "equals", "value": 18446744073709551615}]})"),
         "layers[0].transitions[0].conditions[0].value", "compared with an integer"},
        {withTransition(R"({"from": "any", "to": "Walk", "conditions": [{"parameter": "T", "mode": "trigger", "value": 1}]})"),
         "layers[0].transitions[0].conditions[0].value", "takes no value"},
    };
    // FromJson receives parsed JSON, so the path is only a label here; HasError expects to find it
    // unchanged in the error.
    const std::string file = "content/animators/Broken.json";
    for (const Case& c : cases) {
        // Fresh for each row, so an error left by an earlier row cannot satisfy a later one.
        std::vector<LoadError> errors;
        const Json json = Json::parse(c.json);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the JSON in
        // the message tells which row it was.
        EXPECT_EQ(AnimatorController::FromJson(json, "Broken", file, errors), nullptr) << c.json;
        EXPECT_TRUE(HasError(errors, file, c.field, c.message))
            << "wanted " << c.field << ": " << c.message << Describe(errors);
    }
}

// The input departs from the simplest form where a mix-up would otherwise go unseen: the default
// state is the second one, the clip of B is not named after its state, and B's events are listed
// late before early.
TEST(AnimatorControllerLoading, AWellFormedControllerKeepsItsDataInOrder) {
    std::vector<LoadError> errors;
    const auto c = AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "State", "type": "int", "default": 3}, {"name": "Sad", "type": "bool", "default": true}],
        "layers": [{"name": "Base", "defaultState": "B", "states": [
            {"name": "A", "length": 1},
            {"name": "B", "clip": "b_clip", "length": 2, "loop": true, "speed": 0.5,
             "events": [{"time": 1.5, "method": "Late"}, {"time": 0.5, "method": "Early", "float": 2}]}],
          "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "State", "mode": "less", "value": 0}]},
                          {"from": "B", "to": "A", "exitTime": 0.5}]}]})"),
                                                "Ctl", "Ctl.json", errors);
    ASSERT_NE(c, nullptr) << Describe(errors);
    // The result is the position in declaration order: State is 0, Sad is 1.
    EXPECT_EQ(c->FindParameter("Sad"), 1);
    EXPECT_EQ(c->parameters()[0].defaultValue, 3);
    const AnimatorLayer& layer = c->layers()[0];
    // The name B has been resolved to its index in states.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_EQ(layer.states[0].clip, "A");  // the clip defaults to the state's name
    const AnimatorState& b = layer.states[1];
    EXPECT_EQ(b.clip, "b_clip");
    ASSERT_EQ(b.events.size(), 2u);
    EXPECT_EQ(b.events[0].method, "Early");  // sorted by time
    // The key float selects the variant's alternative, although the JSON number 2 has no fraction;
    // std::get would throw if an int had been stored.
    EXPECT_EQ(std::get<float>(b.events[0].argument), 2.0f);
    // Late names no argument, which is kept as monostate rather than as a zero or an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(b.events[1].argument));
    // Transitions are split by source: the one from any is kept on the layer, the other on state
    // B, so each list holds one.
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    ASSERT_EQ(b.transitions.size(), 1u);
    EXPECT_EQ(b.transitions[0].exitTime, 0.5f);
}

// The text stops inside the layers array, so parsing itself fails. AddController reports that as
// an error and returns false.
TEST(AnimatorControllerLoading, TextThatIsNotJsonIsRefusedByName) {
    testing_support::TestWorld w;
    std::vector<LoadError> errors;
    EXPECT_FALSE(w->GetOrAddSystem<AnimationSystem>().AddController("Torn", "{\"layers\": [", errors));
    ASSERT_EQ(errors.size(), 1u);
    // A controller added from text has no path, so the error identifies it by kind and name.
    EXPECT_EQ(errors[0].file, "animator controller Torn");
    // A refused controller must not stay in the content under its name.
    EXPECT_FALSE(w.content->HasAsset(AnimatorControllerKind::kind, "Torn"));
}

// Builds a small project on disk with a well-formed controller, one whose state has no length, and
// a text file beside them. The scene refers to the good one, the broken one and one that does not
// exist, which separates faults in a controller from faults in a reference.
TEST(AnimatorControllerLoading, TheContentFolderListsItsControllersAndValidationReportsBrokenOnes) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "animators");
    std::filesystem::create_directories(dir / "scenes");
    testsupport::WriteBytes(dir / "project.json", R"({"scenes": ["Stage"], "firstScene": "Stage"})");
    testsupport::WriteBytes(dir / "animators" / "Good.json", R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}]}]})");
    testsupport::WriteBytes(dir / "animators" / "Broken.json", R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
    testsupport::WriteBytes(dir / "animators" / "notes.txt", "not a controller");
    testsupport::WriteBytes(dir / "scenes" / "Stage.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "Animator", "controller": "Good"}]},
        {"name": "Torn", "components": [{"type": "Animator", "controller": "Broken"}]},
        {"name": "Lost", "components": [{"type": "Animator", "controller": "Gone"}]}]})");

    std::vector<LoadError> openErrors;
    // Opening succeeds although Broken.json is faulty; its fault is expected from ValidateContent.
    auto content = Content::Open(dir.path(), openErrors);
    ASSERT_NE(content, nullptr) << Describe(openErrors);
    const ValidationReport report = ValidateContent(content);
    // Built from the same folder path as the files, because HasError compares the file exactly.
    const std::string broken = (dir / "animators" / "Broken.json").string();
    EXPECT_TRUE(HasError(report.errors, broken, "layers[0].states[0].length", "missing")) << Describe(report.errors);
    EXPECT_TRUE(HasError(report.errors, (dir / "scenes" / "Stage.json").string(), "Animator.controller",
                         "no animator controller named 'Gone'"))
        << Describe(report.errors);
    // One error is for the length in Broken.json and one for the name Gone: notes.txt adds none,
    // nor does the scene's reference to Broken.
    EXPECT_EQ(report.errors.size(), 2u) << Describe(report.errors);

    platform::World world(content);
    auto& animation = world.GetOrAddSystem<AnimationSystem>();
    ASSERT_NE(animation.Controller("Good"), nullptr);
    EXPECT_EQ(animation.Controller("Good"), animation.Controller("Good"));  // read once, shared
    // A controller that fails to load is looked up as null, so callers have to test the pointer.
    EXPECT_EQ(animation.Controller("Broken"), nullptr);
}

}  // namespace
