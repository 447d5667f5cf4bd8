// The prototype components as the sample template "Samples/Prototype" wires them, placed in the
// gameplay scene at (0, 0, 80), away from the house; the stopwatch is the gameplay scene's own.

#include <gtest/gtest.h>

#include <string>

#include "game_core/prototype/DetectPinObject.h"
#include "game_core/prototype/DetectionScript.h"
#include "game_core/prototype/DetectionSound.h"
#include "game_core/prototype/ShootTest.h"
#include "game_core/prototype/SprayPaint.h"
#include "game_core/prototype/StopWatchForLevels.h"
#include "game_core/prototype/TestHud.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/legacy/Interactable.h"
#include "player/legacydoors/OpenDoor.h"
#include "platform/physics/Collider.h"
#include "support/GamePlayScene.h"
#include "teacher/senses/AlertComponent.h"

namespace {

using platform::Vector3;

// Runs a fresh copy of the sample inside the live gameplay scene and judges its components by the
// object state they leave after the world has stepped. SetUp builds the scene, then Make adds the
// sample and points its detector at the scene's HUD, so a win shows up in hud->isLevelCompleted.
// Tests then move parts, tap or call the detector, step time and look again. The level number,
// preferences and time scale are shared state outside the sample, so some must be set before Make
// or put back afterwards. Stopwatch tests use the bare scene instead.
class PrototypeSample : public GamePlayScene {
public:
    static constexpr float kZ = 80;

