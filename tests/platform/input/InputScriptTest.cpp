/*
 * Checks input scripts: JSON lists of actions that play a user's part by pressing keys, clicking
 * buttons, steering and touching points of the world. Parse or Load turns the text into actions or
 * collects errors. ApplyDue, called before a frame is run, applies the actions whose time has come
 * and reports them to an optional listener; RunFrame then lets the controls and components see
 * that input. Loops over these two calls carry a time or frame limit, so a script that never ends
 * fails its test instead of hanging it. Trouble during play is logged and the script goes on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Register.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Parses text that should be correct and fails the test when there are errors. It still returns an
// empty script then, so the caller can go on without a null check.
InputScript ParseOk(const char* text) {
    std::vector<LoadError> errors;
    auto script = InputScript::Parse(Json::parse(text), "script.json", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
    return script ? *script : InputScript{};
}

// Each text must yield no script, and its first error must name the file, the action's position in
// the list counted from 0, and a telling part of the message. The second case has a good wait
// first, so its error is at [1].
TEST(InputScript, BadActionsAreRefusedWithTheirIndex) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // The options within, tag, camera, by and ifShown belong to particular actions. On an action
    // that doesn't take them they get "one action key", while by standing alone, or within beside
    // path, gets "unknown action".
    for (const Case& c : {Case{R"([{"wait": -1}])", "[0]", "takes seconds"},
                          Case{R"([{"wait": 1}, {"jump": 1}])", "[1]", "unknown action"},
                          Case{R"([{"key": "Hyperspace"}])", "[0]", "key name"},
                          Case{R"([{"joystick": [1]}])", "[0]", "[horizontal, vertical]"},
                          Case{R"([{"click": ""}])", "[0]", "object path"},
                          Case{R"([{"click": "A", "key": "Escape"}])", "[0]", "one action key"},
                          Case{R"([{"waitFor": 3}])", "[0]", "object path"},
                          Case{R"([{"script": "../outside"}])", "[0]", "name of a script in the same folder"},
                          Case{R"([{"script": "nowhere"}])", "[0]", "cannot be played"},
                          Case{R"([{"walkTo": [1, 2, 3]}])", "[0]", "[x, z]"},
                          Case{R"([{"lookAt": [1, 2]}])", "[0]", "[x, y, z]"},
                          Case{R"([{"walkTo": [1, 2], "within": 0}])", "[0]", "above 0"},
                          Case{R"([{"click": "A", "within": 1}])", "[0]", "one action key"},
                          Case{R"([{"walkTo": [1, 2], "tag": ""}])", "[0]", "the tag of the object"},
                          Case{R"([{"lookAt": [1, 2, 3], "tag": 5}])", "[0]", "the tag of the object"},
                          Case{R"([{"click": "A", "tag": "Enemy"}])", "[0]", "one action key"},
                          Case{R"([{"path": "A", "within": 1}])", "[0]", "unknown action \"within\""},
                          Case{R"([{"tapAt": [1, 2]}])", "[0]", "point of the world, [x, y, z]"},
                          Case{R"([{"tapAt": "Face"}])", "[0]", "point of the world, [x, y, z]"},
                          Case{R"([{"tapAt": [0, 1, 5], "path": "A"}])", "[0]", "takes no \"path\""},
                          Case{R"([{"tapAt": [0, 1, 5], "by": [1, 0]}])", "[0]", "one action key"},
                          Case{R"([{"swipeAt": [0, 1, 5]}])", "[0]", "needs \"by\""},
                          Case{R"([{"swipeAt": [0, 1, 5], "by": [40]}])", "[0]", "\"by\" takes the movement"},
                          Case{R"([{"swipeAt": [0, 1], "by": [40, 0]}])", "[0]", "point of the world"},
                          Case{R"([{"swipeAt": [0, 1, 5], "by": [40, 0], "within": 1}])", "[0]", "one action key"},
                          Case{R"([{"by": [40, 0]}])", "[0]", "unknown action \"by\""},
                          Case{R"([{"tapAt": [0, 1, 5], "camera": ""}])", "[0]", "whose camera sees the point"},
                          Case{R"([{"swipeAt": [0, 1, 5], "by": [40, 0], "camera": 3}])", "[0]", "whose camera sees"},
                          Case{R"([{"click": "A", "camera": "PlayerCam"}])", "[0]", "one action key"},
                          Case{R"([{"click": "A", "ifShown": "yes"}])", "[0]", "true or false"},
                          Case{R"([{"waitFor": "A", "ifShown": true}])", "[0]", "one action key"}}) {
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
    // The script acts first and the frame runs after it, so the controls' state and the one-frame
    // key presses are checked for the frame that received them.
    auto step = [&] {
        script.ApplyDue(*w, [&](const InputAction& a) { heard.push_back(a.Describe()); });
        w->RunFrame();
    };
    // The first step applies the joystick and the look, then stops at the wait, which is why no
    // click has come yet.
    step();
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    EXPECT_TRUE(pad->isPressed());
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.5f);
    EXPECT_EQ(clicks, 0);
    bool escapeSeen = false;
    // The waits add up to 0.6 s, or 36 frames at 60 a second, so 40 is enough. GetKeyDown is true
    // for one frame only, so it is gathered on each pass instead of being read after the loop.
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

TEST(InputScript, WaitForHoldsUntilTheObjectIsShownAndLaterWaitsCountFromThen) {
    testing_support::TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    GameObject* go = w->CreateGameObject("Go", &canvas->transform());
    go->SetActive(false);
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    InputScript script = ParseOk(R"([{"waitFor": "Canvas/Go"}, {"wait": 0.5}, {"click": "Canvas/Go"}])");
    std::vector<std::string> heard;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            script.ApplyDue(*w, [&](const InputAction& a) { heard.push_back(a.Describe()); });
            w->RunFrame();
        }
    };
    // Two seconds, far longer than the 0.5 s wait. If that wait counted from the start of the
    // script, the click would come the moment the object showed.
    step(120);
    EXPECT_TRUE(heard.empty()) << "held while the object is hidden";
    EXPECT_FALSE(script.ended(*w));
    go->SetActive(true);
    const double shownAt = w->unscaledTime();
    step(1);
    // One pass meets the object, reports it as seen and starts the wait, which is reported when it
    // begins rather than when it is over.
    EXPECT_EQ(heard, (std::vector<std::string>{"seen Canvas/Go", "wait 0.500000"}));
    while (clicks == 0 && w->unscaledTime() < shownAt + 2) step(1);
    EXPECT_EQ(clicks, 1);
    // The click falls in the pass 0.5 s after showing, and the frame run after it adds 1/60 s
    // before the clock is read.
    EXPECT_NEAR(w->unscaledTime() - shownAt, 0.5 + 1.0 / 60, 1e-3) << "half a second after it showed";
    EXPECT_TRUE(script.ended(*w));
}

/// Writes `text` as `name`.json into `dir`.
void WriteScript(const testsupport::TempDir& dir, const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // Load reads it.
    std::ofstream(dir / (name + ".json")) << text;
}

TEST(InputScript, AScriptPlaysAnotherOfItsFolderInPlace) {
    testsupport::TempDir dir;
    WriteScript(dir, "level", R"([{"wait": 1}, {"key": "Escape"}])");
    WriteScript(dir, "road", R"([{"key": "Space"}, {"script": "level"}, {"wait": 0.25}])");
    std::vector<LoadError> errors;
    auto road = InputScript::Load(dir / "road.json", errors);
    ASSERT_TRUE(road) << (errors.empty() ? "" : errors[0].ToString());
    std::vector<std::string> described;
    for (const InputAction& a : road->actions()) described.push_back(a.Describe());
    // The script action stays in the list as a marker and the other file's actions follow it,
    // ahead of what came after it in road: one second of waiting and Escape, then the last 0.25 s.
    EXPECT_EQ(described, (std::vector<std::string>{"key Space", "script level", "wait 1.000000", "key Escape",
                                                   "wait 0.250000"}));

    struct Case {
        const char* name;
        const char* text;
        const char* message;
        const char* inFile;  // the file the first error names
    };
    WriteScript(dir, "broken", R"([{"wait": -1}])");
    WriteScript(dir, "loopA", R"([{"script": "loopB"}])");
    WriteScript(dir, "loopB", R"([{"script": "loopA"}])");
    // An error names the file where the mistake stands, which need not be the one that was loaded.
    // For cycle the chain is cycle, loopA, loopB, and it is loopB's call back to loopA that closes
    // the ring, so loopB.json is named.
    for (const Case& c : {Case{"self", R"([{"script": "self"}])", "cannot play itself", "self.json"},
                          Case{"cycle", R"([{"script": "loopA"}])", "cannot play itself", "loopB.json"},
                          Case{"outer", R"([{"script": "broken"}])", "takes seconds", "broken.json"}}) {
        WriteScript(dir, c.name, c.text);
        // The list is shared with the loads above, and an old entry would be read as errors[0].
        errors.clear();
        EXPECT_FALSE(InputScript::Load(dir / (std::string(c.name) + ".json"), errors)) << c.name;
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
        EXPECT_EQ(std::filesystem::path(errors[0].file).filename(), c.inFile) << errors[0].ToString();
    }
}

/// Moves its object as the pupil's controller does: the stick turned by the camera's rotation,
/// and turns the camera as the look pad says.
class InputScriptTestWalker : public Behaviour {
    PL_COMPONENT(InputScriptTestWalker, Behaviour)
public:
    Joystick* stick = nullptr;
    TouchPad* pad = nullptr;
    Transform* camera = nullptr;
    void Update() override {
        // Stick up means ahead as the camera looks, not along the world's z, so a script that
        // steers to a point has to turn the world direction into the camera's terms first.
        Vector3 d = camera->rotation() * Vector3{stick->Horizontal(), 0, stick->Vertical()};
        // Dropping the height keeps the walk level, and slows it when the camera looks up or down:
        // at 20 degrees of pitch, full stick gives 3 x cos 20, about 2.8 units a second.
        d.y = 0;
        transform().SetPosition(transform().position() + d * (3.0f * Time::deltaTime()));
        if (pad->isPressed()) {
            // Full deflection turns 90 degrees a second, 1.5 degrees in a frame of 1/60 s. Yaw
            // goes about the world's up axis and pitch about the camera's own side axis, which
            // keeps the view from rolling.
            camera->Rotate(Vector3{0, pad->Horizontal() * 90.0f * Time::deltaTime(), 0}, Space::World);
            camera->Rotate(Vector3{-pad->Vertical() * 90.0f * Time::deltaTime(), 0, 0}, Space::Self);
        }
    }
};
PL_REGISTER(InputScriptTestWalker)

TEST(InputScript, WalkToAndLookAtSteerUntilThere) {
    testing_support::TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    auto* stick = w->CreateGameObject("Stick", &canvas->transform())->AddComponent<Joystick>();
    auto* pad = w->CreateGameObject("Look", &canvas->transform())->AddComponent<TouchPad>();
    GameObject* player = w->CreateGameObject("Pupil");
    player->SetTag("Player");
    // The camera is a child of the walker, so walking carries it along and lookAt has to aim from
    // where the walks ended: from about (-2, 1.5, 1) the target lies 7 along x and 2 up.
    GameObject* eye = w->CreateGameObject("Eye", &player->transform());
    eye->AddComponent<Camera>();
    eye->transform().SetLocalPosition({0, 1.5f, 0});
    eye->transform().SetRotation(Quat::Euler(20, 130, 0));  // looking down and away
    auto* walker = player->AddComponent<InputScriptTestWalker>();
    walker->stick = stick;
    walker->pad = pad;
    walker->camera = &eye->transform();

    InputScript script = ParseOk(R"([{"walkTo": [4, -3]}, {"walkTo": [-2, 1], "within": 0.1},
        {"lookAt": [5, 3.5, 1]}, {"wait": 0.2}])");
    for (int i = 0; i < 60 * 20 && !script.ended(*w); ++i) {
        script.ApplyDue(*w);
        w->RunFrame();
    }
    ASSERT_TRUE(script.ended(*w));
    // A walk that gives up also lets the script end, so the log has to be free of complaints for
    // the end to mean arrival.
    EXPECT_FALSE(Log::Contains("Input script:"));
    const Vector3 at = player->transform().position();
    EXPECT_NEAR(at.x, -2, 0.1f);
    EXPECT_NEAR(at.z, 1, 0.1f);
    EXPECT_EQ(stick->Horizontal(), 0.0f) << "the stick is let go on arrival";
    EXPECT_FALSE(pad->isPressed()) << "the look pad is let go once it faces the point";
    const Vector3 want = Normalized(Vector3{5, 3.5f, 1} - eye->transform().position());
    // 57.3 degrees make a radian, so the cone is 3 degrees wide on each side. An error of 2
    // degrees in both yaw and pitch comes to about 2.8 and still passes.
    EXPECT_GT(glm::dot(eye->transform().forward(), want), std::cos(3.0f / 57.3f)) << "within 2 degrees each way";
}

// An online avatar: followed by the scene's main camera, its own camera (the caught scene's) off;
// with "tag" the script steers it and leaves the object tagged "Player" alone.
TEST(InputScript, ATaggedAvatarIsSteeredByTheMainCameraWhenItsOwnIsOff) {
    testing_support::TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    auto* stick = w->CreateGameObject("Stick", &canvas->transform())->AddComponent<Joystick>();
    auto* pad = w->CreateGameObject("Look", &canvas->transform())->AddComponent<TouchPad>();
    GameObject* rig = w->CreateGameObject("Rig");
    rig->SetTag("MainCamera");
    rig->AddComponent<Camera>();
    // The rig's heading is far from the world's axes, so taking directions from the avatar's own
    // camera would lead the walker astray.
    rig->transform().SetRotation(Quat::Euler(10, -70, 0));
    GameObject* avatar = w->CreateGameObject("Teacher");
    avatar->SetTag("Enemy");
    w->CreateGameObject("Caught", &avatar->transform())->AddComponent<Camera>()->SetEnabled(false);
    auto* walker = avatar->AddComponent<InputScriptTestWalker>();
    walker->stick = stick;
    walker->pad = pad;
    walker->camera = &rig->transform();
    GameObject* other = w->CreateGameObject("ThiefCopy");
    other->SetTag("Player");
    other->transform().SetPosition({9, 0, 9});

    InputScript script = ParseOk(R"([{"walkTo": [3, -4], "tag": "Enemy"}, {"wait": 0.1}])");
    for (int i = 0; i < 60 * 10 && !script.ended(*w); ++i) {
        script.ApplyDue(*w);
        w->RunFrame();
    }
    ASSERT_TRUE(script.ended(*w));
    EXPECT_FALSE(Log::Contains("Input script:"));
    EXPECT_NEAR(avatar->transform().position().x, 3, 0.3f);
    EXPECT_NEAR(avatar->transform().position().z, -4, 0.3f);
    EXPECT_EQ(other->transform().position(), (Vector3{9, 0, 9}));
}

TEST(InputScript, AWalkThatCannotArriveGivesUpWithAnError) {
    testing_support::TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    auto* stick = w->CreateGameObject("Stick", &canvas->transform())->AddComponent<Joystick>();
    GameObject* player = w->CreateGameObject("Pupil");
    player->SetTag("Player");
    // No walker component is added, so the stick is pushed but the object stays at the origin, and
    // the walk runs into its 30 s limit.
    w->CreateGameObject("Eye", &player->transform())->AddComponent<Camera>();
    InputScript script = ParseOk(R"([{"walkTo": [4, -3]}, {"key": "Escape"}])");
    for (int i = 0; i < 60 * 31 && !script.finished(); ++i) {
        script.ApplyDue(*w);
        w->RunFrame();
    }
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(Log::Contains("Input script: gave up after 30 s at (0.00, 0.00): walk to (4, -3)"));
    EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST(InputScript, TapAtAndSwipeAtTouchWhereTheMainCameraSeesThePoint) {
    testing_support::TestWorld w;
    GameObject* eye = w->CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    eye->transform().SetPosition({0, 1.5f, 0});
    eye->transform().SetRotation(Quat::Euler(0, 20, 0));  // not straight ahead, so screen and world differ
    const Vector3 target{1.5f, 1.0f, 4.0f};
    InputScript script = ParseOk(R"([{"tapAt": [1.5, 1.0, 4.0]}, {"wait": 0.1},
        {"swipeAt": [1.5, 1.0, 4.0], "by": [40, -10]}, {"key": "Escape"}])");
    // What the input system showed in one frame. Presses and releases last a single frame, so they
    // have to be copied as the loop goes and compared afterwards.
    struct Seen {
        bool down = false, held = false, up = false;
        Vector2 at{0.0f};
        float mouseX = 0, mouseY = 0;
        bool escape = false;
    };
    std::vector<Seen> frames;
    for (int i = 0; i < 30 && !script.ended(*w); ++i) {
        script.ApplyDue(*w);
        w->RunFrame();
        InputSystem& in = w->GetOrAddSystem<InputSystem>();
        frames.push_back({in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0), in.mousePosition(),
                          in.GetAxis("Mouse X"), in.GetAxis("Mouse Y"), in.GetKeyDown(KeyCode::Escape)});
    }
    ASSERT_GE(frames.size(), 6u);
    // The tap: down in the first frame, up in the second, at the point's place on the screen.
    EXPECT_TRUE(frames[0].down);
    EXPECT_TRUE(frames[1].up);
    // The check runs backwards: the touch's screen position becomes a ray again, which must point
    // at the target. A cosine above 0.99999 allows about a quarter of a degree.
    const Ray ray = camera->ScreenPointToRay(frames[0].at);
    const Vector3 toTarget = Normalized(target - ray.origin);
    EXPECT_GT(glm::dot(ray.direction, toTarget), 0.99999f) << "the ray through the touch meets the point";
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject()) << "the world, not the user interface";
    // The swipe: down, one frame of movement, up, then the script goes on.
    std::size_t down = 2;
    while (down < frames.size() && !frames[down].down) ++down;
    // The tap took frames 0 and 1, so the search from 2 stops at the swipe's press. If there is
    // none, down equals the list's size and the test ends here, before the reads that follow.
    ASSERT_LT(down + 2, frames.size());
    EXPECT_FLOAT_EQ(frames[down].mouseX, 0) << "no movement at the press";
    EXPECT_TRUE(frames[down + 1].held);
    EXPECT_FLOAT_EQ(frames[down + 1].mouseX, 40);
    EXPECT_FLOAT_EQ(frames[down + 1].mouseY, -10);
    EXPECT_TRUE(frames[down + 2].up);
    EXPECT_TRUE(frames[down + 2].escape || (down + 3 < frames.size() && frames[down + 3].escape))
        << "held the script until it let go";
    EXPECT_FALSE(Log::Contains("Input script:"));
}

TEST(InputScript, ATouchThroughATaggedCameraLandsWhereThatCameraSeesThePoint) {
    testing_support::TestWorld w;
    GameObject* main = w->CreateGameObject("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<Camera>();
    // The two cameras stand apart and look different ways, so a touch placed by the main one would
    // not pass the check against the tagged one.
    main->transform().SetPosition({0, 10, -10});
    GameObject* eye = w->CreateGameObject("PlayerCamera");
    eye->SetTag("PlayerCam");
    auto* own = eye->AddComponent<Camera>();
    eye->transform().SetPosition({0, 1.5f, 0});
    eye->transform().SetRotation(Quat::Euler(0, -25, 0));
    const Vector3 target{-1.0f, 1.0f, 3.0f};
    InputScript script = ParseOk(R"([{"tapAt": [-1, 1, 3], "camera": "PlayerCam"}])");
    script.ApplyDue(*w);
    w->RunFrame();
    InputSystem& in = w->GetOrAddSystem<InputSystem>();
    ASSERT_TRUE(in.GetMouseButtonDown(0));
    const Ray ray = own->ScreenPointToRay(in.mousePosition());
    EXPECT_GT(glm::dot(ray.direction, Normalized(target - ray.origin)), 0.99999f)
        << "the ray of the tagged camera through the touch meets the point";
    EXPECT_EQ(script.actions()[0].Describe(), "tap at (-1, 1, 3) through PlayerCam");

    InputScript nobody = ParseOk(R"([{"tapAt": [0, 1, 5], "camera": "HUD"}])");
    nobody.ApplyDue(*w);
    w->RunFrame();
    EXPECT_TRUE(Log::Contains("Input script: no camera tagged HUD for tap at (0, 1, 5) through HUD"));
}

TEST(InputScript, ATouchOfAPointBehindTheCameraOrWithoutOneIsLoggedAndSkipped) {
    testing_support::TestWorld w;
    // Has to come before the camera is made below: this part needs a world with no camera.
    InputScript none = ParseOk(R"([{"tapAt": [0, 1, 5]}, {"key": "Escape"}])");
    none.ApplyDue(*w);
    w->RunFrame();
    EXPECT_TRUE(Log::Contains("Input script: no main camera for tap at (0, 1, 5)"));
    // The skipped touch takes no time: the key after it arrives in the same frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    GameObject* eye = w->CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    // The camera is neither moved nor turned, so it looks along positive z and a point at z -5
    // lies behind it.
    InputScript behind = ParseOk(R"([{"swipeAt": [0, 1, -5], "by": [40, 0]}, {"key": "Return"}])");
    behind.ApplyDue(*w);
    w->RunFrame();
    EXPECT_TRUE(Log::Contains("Input script: the point is behind the main camera: swipe at (0, 1, -5) by (40, 0)"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(InputScript, AMissingTargetIsLoggedAndTheScriptGoesOn) {
    testing_support::TestWorld w;
    InputScript script = ParseOk(R"([{"click": "Nowhere/Button"}, {"key": "Escape"}])");
    // The failed click doesn't hold the script: one pass logs it and goes on to the key.
    script.ApplyDue(*w);
    w->RunFrame();
    EXPECT_TRUE(Log::Contains("Input script: no object at Nowhere/Button"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// A click "ifShown" presses what is shown, and passes unheard over what is not: no error, and
// the script goes on at once.
TEST(InputScript, AClickIfShownPressesOnlyWhatIsShownAndOtherwiseGoesOnQuietly) {
    testing_support::TestWorld w;
    GameObject* canvas = w->CreateGameObject("Canvas");
    GameObject* ask = w->CreateGameObject("Ask", &canvas->transform());
    int answers = 0;
    // Answered, it goes, as the privacy question does.
    ask->AddComponent<Button>()->onClick.AddListener([&] {
        ++answers;
        ask->SetActive(false);
    });
    InputScript script = ParseOk(R"([{"click": "Canvas/Ask", "ifShown": true}, {"click": "Canvas/Ask", "ifShown": true},
        {"click": "Canvas/Ask", "ifShown": false}, {"key": "Escape"}])");
    std::vector<std::string> heard;
    // A single pass runs all four actions. The first click calls its handler at once, so the
    // button is already hidden when the second is looked at.
    script.ApplyDue(*w, [&](const InputAction& a) { heard.push_back(a.Describe()); });
    w->RunFrame();
    EXPECT_EQ(answers, 1);
    // A skipped click isn't reported to the listener, while the plain click is reported even
    // though it finds no object. That gives two clicks here from three in the script.
    EXPECT_EQ(heard, (std::vector<std::string>{"click Canvas/Ask", "click Canvas/Ask", "key Escape"}))
        << "the second, hidden by then, is skipped; the third is a plain click";
    EXPECT_TRUE(Log::Contains("Input script: no object at Canvas/Ask")) << "only the plain click misses aloud";
    EXPECT_EQ(Log::Count("Input script: no object"), 1);
    EXPECT_TRUE(script.finished());
}

}  // namespace
