/*
 * Checks that scripted key, pointer and axis input turns into the right down, held and up readings
 * frame by frame. The key tests attach behaviours that read the static Input calls from inside
 * Update and append one text line per frame to a log reached through a static pointer; the pointer
 * tests read the InputSystem directly once each frame has run. The test scripts an event first and
 * then steps the TestWorld, because an event shows in the frame that runs after it.
 */
#include <gtest/gtest.h>

#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

/// Writes down, each frame, what it reads of the input, under its label.
class InputProbe : public Behaviour {
    PL_COMPONENT(InputProbe, Behaviour)
public:
    // Static because AddComponent builds the probe and takes no arguments here. It must point at a
    // live vector before the first frame runs, since Update writes through it without a null
    // check.
    inline static std::vector<std::string>* log = nullptr;
    std::string label = "probe";
    bool consumeBack = false;
    void Update() override {
        std::string line = label + "@" + std::to_string(Time::frameCount());
        if (consumeBack && Input::ConsumeKeyDown(KeyCode::Escape)) line += " back";
        if (!consumeBack) {
            if (Input::GetKeyDown(KeyCode::Space)) line += " down";
            if (Input::GetKey(KeyCode::Space)) line += " held";
            if (Input::GetKeyUp(KeyCode::Space)) line += " up";
        }
        log->push_back(line);
    }
};
PL_REGISTER(InputProbe)

namespace {

struct Keys : ::testing::Test {
    TestWorld w;
    std::vector<std::string> log;
    // A new fixture object is built for each test, so the static pointer has to be aimed at the
    // new vector every time.
    void SetUp() override { InputProbe::log = &log; }
    InputProbe* Probe(const std::string& label, bool consumeBack) {
        auto* p = w->CreateGameObject(label)->AddComponent<InputProbe>();
        p->label = label;
        p->consumeBack = consumeBack;
        return p;
    }
    InputSystem& input() { return w->GetOrAddSystem<InputSystem>(); }
};

TEST_F(Keys, AScriptedKeyPressIsDownForExactlyTheNextFrame) {
    Probe("keys", false);
    w.Frame();
    // PressKey needs no release: down and held in frame 2, up in frame 3. The HoldKey after frame
    // 4 lasts through frames 5 and 6 until ReleaseKey gives the up in frame 7.
    input().PressKey(KeyCode::Space);
    w.Frame(3);
    input().HoldKey(KeyCode::Space);
    w.Frame(2);
    input().ReleaseKey(KeyCode::Space);
    w.Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"keys@1", "keys@2 down held", "keys@3 up", "keys@4", "keys@5 down held",
                                             "keys@6 held", "keys@7 up", "keys@8"}));
}

TEST_F(Keys, APressAndAReleaseBetweenTheSameTwoFramesAreBothSeen) {
    Probe("keys", false);
    input().HoldKey(KeyCode::Space);
    w.Frame();
    input().ReleaseKey(KeyCode::Space);
    // Taken in one frame, the release and the new press would hide the up. The log wants the up in
    // frame 2 and the press put off to frame 3, with its own up in frame 4.
    input().PressKey(KeyCode::Space);  // pressed again before the release was seen
    w.Frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"keys@1 down held", "keys@2 up", "keys@3 down held", "keys@4 up"}));
}

TEST_F(Keys, TheBackKeyHasOneConsumerPerFrame) {
    // The probes update in the order they are created here, so "pause" asks first and takes the
    // key, and "hints" finds it gone in the same frame.
    Probe("pause", true);
    Probe("hints", true);
    input().PressKey(KeyCode::Escape);
    w.Frame(2);
    input().PressKey(KeyCode::Escape);
    w.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"pause@1 back", "hints@1", "pause@2", "hints@2", "pause@3 back",
                                             "hints@3"}));
    EXPECT_FALSE(Input::ConsumeKeyDown(KeyCode::Escape)) << "consumed in frame 3";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "though it still reads as down to plain readers";
}

TEST(PointerInput, ButtonZeroTouchPhasesAndTheMouseAxesFollowTheScriptFrameByFrame) {
    TestWorld w;
    InputSystem& in = w->GetOrAddSystem<InputSystem>();
    struct Seen {
        bool down, held, up;
        int touches;
        TouchPhase phase;
        float mouseX;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        const int touches = in.touchCount();
        // GetTouch(0) is asked only while there is a touch. Ended fills the field otherwise, which
        // is why the last expected row pairs Ended with zero touches.
        return Seen{in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0), touches,
                    touches ? in.GetTouch(0).phase : TouchPhase::Ended, in.GetAxis("Mouse X")};
    };
    std::vector<Seen> frames;
    auto frame = [&] {
        w.Frame();
        frames.push_back(seen());
    };
    in.PointerDown({100, 100});
    frame();
    in.PointerMove({104, 100});
    // Frame 2 therefore reads "Mouse X" as 4 + 6 = 10. Frame 3 has no move, so the phase turns
    // Stationary and the axis falls back to 0.
    in.PointerMove({110, 90});  // two moves in one frame add up
    frame();
    frame();
    in.PointerUp();
    frame();
    frame();
    const std::vector<Seen> expected{
        {true, true, false, 1, TouchPhase::Began, 0},       {false, true, false, 1, TouchPhase::Moved, 10},
        {false, true, false, 1, TouchPhase::Stationary, 0}, {false, false, true, 1, TouchPhase::Ended, 0},
        {false, false, false, 0, TouchPhase::Ended, 0},
    };
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(frames[i] == expected[i]) << "frame " << i + 1;
    EXPECT_EQ(in.mousePosition(), (Vector2{110, 90}));
    EXPECT_FALSE(in.GetMouseButton(1)) << "there is one pointer";
}

TEST(PointerInput, ScriptedAxesKeepTheirValue) {
    TestWorld w;
    InputSystem& in = w->GetOrAddSystem<InputSystem>();
    // Unlike "Mouse X", which drops to 0 in a frame without a move, a set axis must survive three
    // frames untouched.
    in.SetAxis("Horizontal", -1);
    w.Frame(3);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
