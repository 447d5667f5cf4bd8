// Data names methods that run by name: the calls buttons bind and the events of animator
// controllers. Validation reports each name that would reach no method, with file, object and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Validate.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Puts every error on a line of its own, so that a failed assertion shows the whole list.
std::string Describe(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) out += "\n  " + e.ToString();
    return out;
}

TEST(BoundMethodValidation, EveryMethodNamedInDataMustBeOneTheTargetCanRun) {
    // A Recorder has Ping; a Quiet has no method callable by name.
    const std::string hub = R"({"name": "Hub", "id": 1, "components": [{"type": "Recorder", "id": 2}]},
        {"name": "Light", "id": 3, "components": [{"type": "Quiet", "id": 4}]})";
    // Adds a button with a single binding, so a faulty one is always found at onClick[0]. The refs
    // in the binding are the ids given in hub: 2 is the Recorder component, 4 the Quiet component,
    // and 3 the object Light as a whole.
    const auto button = [&](const std::string& call) {
        return hub + R"(, {"name": "Btn", "components": [{"type": "Button", "onClick": [)" + call + "]}]}";
    };
    // The animator sits on a child, hence the object path Rig/Walker. An event reaches only
    // components on the animator's own object, so with Quiet beside it a call to Ping fails even
    // though Hub has a Recorder.
    const auto walker = [&](const std::string& beside) {
        return hub + R"(, {"name": "Rig", "children": [{"name": "Walker", "components": [
            {"type": "Animator", "controller": "Steps"}, {"type": ")" + beside + R"("}]}]})";
    };
    struct Case {
        const char* name;
        std::string objects;      // of the scene
        std::string eventMethod;  // what the controller's one event calls
        std::string file;         // of the one error expected, under the content folder; none when empty
        std::string object, field, message;
    };
    const std::string scene = "scenes/Stage.json";
    // Cases that expect no error stop at the empty file name; the fields left out become empty
    // strings, and the loop moves on before reading them.
    const Case cases[] = {
        {"a button bound to a method of its target", button(R"({"target": {"ref": 2}, "method": "Ping"})"), "Ping", ""},
        {"a button bound to a misspelt method", button(R"({"target": {"ref": 2}, "method": "Pnig"})"), "Ping", scene,
         "Btn", "Button.onClick[0].method", "no method 'Pnig' callable by name on Recorder on Hub"},
        {"a button bound to a method of another type", button(R"({"target": {"ref": 4}, "method": "Ping"})"), "Ping",
         scene, "Btn", "Button.onClick[0].method", "no method 'Ping' callable by name on Quiet on Light"},
        {"a button bound to an object none of whose components has the method",
         button(R"({"target": {"ref": 3}, "method": "Ping"})"), "Ping", scene, "Btn", "Button.onClick[0].method",
         "no method 'Ping' callable by name on object Light"},
        {"an animation event calling a method of a component beside the animator", walker("Recorder"), "Ping", ""},
        {"an animation event calling a misspelt method", walker("Recorder"), "Pnig", scene, "Rig/Walker",
         "Animator.controller", "controller 'Steps' (layers[0].states[0].events) calls 'Pnig' at 0.5 s"},
        {"an animation event calling a method of a type not on the animator's object", walker("Quiet"), "Ping", scene,
         "Rig/Walker", "Animator.controller", "calls 'Ping' at 0.5 s, which no component of the object has"},
        {"an event of a controller no object plays, calling a registered method", hub, "Ping", ""},
        {"an event of a controller no object plays, calling a misspelt method", hub, "Pnig", "animators/Steps.json", "",
         "layers[0].states[0].events", "calls 'Pnig', which no registered type has"},
    };
    // Each case gets a content folder of its own, so no error can stem from the files of an
    // earlier one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        std::filesystem::create_directories(dir / "animators");
        std::filesystem::create_directories(dir / "scenes");
        testsupport::WriteBytes(dir / "project.json", R"({"scenes": ["Stage"], "firstScene": "Stage"})");
        // The controller is written in every case, even when no object plays it. The button cases
        // therefore give it the valid name Ping, or its event would add a second error to the one
        // expected.
        testsupport::WriteBytes(dir / "animators" / "Steps.json",
                                R"({"layers": [{"name": "Base", "states": [{"name": "Walk", "length": 1,
                                    "events": [{"time": 0.5, "method": ")" + c.eventMethod + R"("}]}]}]})");
        testsupport::WriteBytes(dir / "scenes" / "Stage.json", R"({"objects": [)" + c.objects + "]}");
        // Opening succeeds in every case, wrong method names included; only the validation after
        // it reports them.
        std::vector<LoadError> openErrors;
        auto content = Content::Open(dir.path(), openErrors);
        ASSERT_NE(content, nullptr) << Describe(openErrors);

        const ValidationReport report = ValidateContent(content);
        if (c.file.empty()) {
            EXPECT_TRUE(report.errors.empty()) << Describe(report.errors);
            continue;
        }
        // Exactly one error also means that a fault is not reported twice: a wrong event of a
        // controller in play is named at the animator in the scene, and not again at the
        // controller's file. The assertion stops the test before errors[0] is read from an empty
        // list.
        ASSERT_EQ(report.errors.size(), 1u) << Describe(report.errors);
        const LoadError& e = report.errors[0];
        EXPECT_EQ(e.file, (dir.path() / c.file).string());
        EXPECT_EQ(e.object, c.object);
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
    }
}

}  // namespace
