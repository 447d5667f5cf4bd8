// The teacher-trigger reactions as the sample template "Samples/Reactions" places them beside the
// fixture house, at (0, 0, 50): 2 m trigger boxes along x (the angry point at x 0, the door switch
// at 4, the mirror at 8, the hiding spot at 12) and the fireplace's clothes at 16. The teacher is
// a probe with her tag, so the shipped teacher stays where the scene put her.

#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/level/GameManager.h"
#include "level_content/pranks/BottleMixing.h"
#include "level_content/reactions/ActionAtAHurdle.h"
#include "level_content/reactions/AngryAnimation.h"
#include "level_content/reactions/BlanketTrigger.h"
#include "level_content/reactions/CarScript.h"
#include "level_content/reactions/Finish.h"
#include "platform/animation/LipSync.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "teacher/routine/WayPointMovement.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/cinematic/BantaDialoguePlayer.h"
#include "teacher/cinematic/BantaRecords.h"

namespace {

using platform::Vector3;

// Drives trigger volumes by teleporting tagged probes into them, then steps the clock to just
// before and just after each delay and reads what changed in the scene, the HUD or the teacher's
// navigation. Probes start far from the row and reach a volume through MoveTo, whose two frames
// let the trigger be noticed before anything is checked. Most volumes come from the sample
// template, while VolumeWith builds some in code where a test needs its own settings. Fields a
// reaction needs are filled in before the probe enters.
class Reactions : public GamePlayScene {
public:
    static constexpr float kZ = 50;

    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        sample = world().Instantiate("Samples/Reactions", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        sample->SetName("Reactions");
        Frames(2);
    }
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("Reactions/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool On(const std::string& path) { return Part(path).activeSelf(); }
    // Makes a 0.4 m cube with a collider, so that triggers can notice it, and parks it at x -30,
    // clear of the row, so that creating it sets nothing off. Its name is "Probe" plus the tag;
    // tests of volumes that look for a certain name rename it before moving it.
    GameObject* Probe(const std::string& tag) {
        GameObject* o = world().CreateGameObject("Probe" + tag);
        o->SetTag(tag);
        o->transform().SetPosition({-30, 1, kZ});
        o->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        return o;
    }
    // A jump, not a walk: going from -30 to 12 touches none of the volumes between. Moving back to
    // -30 is how a test makes a probe leave, so that the next move counts as a new entry.
    void MoveTo(GameObject* probe, float x) {
        probe->transform().SetPosition({x, 1, kZ});
        Frames(2);
    }
    /// Two passes 1 s apart; records whether the level was won just past 5 s after the first.
    void PassTheAngryPointTwice(int level) {
        Constant::CurrLevel = level;
        GameObject* teacher = Probe(Constant::TAG::ENEMY);
        MoveTo(teacher, 0);
        MoveTo(teacher, -30);
        world().Step(1.0);
        MoveTo(teacher, 0);
        // The steps so far add up to 1.0 + 3.8 = 4.8 s plus the few frames of the moves, so the 5
        // s delay has not run out. The next 0.3 s carries the clock past it.
        world().Step(3.8);
        EXPECT_FALSE(hud->isLevelCompleted) << "not before 5 s";
        world().Step(0.3);
        wonAfterFive = hud->isLevelCompleted;
        // This brings the time since the second pass to 3.8 + 0.3 + 2.0 = 6.1 s, so a second win
        // started by that pass would have shown by the time the caller counts the win screens.
        world().Step(2.0);
    }
    // Counts the children of the canvas that holds the win screens. The HUD's flag reads the same
    // after one win or two; this count tells them apart.
    std::size_t WinScreens() { return Object("HUD/LevelCompleteParentCanvas")->transform().children().size(); }

    GameObject* sample = nullptr;
    bool wonAfterFive = false;
};

TEST_F(Reactions, HerAngryArrivalInLevel3WinsOnceFiveSecondsAfterTheFirstPass) {
    PassTheAngryPointTwice(3);
    EXPECT_TRUE(wonAfterFive);
    EXPECT_EQ(WinScreens(), 1u) << "the second pass wins nothing more";
}

TEST_F(Reactions, HerAngryArrivalInLevel5NeedsTheMixedBottle) {
    PassTheAngryPointTwice(5);
    EXPECT_FALSE(wonAfterFive);
    EXPECT_EQ(WinScreens(), 0u);
    // The camera object tells whether the reaction ran at all: it stays on here and is off in the
    // mixed case below.
    EXPECT_TRUE(On("AngryPoint/RoomCamera")) << "unmixed, the level-5 reaction does nothing";
}

TEST_F(Reactions, HerAngryArrivalInLevel5WinsOnceTheBottlesAreMixed) {
    auto* bottles = world().CreateGameObject("MixingBottles")->AddComponent<BottleMixing>();
    // Has to be set before the passes, since the reaction depends on it. The test never hands this
    // object to the angry point, which has to find it by itself.
    bottles->mixed = true;
    PassTheAngryPointTwice(5);
    EXPECT_TRUE(wonAfterFive);
    EXPECT_FALSE(On("AngryPoint/RoomCamera"));
}

TEST_F(Reactions, HerAngryArrivalInAnotherLevelDoesNothing) {
    PassTheAngryPointTwice(2);
    EXPECT_EQ(WinScreens(), 0u);
}

TEST_F(Reactions, ThePlayerPassingTheAngryPointWinsNothing) {
    Constant::CurrLevel = 3;
    MoveTo(Probe(Constant::TAG::PLAYER), 0);
    // Longer than the 5 s delay, so a win that was only pending would show up as well.
    world().Step(6);
    EXPECT_FALSE(hud->isLevelCompleted);
}

TEST_F(Reactions, TheDoorSwitchActsOnce) {
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    MoveTo(teacher, 4);
    EXPECT_TRUE(Part("DoorSwitch/Latch").GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(On("DoorSwitch/OpenDoor"));
    EXPECT_TRUE(On("DoorSwitch/ShutDoor"));
    EXPECT_FALSE(Part("DoorSwitch").GetComponent<platform::BoxCollider>()->enabled());

    // Switched back on by hand, so that a second firing would be visible: the first pass had
    // turned this object off, and another would do so again.
    Part("DoorSwitch/OpenDoor").SetActive(true);
    MoveTo(teacher, -30);
    MoveTo(teacher, 4);
    EXPECT_TRUE(On("DoorSwitch/OpenDoor")) << "its own collider is off: a second pass does nothing";
}

TEST_F(Reactions, TheMirrorEyeGoesOffWhenEitherOneLeaves) {
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    GameObject* pupil = Probe(Constant::TAG::PLAYER);
    EXPECT_FALSE(On("Mirror/Eye"));
    MoveTo(teacher, 8);
    EXPECT_TRUE(On("Mirror/Eye"));
    // The box is 2 m wide around x 8, so it covers 7 to 9 and both probes stand inside it at once.
    // The pupil then leaves alone.
    MoveTo(pupil, 8.5f);
    MoveTo(pupil, -30);
    EXPECT_FALSE(On("Mirror/Eye")) << "the pupil left while she still stands before it";
}

TEST_F(Reactions, TheHidingSpotHidesHerOnce) {
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    auto* animator = Part("HidingSpot").GetComponent<platform::Animator>();
    EXPECT_FALSE(animator->enabled());
    MoveTo(teacher, 12);
    EXPECT_FALSE(teacher->activeSelf());
    EXPECT_TRUE(animator->enabled());

    // The first probe is inactive by now, so a new one with the same tag has to test whether the
    // spot still works.
    GameObject* second = Probe(Constant::TAG::ENEMY);
    MoveTo(second, 12);
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(Reactions, TheClothesCatchFireFromTheMatch) {
    Part("Fireplace/Clothes/Lighter").SetActive(true);
    // The checks at 0.9 s and 1.1 s bracket the moment the match lights, at about 1 s. The clothes
    // must catch between 1.1 s and 3.1 s, so the two fires come in order and not together.
    world().Step(0.9);
    EXPECT_FALSE(On("Fireplace/MatchFire"));
    world().Step(0.2);
    EXPECT_TRUE(On("Fireplace/MatchFire"));
    EXPECT_FALSE(On("Fireplace/ClothesFire"));
    world().Step(2.0);
    EXPECT_TRUE(On("Fireplace/ClothesFire"));
    EXPECT_FALSE(On("Fireplace/Clothes"));
}

// Runs on the plain scene fixture, without the reactions row, and places its own template at z 40.
TEST_F(GamePlayScene, SwitchingOnABantaPoseSetsItsStateAtFullSpeed) {
    GameObject* sample = world().Instantiate("Samples/Cinematics", Vector3{0, 0, 40}, platform::Quat::identity);
    ASSERT_NE(sample, nullptr);
    sample->SetName("Cinematics");
    Frames(2);
    auto* animator = Object("Cinematics/Banta")->GetComponent<platform::Animator>();
    // Any value other than 1 will do: it makes the reset to full speed visible when the pose
    // object is switched on.
    animator->speed = 0.3f;
    Object("Cinematics/BantaGivesFlowers")->SetActive(true);
    EXPECT_EQ(animator->GetInteger("BantaState"), static_cast<int>(Banta_Enemy_States::GivingFlowers));
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);

    auto* line = Object("Cinematics/Banta")->GetComponent<BantaDialoguePlayer>();
    // Enabling the component is all it takes to start the line, so the clip can be read from the
    // lip sync straight away.
    line->SetEnabled(true);
    EXPECT_EQ(Object("Cinematics/Banta")->GetComponent<platform::LipSync>()->currentClip().name, "TeacherNextTime");
}

/// A trigger volume built in code at `x` on the reactions' row, carrying `T`.
template <typename T>
T* VolumeWith(platform::World& world, const std::string& name, float x) {
    // The collider is sized and made a trigger before T is added, so T finds a finished volume on
    // its object. The box reaches 1 m either side of x. Callers set T's fields through the
    // returned pointer before they move a probe in.
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition({x, 1, Reactions::kZ});
    auto* box = o->AddComponent<platform::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    return o->AddComponent<T>();
}

TEST_F(Reactions, TheCarRideHoldsHerTwentySecondsThenLetsHerGo) {
    auto* car = VolumeWith<CarScript>(world(), "Car", 20);
    GameObject& shipped = hub->neighbourController->gameObject();
    // Both fields point at the shipped teacher while a probe with her tag walks in. The checks
    // follow the probe, so it is the object that entered which must vanish and return.
    car->neighborObj = &shipped;
    car->neighbor = &shipped;
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    MoveTo(teacher, 20);
    EXPECT_FALSE(teacher->activeSelf()) << "she vanishes into the car";
    // Read after MoveTo's frames, when the ride may already have begun. One second at 4 m a second
    // should then take 4 off y, within the 0.2 allowed.
    const float startY = car->transform().position().y;
    world().Step(1.0);
    EXPECT_NEAR(car->transform().position().y, startY - 4.0f, 0.2f) << "it drives 4 m a second along its own y";
    // Brings the ride to 1.0 + 18.5 = 19.5 s, just short of twenty, so she must still be away. The
    // next second ends it at about 20.5 s.
    world().Step(18.5);
    EXPECT_FALSE(teacher->activeSelf());
    world().Step(1.0);
    EXPECT_TRUE(teacher->activeSelf());
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_FALSE(car->move);
}

TEST_F(Reactions, TheHurdleSlowsHerAndFramesHerThenGivesBothBack) {
    struct Case {
        const char* name;
        bool full, half;
        platform::Rect during;
    };
    WayPointMovement& navigator = *hub->wayPointMovement;
    // The viewport belongs to the camera on the first child of SecondaryCamera, while the position
    // checked further down is that of SecondaryCamera itself.
    platform::Camera* pip =
        navigator.SecondaryCamera->transform().children().front()->gameObject().GetComponent<platform::Camera>();
    ASSERT_NE(pip, nullptr);
    // A starting rectangle that differs from both the full and the half framing, so that a change
    // and its undoing can each be told from no change.
    pip->rect = platform::Rect{0.6f, 0.6f, 0.4f, 0.4f};
    const platform::Rect before = pip->rect;
    int n = 0;
    for (const Case& c : {Case{"neither flag keeps the viewport", false, false, before},
                          Case{"full screen", true, false, platform::Rect{0, 0, 1, 1}},
                          Case{"half screen", false, true, platform::Rect{0, 0.3f, 0.7f, 0.7f}}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own hurdle and probe, at x 24, 28 and 32. The boxes are 2 m wide, so
        // they cover 23 to 25, 27 to 29 and 31 to 33 and never overlap; the probes left standing
        // in earlier boxes don't disturb the later ones.
        auto* hurdle = VolumeWith<ActionAtAHurdle>(world(), "Hurdle" + std::to_string(n), 24 + 4 * n);
        hurdle->ShouldCameraFull = c.full;
        hurdle->ShouldCameraHalf = c.half;
        hurdle->navAgentSpeedOnHurdle = 0.4f;
        hurdle->WaitForEnableNavMesh = 2;
        hurdle->ReachPointCameraPosition = {0.5f, 1.5f, -2};
        hurdle->ReachPointCameraRotation = {0, 45, 0};
        MoveTo(Probe(Constant::TAG::ENEMY), 24 + 4 * n);
        EXPECT_EQ(pip->rect, c.during);
        EXPECT_FLOAT_EQ(navigator.navAgent->speed, 0.4f);
        EXPECT_NEAR(platform::Distance(navigator.SecondaryCamera->transform().localPosition(), Vector3{0.5f, 1.5f, -2}),
                    0, 1e-4f);
        // Just past the 2 s wait set above. Speed and viewport must both be back by now, and the
        // next case relies on it, as it compares against the same starting rectangle.
        world().Step(2.1);
        EXPECT_FLOAT_EQ(navigator.navAgent->speed, 1.5f);
        EXPECT_EQ(pip->rect, before);
        ++n;
    }
}

/// The sample's own reactions past x 60: each volume as a level would wire it.
TEST_F(Reactions, TheSampleWindowTrapIcedPoolAndBlanketCamera) {
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    MoveTo(teacher, 60);
    world().Step(1.6);
    // Local angles read back in the range 0 to 360, so a turn to -90 shows as 270.
    EXPECT_NEAR(Part("WindowTrap/Window").transform().localEulerAngles().y, 270.0f, 1.0f) << "turned to -90";
    EXPECT_TRUE(Part("WindowTrap/Bucket").GetComponent<platform::Animator>()->enabled());

    Part("IcedPool/Cracks").SetActive(true);
    // The state is read at 0.4 s and again at 0.7 s after the cracks come on, so the switch to
    // "Cracked" must fall between the two.
    world().Step(0.4);
    EXPECT_FALSE(Part("IcedPool").GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Cracked"));
    world().Step(0.3);
    EXPECT_TRUE(Part("IcedPool").GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Cracked"));

    // Turned on by hand first, or the check that her arrival switches it off would prove nothing.
    Part("BlanketCamera/Camera").SetActive(true);
    MoveTo(teacher, 92);
    world().Step(0.6);
    EXPECT_FALSE(On("BlanketCamera/Camera")) << "her arrival ends the blanket shot";
}

TEST_F(Reactions, TheSampleToyCarTakesHerForARide) {
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    const float startY = Part("ToyCar").transform().position().y;
    MoveTo(teacher, 76);
    EXPECT_FALSE(teacher->activeSelf());
    world().Step(1.0);
    EXPECT_LT(Part("ToyCar").transform().position().y, startY - 3.0f);
    // 1.0 + 19.5 = 20.5 s in all, enough for the twenty-second ride to end, bring her back and
    // switch the car off.
    world().Step(19.5);
    EXPECT_TRUE(teacher->activeSelf());
    EXPECT_FALSE(On("ToyCar"));
}

TEST_F(Reactions, TheSampleHurdleSlowsHerAndTheShrugDoesNothing) {
    WayPointMovement& navigator = *hub->wayPointMovement;
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    // The volume at x 80 comes first and must leave the level unwon; only the one at 88 touches
    // her speed.
    MoveTo(teacher, 80);
    EXPECT_FALSE(hud->isLevelCompleted);
    MoveTo(teacher, 88);
    EXPECT_FLOAT_EQ(navigator.navAgent->speed, 0.5f);
    EXPECT_FALSE(Part("Hurdle/Box").GetComponent<platform::BoxCollider>()->enabled());
    // The hurdle's hold is over by 3.1 s, and the speed read back is the agent's usual 1.5.
    world().Step(3.1);
    EXPECT_FLOAT_EQ(navigator.navAgent->speed, 1.5f);
}

/// The three volumes that end the level, each in its own run: the blanket 5 s after she walks in,
/// the finish line 5 s after "Neighbor" crosses it once it is reached, the car drop-off 10 s after
/// the car, which also brings the teacher back at the drop-off.
TEST_F(Reactions, TheSampleWinningVolumes) {
    // The test hands over the HUD itself, before the probe walks in, so that the win has somewhere
    // to go.
    Part("Blanket").GetComponent<BlanketTrigger>()->mHud = hud;
    MoveTo(Probe(Constant::TAG::ENEMY), 68);
    world().Step(4.8);
    EXPECT_FALSE(hud->isLevelCompleted);
    world().Step(0.3);
    EXPECT_TRUE(hud->isLevelCompleted);
    // The time scale is static and belongs to no single scene, so it is put back to 1 in case the
    // win changed it; a different value could upset the timing of later tests.
    platform::Time::SetTimeScale(1);
}

TEST_F(Reactions, TheSampleFinishLineNeedsItsMark) {
    Part("FinishLine").GetComponent<Finish>()->mhud = hud;
    GameObject* neighbor = Probe("Untagged");
    // The probe carries no telling tag, so its name is what the finish line has to go by.
    neighbor->SetName("Neighbor");
    MoveTo(neighbor, 72);
    // Leaving is needed for the second half: the later move back in has to be a new entry, made
    // once the mark is on. The 5.5 s wait outlasts the 5 s delay, so the first crossing is known
    // to win nothing.
    MoveTo(neighbor, -30);
    world().Step(5.5);
    EXPECT_FALSE(hud->isLevelCompleted) << "not reached yet";
    Part("FinishLine/Reached").SetActive(true);
    MoveTo(neighbor, 72);
    world().Step(5.1);
    EXPECT_TRUE(hud->isLevelCompleted);
    platform::Time::SetTimeScale(1);
}

TEST_F(Reactions, TheSampleCarDropOffBringsHerBackAndWins) {
    GameObject& shipped = hub->neighbourController->gameObject();
    // Switched off first, so that finding her active after the car arrives shows the drop-off did
    // it.
    shipped.SetActive(false);
    GameObject* car = Probe("Untagged");
    car->SetName("Car");
    MoveTo(car, 64);
    EXPECT_TRUE(shipped.activeSelf());
    EXPECT_LT(platform::Distance(shipped.transform().position(), Part("CarReturn/DropOff").transform().position()), 0.3f);
    world().Step(10.1);
    EXPECT_TRUE(hud->isLevelCompleted);
    platform::Time::SetTimeScale(1);
}

}  // namespace
