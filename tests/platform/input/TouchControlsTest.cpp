/*
 * Drives the on-screen stick and pad both by scripted SetAxes calls and by pointer events aimed at
 * their GameObject, and checks the axes they report. No frame is stepped here, so a pointer call
 * on the InputSystem has to reach the control at once.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(Joystick, ScriptedAxesAreClampedAndADisabledStickReadsZero) {
    TestWorld w;
    auto* stick = w->CreateGameObject("JoyStick")->AddComponent<Joystick>();
    // The y of -3 is clamped to -1, while 0.5 lies within range and passes unchanged.
    stick->SetAxes(0.5f, -3);
    EXPECT_EQ(stick->Direction(), (Vector2{0.5f, -1}));
    stick->SetEnabled(false);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    stick->SetAxes(1, 1);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0})) << "a hidden stick takes nothing";
}

TEST(Joystick, ADragFromThePressPointDeflectsItWithinItsCircle) {
    TestWorld w;
    GameObject* go = w->CreateGameObject("JoyStick");
    auto* stick = go->AddComponent<Joystick>();
    stick->handleRange = 50;
    InputSystem& in = w->GetOrAddSystem<InputSystem>();
    in.PointerDown({200, 200}, go);
    // 25 units from the press point over a handleRange of 50 gives 0.5.
    in.PointerMove({225, 200});
    EXPECT_EQ(stick->Direction(), (Vector2{0.5f, 0}));
    in.PointerMove({200, 300});
    EXPECT_EQ(stick->Direction(), (Vector2{0, 1})) << "past the rim it points at full length";
    // The limit is on the vector's length and not on each axis: (100, 100) over 50 would be (2,
    // 2), and clamping per axis would leave (1, 1), about 1.41 long.
    in.PointerMove({300, 300});
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-6f);
    in.PointerUp();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

TEST(TouchPad, AFingerDownAndUpAreToldAndTheAxesReadOnlyWhileItRests) {
    TestWorld w;
    GameObject* go = w->CreateGameObject("LookPad");
    auto* pad = go->AddComponent<TouchPad>();
    std::vector<std::string> told;
    pad->onFingerDown.AddListener([&] { told.push_back("down"); });
    pad->onFingerUp.AddListener([&] { told.push_back("up"); });

    pad->SetAxes(1, 1);
    EXPECT_EQ(pad->Horizontal(), 0.0f) << "no finger";
    w->GetOrAddSystem<InputSystem>().PointerDown({1500, 500}, go);
    EXPECT_TRUE(pad->isPressed());
    pad->SetAxes(0.4f, -2);
    EXPECT_EQ(pad->Horizontal(), 0.4f);
    EXPECT_EQ(pad->Vertical(), -1.0f);
    w->GetOrAddSystem<InputSystem>().PointerUp();
    EXPECT_FALSE(pad->isPressed());
    EXPECT_EQ(pad->Horizontal(), 0.0f);

    pad->Press();
    // The repeated Press raises no second "down", and the Press after disabling raises none
    // either.
    pad->Press();  // already down
    pad->SetEnabled(false);
    EXPECT_FALSE(pad->isPressed());
    pad->Press();
    EXPECT_EQ(told, (std::vector<std::string>{"down", "up", "down"})) << "a disabled pad forgets its finger silently";
}

}  // namespace