    void SetUp() override {
        GamePlayScene::SetUp();
        // A fatal assertion in the base only returns from the base's SetUp, so without this check
        // Make would go on with a scene that failed to build.
        if (HasFatalFailure()) return;
        Make();
    }
    // Also called from test bodies to rebuild the sample. The previous one has to be destroyed
    // first, since both would carry the same name and Part looks parts up by it.
    void Make() {
        sample = world().Instantiate("Samples/Prototype", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        // Part puts "Prototype/" before each path, so the rename has to come before the first Part
        // call.
        sample->SetName("Prototype");
        detector = Part("Detector").GetComponent<DetectionScript>();
        ASSERT_NE(detector, nullptr);
        detector->gameHUD = hud;
        Frames(2);
    }
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("Prototype/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// Puts `target` 2 units before the main camera, the detector `reach` units beside it, and
    /// taps it on the screen.
    void TapFromAfar(GameObject& target, float reach) {
        platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const Transform& eye = camera->transform();
        const Vector3 at = eye.position() + eye.forward() * 2.0f;
        target.transform().SetPosition(at);
        // The offset runs along the camera's right axis, so `reach` is the exact distance from
        // detector to target, while the target itself stays straight ahead of the camera.
        Part("Detector").transform().SetPosition(at + eye.right() * reach);
        Frames(2);
        const Vector3 onScreen = camera->WorldToScreenPoint(at);
        platform::Input::system().Tap(platform::Vector2{onScreen.x, onScreen.y});
        Frames(2);
    }
    GameObject* sample = nullptr;
    DetectionScript* detector = nullptr;
};

TEST_F(PrototypeSample, TheCardShowsOnceNoCollectableIsLeftAndTheLabColliderWasCheckedThenNoCheckStarts) {
    PreferenceManager::setLabColliderChecked(true);
    world().Step(0.5);
    EXPECT_FALSE(Part("QuestionMarkCard").activeSelf()) << "collectables are still about";
    // Takes every tagged object in the world, not just the sample's own, because a single one left
    // over would keep the card hidden.
    for (GameObject* item : world().FindGameObjectsWithTag(Constant::TAG::COLLECTABLE)) item->SetActive(false);
    PreferenceManager::setLabColliderChecked(false);
    world().Step(0.5);
    EXPECT_FALSE(Part("QuestionMarkCard").activeSelf()) << "the lab collider was not checked";
    PreferenceManager::setLabColliderChecked(true);
    Frames(2);
    EXPECT_TRUE(Part("QuestionMarkCard").activeSelf());
    EXPECT_TRUE(detector->checkQuestionMarkCard);
    // Both conditions still hold here, so a check that was still running would bring the card back
    // within the second that follows.
    Part("QuestionMarkCard").SetActive(false);
    world().Step(1);
    EXPECT_FALSE(Part("QuestionMarkCard").activeSelf()) << "no check runs once the card has shown";
}

TEST_F(PrototypeSample, ATapCollectsWithinEightUnitsAndTheGameplaySceneWinsOrRunsTheInteraction) {
    struct Case {
        const char* item;
        float reach;
        bool collected;
        bool wins;  // an item without an interactable wins the level; one with runs its interaction
    };
    // The first two rows pin the limit from both sides: 8.0 still collects, 8.01 does not. The
    // third is well in range and differs only in carrying an interactable.
    const Case cases[] = {
        {"Gift", 8.0f, true, true},
        {"Gift", 8.01f, false, false},
        {"SprayCan", 7.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.reach));
        GameObject& item = Part(c.item);
        TapFromAfar(item, c.reach);
        const Vector3 tapped = item.transform().position();
        world().Step(0.45);
        if (c.collected) {
            EXPECT_GT(item.transform().position().y, tapped.y + 0.3f) << "it rises first";
        }
        // Brings the time since the tap to about 2.1 s, by which a collected item must have gone.
        // The win is read a further second on.
        world().Step(1.65);
        EXPECT_EQ(item.activeSelf(), !c.collected);
        if (auto* interactable = item.GetComponent<Interactable>()) {
            EXPECT_FALSE(interactable->objCol->enabled()) << "its interaction ran";
        }
        // Waiting also matters for the rows that expect no win: a late one would have had time to
        // arrive.
        world().Step(1);
        EXPECT_EQ(hud->isLevelCompleted, c.wins);
        // The old sample gets a frame to disappear before Make builds another under the same name.
        sample->SetActive(false);
        world().Destroy(sample);
        Frames(1);
        // The flag sits on the scene's HUD and outlives the sample. Left set by the first row, it
        // would fail the second, which expects no win.
        hud->isLevelCompleted = false;
        Make();
    }
}

TEST_F(PrototypeSample, TheSprayPaintFindsNoHubSoValidationRefusesALevelWinOnIt) {
    auto* spray = Part("SprayCan").GetComponent<SprayPaint>();
    ASSERT_NE(spray, nullptr);
    EXPECT_EQ(spray->gameManager.get(), nullptr) << "its start-up does nothing";
    // The missing hub alone yields no finding; it takes the level win switched on as well to yield
    // exactly one.
    for (const bool wins : {false, true}) {
        spray->showLevelComplete = wins;
        std::vector<platform::RuleFinding> findings;
        SprayPaint::CheckAuthoredValues(*spray, findings);
        EXPECT_EQ(findings.size(), wins ? 1u : 0u) << wins;
    }
}

TEST_F(PrototypeSample, ATapOnANearLockerMarksItAsTheObjectThatGrows) {
    // The far tap has to come first, because after a near one `locked` would already be true and
    // prove nothing.
    TapFromAfar(Part("Locker"), 6.0f);
    EXPECT_FALSE(detector->locked) << "5 units or more away";
    TapFromAfar(Part("Locker"), 4.9f);
    EXPECT_TRUE(detector->locked);
    EXPECT_EQ(detector->magicObject.get(), &Part("Locker"));
}

TEST_F(PrototypeSample, ThePuppetInTheVolumeGrowsForHalfASecondThenTheLevelIsWonASecondLater) {
    GameObject& puppet = Part("Puppet");
    puppet.transform().SetPosition(Part("Detector").transform().position());
    Frames(3);
    ASSERT_EQ(detector->magicObject.get(), &puppet);
    detector->ReLifeAction();
    // Growth is 0.5 in 0.5 s, so after 0.25 s the scale should be near 0.15 + 0.25 = 0.4, midway
    // between the two bounds below.
    world().Step(0.25);
    EXPECT_TRUE(puppet.activeSelf());
    EXPECT_GT(puppet.transform().localScale().x, 0.3f);
    EXPECT_LT(puppet.transform().localScale().x, 0.5f);
    world().Step(0.3);
    EXPECT_FALSE(puppet.activeSelf()) << "grown from 0.15 to 0.65 in 0.5 s";
    EXPECT_TRUE(Part("PuppetAlive").activeSelf());
    EXPECT_FALSE(detector->puppetReLife);
    // Time since the call is now about 1.45 s, some 0.95 s after growth ended, so the win is still
    // due. The next 0.2 s carries it past the full second.
    world().Step(0.9);
    EXPECT_FALSE(hud->isLevelCompleted);
    world().Step(0.2);
    EXPECT_TRUE(hud->isLevelCompleted);
}

TEST_F(PrototypeSample, TheDoorOpensOnceClosesAndTheSecretChamberOfLevelFiveWinsInstead) {
    auto* door = Part("LabDoor").GetComponent<OpenDoor>();
    const Vector3 closed = Part("LabDoor/Left").transform().eulerAngles();
    detector->OpenDoor();
    world().Step(1.2);
    EXPECT_EQ(door->doorValue, 1);
    const Vector3 open = Part("LabDoor/Left").transform().eulerAngles();
    // DeltaAngle takes the shorter way round, so a swing across 0/360 is measured properly, and
    // the absolute value accepts either direction.
    EXPECT_GT(std::abs(platform::Mathf::DeltaAngle(closed.y, open.y)), 45.0f);
    detector->OpenDoor();
    world().Step(1.2);
    EXPECT_NEAR(Part("LabDoor/Left").transform().eulerAngles().y, open.y, 0.01f) << "an open door stays open";
    detector->CloseDoor();
    world().Step(1.2);
    EXPECT_EQ(door->doorValue, 0);
    EXPECT_NEAR(platform::Mathf::DeltaAngle(closed.y, Part("LabDoor/Left").transform().eulerAngles().y), 0.0f, 0.5f);

    // The door was shut just above, so a doorValue of 0 at the end shows that this call left it
    // alone. After the rename the path "LabDoor" no longer fits, hence the use of the `door`
    // pointer.
    Constant::CurrLevel = 5;
    Part("LabDoor").SetName("SecretChamber");
    detector->OpenDoor();
    EXPECT_TRUE(hud->isLevelCompleted);
    EXPECT_EQ(door->doorValue, 0) << "the chamber is not opened";
}

TEST_F(PrototypeSample, LevelNineSwitchesTheDetectorsLightOff) {
    EXPECT_TRUE(Part("Detector").GetComponent<platform::Light>()->enabled());
    world().Destroy(sample);
    Frames(1);
    // Set between destroying the old sample and making the new one, so that the new detector
    // starts up with level nine already in force.
    Constant::CurrLevel = 9;
    Make();
    EXPECT_FALSE(Part("Detector").GetComponent<platform::Light>()->enabled());
}

TEST_F(PrototypeSample, APinInTheDetectorShowsTheTestHudsButtonAndLeavingHidesIt) {
    auto* pins = Part("PinDetector").GetComponent<DetectPinObject>();
    EXPECT_EQ(pins->HudObject.get(), Part("TestHud").GetComponent<TestHud>()) << "not the level's HUD";
    GameObject& pin = Part("Pin");
    const Vector3 at = Part("PinDetector").transform().position() + Vector3{0.3f, 0, 0};
    pin.transform().SetPosition(at);
    Frames(3);
    EXPECT_TRUE(Part("TestHud/PinButton").activeSelf());
    EXPECT_LT(platform::Distance(pins->pinObjectPosition, at), 0.001f);
    // Eight units along z takes the pin out of the detector again, and the button must follow
    // without any call from the test.
    pin.transform().SetPosition(at + Vector3{0, 0, 8});
    Frames(3);
    EXPECT_FALSE(Part("TestHud/PinButton").activeSelf());
    pins->PlacePinObject();
    EXPECT_FALSE(Part("PinDetector").activeSelf());
}

TEST_F(PrototypeSample, TheTestHudsImageEmptiesInAboutAHundredSteps) {
    auto* image = Part("TestHud/Fill").GetComponent<platform::Image>();
    Part("TestHud").GetComponent<TestHud>()->ImageFilling();
    // At 60 frames a second, for example, this is 30 steps of 0.01 and leaves about 0.7. The full
    // hundred steps fit into the 2 s total from 50 frames a second upwards.
    world().Step(0.5);
    EXPECT_GT(image->fillAmount(), 0.3f) << "one step of 0.01 a frame at the least";
    world().Step(1.5);
    EXPECT_LE(image->fillAmount(), 0.001f);
}

TEST_F(PrototypeSample, TheCinematicSwitchesItsEffectsOnAfterEachWait) {
    // The waits run from the sample's creation, so the steps bracket them: smoke comes between
    // about 0.4 and 0.6 s, sparks between 0.6 and 1.6 s.
    world().Step(0.4);
    EXPECT_FALSE(Part("Cinematic/Smoke").activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(Part("Cinematic/Smoke").activeSelf());
    EXPECT_FALSE(Part("Cinematic/Sparks").activeSelf());
    world().Step(1.0);
    EXPECT_TRUE(Part("Cinematic/Sparks").activeSelf());
}

TEST_F(PrototypeSample, TheShooterFacesItsTargetAndNotesHittingIt) {
    auto* shooter = Part("Shooter").GetComponent<ShootTest>();
    const Vector3 toTarget =
        platform::Normalized(Part("ShootTarget").transform().position() - Part("Shooter").transform().position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows roughly 2.5 degrees.
    EXPECT_GT(glm::dot(shooter->transform().forward(), toTarget), 0.999f);
    ASSERT_NE(shooter->rgb.get(), nullptr);
    EXPECT_FALSE(shooter->isFindTarget);
    // The test launches the body itself at 4 units a second, which covers up to 8 units in the 2 s
    // step.
    shooter->rgb->SetVelocity(toTarget * 4.0f);
    world().Step(2);
    EXPECT_TRUE(shooter->isFindTarget);
}

TEST_F(PrototypeSample, TheListenerFindsThePlayerAndTheTeachersAlert) {
    auto* listener = Part("Listener").GetComponent<DetectionSound>();
    // The player belongs to the scene and not to the sample, so this link can only have been made
    // after the sample was placed.
    EXPECT_EQ(listener->target.get(), world().FindWithTag(Constant::TAG::PLAYER));
    EXPECT_NE(listener->alert.get(), nullptr);
}

/// The gameplay scene's own stopwatch, and its keys on the input system, held or let go.
struct StopWatchKeys : GamePlayScene {
    platform::InputSystem& keys() { return platform::Input::system(); }
    GameObject& Watch() {
        GameObject* o = Object("StopWatch");
        EXPECT_NE(o, nullptr);
        return *o;
    }
    std::string Label() { return Object("StopWatch/Label")->GetComponent<platform::Text>()->text; }
};

TEST_F(StopWatchKeys, PlusStartsAndStopsItAndTheLabelShowsTheTimeSpanAndMilliseconds) {
    // The text is the time span "00:00:00", a colon, then the milliseconds "0".
    EXPECT_EQ(Label(), "Time: 00:00:00:0") << "created stopped";
    keys().PressKey(platform::KeyCode::Plus);
    world().Step(1.5);
    keys().PressKey(platform::KeyCode::KeypadPlus);
    // Lets the key press and the label's last update go through before the snapshot, which must
    // not catch a label that is still changing.
    Frames(2);
    const std::string stopped = Label();
    world().Step(1);
    EXPECT_EQ(Label(), stopped) << "stopped by the keypad's plus";
    const auto* watch = Watch().GetComponent<StopWatchForLevels>();
    EXPECT_NEAR(watch->stopWatch.ElapsedSeconds(), 1.5, 0.05);
}

TEST_F(StopWatchKeys, RightShiftHeldRunsTheGameTwentyTimesFasterAndAPausedGameStaysPaused) {
    struct Case {
        const char* name;
        float scaleBefore, scaleHeld, scaleAfter;
    };
    // Holding the key multiplies a running scale, 1 to 20, while 0 has to stay 0 both during the
    // hold and after it.
    const Case cases[] = {
        {"playing", 1, 20, 1},
        {"paused", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.scaleBefore);
        keys().HoldKey(platform::KeyCode::RightShift);
        Frames(3);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleHeld);
        keys().ReleaseKey(platform::KeyCode::RightShift);
        Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleAfter);
    }
    // The paused row leaves the scale at 0, and it is global, so it is put back to normal here.
    Time::SetTimeScale(1);
}

// 3723.25 s is 3600 + 120 + 3.25, giving 01:02:03 and a fraction. 90061 s is 86400 + 3600 + 60 +
// 1, so a day count and a dot come in front. The fractions used are exact in binary, so the seven
// digits carry no rounding noise.
TEST(StopWatchTimeSpan, ReadsAsHoursMinutesSecondsWithSevenFractionalDigitsWhenNotWhole) {
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"},
        {1.5, "00:00:01.5000000"},
        {3723.25, "01:02:03.2500000"},
        {90061, "1.01:01:01"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StopWatchForLevels::TimeSpan(seconds), text) << seconds;
}

}  // namespace
