#include <gtest/gtest.h>

#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

InputScript ParseOk(const char* text) {
    std::vector<LoadError> errors;
    auto script = InputScript::Parse(Json::parse(text), "script.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
    return script ? *script : InputScript{};
}

TEST(InputScript, BadActionsAreRefusedWithTheirIndex) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    for (const Case& c : {Case{R"([{"wait": -1}])", "[0]", "takes seconds"},
                          Case{R"([{"wait": 1}, {"jump": 1}])", "[1]", "unknown action"},
                          Case{R"([{"key": "Hyperspace"}])", "[0]", "key name"},
                          Case{R"([{"joystick": [1]}])", "[0]", "[horizontal, vertical]"},
                          Case{R"([{"click": ""}])", "[0]", "object path"},
                          Case{R"([{"click": "A", "key": "Escape"}])", "[0]", "one action key"}}) {
        std::vector<LoadError> errors;
        EXPECT_FALSE(InputScript::Parse(Json::parse(c.json), "script.json", errors)) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors[0].file, "script.json");
        EXPECT_EQ(errors[0].field, c.field) << c.json;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
    std::vector<LoadError> errors;
    EXPECT_FALSE(InputScript::Parse(Json::parse(R"({"wait": 1})"), "s.json", errors));
}

TEST(InputScript, ActionsRunAtTheirTimeAndReachTheControls) {
    testing_support::TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    auto* button = w->CreateGameObject("Pause", &canvas->transform())->AddComponent<Button>();
    auto* stick = w->CreateGameObject("Stick", &canvas->transform())->AddComponent<Joystick>();
    auto* pad = w->CreateGameObject("Look", &canvas->transform())->AddComponent<TouchPad>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    InputScript script = ParseOk(R"([{"joystick": [0, 1]}, {"look": [0.5, -0.5]}, {"wait": 0.5},
        {"click": "Canvas/Pause"}, {"key": "Escape"}, {"wait": 0.1}, {"look": null}, {"joystick": [0, 0]}])");
    std::vector<std::string> heard;
    auto step = [&] {
        script.ApplyDue(*w, [&](const InputAction& a) { heard.push_back(a.Describe()); });
        w->RunFrame();
    };
    step();
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    EXPECT_TRUE(pad->isPressed());
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.5f);
    EXPECT_EQ(clicks, 0);
    bool escapeSeen = false;
    for (int i = 0; i < 40 && !script.finished(); ++i) {
        step();
        escapeSeen = escapeSeen || Input::GetKeyDown(KeyCode::Escape);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(escapeSeen);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(pad->isPressed());
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
    EXPECT_EQ(heard.front(), "joystick (0, 1)");
}

TEST(InputScript, AMissingTargetIsLoggedAndTheScriptGoesOn) {
    testing_support::TestWorld w;
    InputScript script = ParseOk(R"([{"click": "Nowhere/Button"}, {"key": "Escape"}])");
    script.ApplyDue(*w);
    w->RunFrame();
    EXPECT_TRUE(Log::Contains("Input script: no object at Nowhere/Button"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
