// The level-end cinematics as the sample template "Samples/Cinematics" places them beside the
// fixture house, at (0, 0, 40): the hair chain (start (0, 0, 0), MirrorPoint at x 4, DoorPoint
// at x 8 winning 2 s after arrival, SinkPoint at (4, 0, -2) failing 1 s after arrival), the bath
// chain (start (0, 0, 8), TowelPoint at x 4 then TubPoint at x 8 winning 4 s after arrival, the
// tub spot (9, 0.4, 8)), run at time scale 2, and the secondary character walking to BantaExit
// 2 s after it is switched on. Positions below are relative to the sample's root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/hints/Assistant.h"
#include "level_content/cinematics/CameraWaypointMovement.h"
#include "level_content/cinematics/ChainedWayPoint.h"
#include "level_content/cinematics/CinematicWaypointMovement.h"
#include "level_content/cinematics/ItchingPowderEndCinematic.h"
#include "level_content/cinematics/RuinHairEndCinematic.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/cinematic/BantaAnimationController.h"
#include "teacher/cinematic/BantaSetDestination.h"
#include "teacher/cinematic/BathingWayPointMovement.h"
#include "teacher/distraction/RedirectToMe.h"

namespace {

using platform::Vector3;

// Places the sample in the gameplay scene and reads it by path. A cinematic starts when its
// director object is switched on, and the tests then wait for visible signs of progress, such as a
// point's collider going off on arrival, instead of fixed times.
class Cinematics : public GamePlayScene {
public:
    static constexpr Vector3 kRoot{0, 0, 40};

    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        sample = world().Instantiate("Samples/Cinematics", kRoot, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        // Part() builds its paths from this name, so it has to be set before any lookup.
        sample->SetName("Cinematics");
        Frames(2);
    }
    // The path is relative to the sample and must exist, because the result is a reference. For an
    // object that may be gone, call Object() with the full path and test the pointer, as the Army
    // test does.
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("Cinematics/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool On(const std::string& path) { return Part(path).activeSelf(); }
    float FadeAlpha() { return Part("FadeCanvas/Fade").GetComponent<platform::Image>()->color.a; }
    int State(const std::string& model) { return Part(model).GetComponent<platform::Animator>()->GetInteger("State"); }
    // Takes the sample's root off the world position, so results compare directly with the
    // coordinates listed at the top. It is not the transform's local position.
    Vector3 Local(const std::string& path) { return Part(path).transform().position() - kRoot; }
    /// Steps in frames until `done` or `seconds` of game time have passed.
    template <typename F>
    bool StepUntil(F done, double seconds) {
        // The limit is in game time, not frames, so it follows the time scale. The condition is
        // tested before each frame, so one that already holds costs no time, and once more when
        // the time is up.
        const double end = world().time() + seconds;
        while (world().time() < end) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool Won() { return hud->isLevelCompleted; }

    GameObject* sample = nullptr;
};

TEST_F(Cinematics, HairChainFadesSwapsTheTeacherAndWalksToItsWin) {
    // Fetched before the cinematic starts, so it can still be asked about her after she is
    // switched off.
    GameObject& teacher = hub->neighbourController->gameObject();
    ASSERT_TRUE(teacher.activeSelf());
    EXPECT_FALSE(On("HairChain/MirrorPoint"));
    Part("RuinHairDirector").SetActive(true);

    // Dark after about 0.95 s: the teacher is swapped for the model, which sets off.
    ASSERT_TRUE(StepUntil([&] { return !teacher.activeSelf(); }, 1.5));
    EXPECT_GE(FadeAlpha(), 0.94f);
    EXPECT_TRUE(On("HairChain/FoamOnHead"));
    EXPECT_TRUE(On("HairChain/MirrorPoint"));
    EXPECT_FALSE(On("HairChain/DoorPoint")) << "the second point waits switched off until she is sent to it";
    EXPECT_EQ(State("HairTeacher"), static_cast<int>(Enemy_States::Walk));
    EXPECT_FALSE(On("HairChain/Mirror"));
    Frames(70);
    EXPECT_TRUE(On("HairChain/Mirror")) << "the first point's start list runs with its delay";

    // Arrival at the mirror: its pose, its line, her place, then the door 3 s later.
    auto* mirror = Part("HairChain/MirrorPoint").GetComponent<platform::BoxCollider>();
    // The point switches its collider off when she arrives, which makes the collider the sign of
    // arrival. Being switched on is not enough, as the point is already active while she walks to
    // it.
    ASSERT_TRUE(StepUntil([&] { return !mirror->enabled(); }, 15));
    EXPECT_EQ(State("HairTeacher"), static_cast<int>(Enemy_States::ReactioOnBaldy));
    // Snapped onto the point (her agent keeps her on the mesh, up to 0.1 over the floor).
    const Vector3 at = Local("HairTeacher");
    // Height is left out of the comparison because the agent may hold her slightly above the
    // floor.
    EXPECT_NEAR(platform::Distance(Vector3{at.x, 0, at.z}, Vector3{4, 0, 0}), 0, 0.01f);
    EXPECT_FALSE(On("HairChain/DoorPoint"));
    const auto& lip = *Part("HairTeacher").GetComponent<platform::LipSync>();
    ASSERT_TRUE(StepUntil([&] { return lip.currentClip().name == "TeacherOuch"; }, 1));
    EXPECT_TRUE(StepUntil([&] { return !On("HairChain/FoamOnHead"); }, 1));
    // Shorter waits for her line and the foam come first, so the 3.2 s limit leaves room for the 3
    // s pause counted from her arrival.
    ASSERT_TRUE(StepUntil([&] { return On("HairChain/DoorPoint"); }, 3.2));
    EXPECT_EQ(State("HairTeacher"), static_cast<int>(Enemy_States::Walk));

    ASSERT_TRUE(StepUntil([&] { return Won(); }, 20));
    EXPECT_TRUE(Part("HairChain/DoorPoint").GetComponent<ChainedWayPoint>()->shouldSecondaryCameraLargeOnReach);
    EXPECT_FALSE(teacher.activeSelf()) << "the gameplay teacher stays off for the rest of the level";
    // The fall ends slightly below 0, so the check is for at most 0 and not for exactly 0.
    EXPECT_LE(FadeAlpha(), 0.0f);
}

TEST_F(Cinematics, HairChainFollowsTheFirstActiveOutcome) {
    struct Case {
        const char* name;
        bool shampoo, dye;
        const char* first;
    };
    for (const Case& c : {Case{"no outcome on", false, false, "MirrorPoint"}, Case{"the dye", false, true, "SinkPoint"},
                          Case{"both: the lowest index", true, true, "MirrorPoint"}}) {
        SCOPED_TRACE(c.name);
        auto& director = *Part("RuinHairDirector").GetComponent<RuinHairEndCinematic>();
        // The outcome is read when the director is switched on, so it goes off first, the outcomes
        // are set, and then it comes on again. No frame is needed before the chosen point can be
        // checked.
        Part("RuinHairDirector").SetActive(false);
        Part("Outcomes/ShampooSwapped").SetActive(c.shampoo);
        Part("Outcomes/DyePoured").SetActive(c.dye);
        Part("RuinHairDirector").SetActive(true);
        ASSERT_TRUE(director.chainedPointToReach);
        EXPECT_EQ(director.chainedPointToReach->gameObject().name(), c.first);
    }
}

TEST_F(Cinematics, FadeRisesInNineteenStepsHoldsAndFallsInTwenty) {
    std::vector<float> alphas{FadeAlpha()};
    Part("RuinHairDirector").SetActive(true);
    // The first step happens during the switch-on itself, so this second sample must already be
    // higher than the first; otherwise the count below would end at 0.
    alphas.push_back(FadeAlpha());
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        // Only changes are recorded, so the hold at the top takes up one entry however long it
        // lasts.
        if (FadeAlpha() != alphas.back()) alphas.push_back(FadeAlpha());
    }
    std::size_t up = 0;
    while (up + 1 < alphas.size() && alphas[up + 1] > alphas[up]) ++up;
    // Nineteen steps of 0.05 lead from 0 to 0.95. On the way down nineteen steps come back to
    // about 0 and the twentieth goes to about -0.05.
    EXPECT_EQ(up, 19u);
    EXPECT_NEAR(alphas[up], 0.95f, 1e-4f);
    EXPECT_EQ(alphas.size() - 1 - up, 20u) << "the fall steps past 0 once";
    EXPECT_LT(alphas.back(), 0.0f);
}

TEST_F(Cinematics, AFailingPointFailsTheLevelAfterItsDelay) {
    Part("Outcomes/DyePoured").SetActive(true);
    Part("RuinHairDirector").SetActive(true);
    auto* sink = Part("HairChain/SinkPoint").GetComponent<platform::BoxCollider>();
    // Both conditions are needed: the point must have been switched on as her goal, and its
    // collider must have gone off at her arrival.
    ASSERT_TRUE(StepUntil([&] { return On("HairChain/SinkPoint") && !sink->enabled(); }, 15));
    // Half a second into the point's 1 s delay, the level must not have failed yet.
    Frames(30);
    EXPECT_FALSE(hud->isLevelFailed);
    EXPECT_TRUE(StepUntil([&] { return hud->isLevelFailed; }, 1));
    EXPECT_FALSE(Won());
}

TEST_F(Cinematics, ALineAlreadyLoadedIsNotPlayedAgain) {
    auto& mover = *Part("HairTeacher").GetComponent<CinematicWaypointMovement>();
    auto& point = *Part("HairChain/DoorPoint").GetComponent<ChainedWayPoint>();
    // The point's end action is called directly, with no walk. The line has no delay, so it plays
    // within the two frames, and shouldLevelComplete is off so that the call does not end the
    // level.
    point.endDialogue = AudioClip{"TeacherOuch"};
    point.waitToPlayEndDialogue = 0;
    point.shouldLevelComplete = false;
    platform::AudioLog& log = world().GetOrAddSystem<platform::AudioSystem>().log();
    mover.DoActionOnEndNavigation(&point);
    Frames(2);
    const std::size_t once = log.Count(platform::AudioOperation::Play, "TeacherOuch");
    EXPECT_GE(once, 1u);
    // The second call finds the same clip still loaded and must leave the play count unchanged.
    mover.DoActionOnEndNavigation(&point);
    Frames(2);
    EXPECT_EQ(log.Count(platform::AudioOperation::Play, "TeacherOuch"), once);
}

TEST_F(Cinematics, BathAsksForTheSecondLegOnceAndPutsHerInTheTub) {
    auto& bath = *Part("BathTeacher").GetComponent<BathingWayPointMovement>();
    Part("BathDirector").SetActive(true);
    // The time scale goes up as the director is switched on, before any frame runs.
    EXPECT_FLOAT_EQ(world().timeScale(), 2.0f);
    auto* towel = Part("BathChain/TowelPoint").GetComponent<platform::BoxCollider>();
    ASSERT_TRUE(StepUntil([&] { return On("BathChain/TowelPoint") && !towel->enabled(); }, 15));
    EXPECT_EQ(State("BathTeacher"), static_cast<int>(Enemy_States::IchingVeryBadly));
    // NextTask is cleared once it has been used, so arriving at the tub cannot ask for another
    // leg.
    EXPECT_FALSE(bath.NextTask) << "only one follow-up leg is asked for";
    EXPECT_FALSE(On("BathChain/TubPoint"));
    // The tub point comes on only after a pause at the towel, which is why it is still off in the
    // check above.
    ASSERT_TRUE(StepUntil([&] { return On("BathChain/TubPoint"); }, 2.5));

    // In the tub: the animation events place her and show the steam; the win follows.
    ASSERT_TRUE(StepUntil([&] { return On("BathTeacher/Steam"); }, 20));
    EXPECT_EQ(State("BathTeacher"), static_cast<int>(Enemy_States::TakeBath));
    EXPECT_NEAR(platform::Distance(Local("BathTeacher"), Vector3{9, 0.4f, 8}), 0, 0.01f);
    // The tub spot is 0.4 above the floor; with her agent off, nothing pulls her back down to the
    // walkable mesh.
    EXPECT_FALSE(Part("BathTeacher").GetComponent<platform::NavMeshAgent>()->enabled());
    ASSERT_TRUE(StepUntil([&] { return Won(); }, 5));
    // The time scale is back one frame after the win, not in the same moment.
    Frames(1);
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f) << "the level's end puts the time scale back";
}

TEST_F(Cinematics, ABathCinematicSwitchedOffPutsTheTimeScaleBack) {
    Part("BathDirector").SetActive(true);
    Frames(20);
    ASSERT_FLOAT_EQ(world().timeScale(), 2.0f);
    Part("BathDirector").SetActive(false);
    // Checked without stepping a frame: the reset belongs to the switch-off itself, since a
    // switched-off object gets no later update to do it in.
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f);
}

TEST_F(Cinematics, ASceneUnloadedDuringTheBathPutsTheTimeScaleBack) {
    Part("BathDirector").SetActive(true);
    Frames(20);
    ASSERT_FLOAT_EQ(world().timeScale(), 2.0f);
    // Here nobody switches the director off; unloading its scene has to lead to the same reset.
    ASSERT_TRUE(world().LoadSceneNow("LoadingScene"));
    EXPECT_FLOAT_EQ(world().timeScale(), 1.0f) << "the next scene does not run sped up";
}

TEST_F(Cinematics, APauseDuringTheBathKeepsItsOwnTimeScale) {
    Part("BathDirector").SetActive(true);
    Frames(5);
    // Something else now owns the time scale. Putting back 1 regardless would end the pause, so a
    // scale other than the cinematic's own has to be left as it is.
    world().SetTimeScale(0);
    Part("BathDirector").SetActive(false);
    EXPECT_FLOAT_EQ(world().timeScale(), 0.0f);
}

TEST_F(Cinematics, WithoutANextTaskTheFirstBathPointAsksForNothing) {
    auto& bath = *Part("BathTeacher").GetComponent<BathingWayPointMovement>();
    bath.NextTask = nullptr;
    Part("BathDirector").SetActive(true);
    auto* towel = Part("BathChain/TowelPoint").GetComponent<platform::BoxCollider>();
    ASSERT_TRUE(StepUntil([&] { return On("BathChain/TowelPoint") && !towel->enabled(); }, 15));
    // 240 frames outlast the 2.5 s within which the tub point comes on when there is a next task.
    Frames(60 * 4);
    EXPECT_FALSE(On("BathChain/TubPoint"));
    EXPECT_FALSE(Won());
}

TEST_F(Cinematics, SecondaryCharacterPosesAndEachSwitchOnSchedulesItsWalk) {
    GameObject& banta = Part("Banta");
    auto* animator = banta.GetComponent<platform::Animator>();
    // The call sets both the animator's BantaState number and its playback speed.
    banta.GetComponent<BantaAnimationController>()->ChangeAnimationState(4, 0.5f);
    EXPECT_EQ(animator->GetInteger("BantaState"), 4);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f);

    auto* walk = banta.GetComponent<BantaSetDestination>();
    auto* agent = banta.GetComponent<platform::NavMeshAgent>();
    const Vector3 exit = Part("BantaExit").transform().position();
    walk->SetEnabled(true);
    world().Step(1.0);
    // Switched off and on again 1 s into the first 2 s wait. The first wait must survive this and
    // the second must start its own, so walks are due at 2 s and 3 s.
    walk->SetEnabled(false);
    walk->SetEnabled(true);
    world().Step(1.1);
    EXPECT_NEAR(platform::Distance(agent->destination(), exit), 0, 0.2f) << "the first switch-on's walk";
    // Sends the agent to where she stands, so that the next check can only pass if the second walk
    // sets the destination anew.
    agent->SetDestination(banta.transform().position());
    world().Step(1.0);
    EXPECT_NEAR(platform::Distance(agent->destination(), exit), 0, 0.2f) << "the second switch-on's walk";
}

TEST_F(Cinematics, TheArmySequencePlaysItsSoundsInTurnAndGoes) {
    platform::AudioSystem& audio = world().GetOrAddSystem<platform::AudioSystem>();
    // The sounds of the sequence share one clip, so they are told apart by the running count and
    // not by name.
    auto plays = [&] { return audio.log().Count(platform::AudioOperation::Play, "Scream"); };
    const std::size_t before = plays();
    // The sequence has been running since SetUp, so its waits are bracketed from here: nothing at
    // 0.9 s, the first sound by 1.1 s, the second by 2.1 s, the footsteps by 3.1 s and the end by
    // 5.2 s.
    world().Step(0.9);
    EXPECT_EQ(plays(), before);
    world().Step(0.2);
    EXPECT_EQ(plays(), before + 1) << "the reload after wait1";
    world().Step(1.0);
    EXPECT_EQ(plays(), before + 2) << "the laugh after wait2";
    EXPECT_FALSE(On("Army/Footsteps"));
    world().Step(1.0);
    EXPECT_TRUE(On("Army/Footsteps"));
    world().Step(2.1);
    EXPECT_EQ(Object("Cinematics/Army"), nullptr) << "gone after wait4";

    const std::size_t beforeWork = plays();
    // Sent by name, the way an animation event reaches the object, and the sound plays within the
    // call.
    Part("WorkSounds").SendMessage("WorkingSound");
    EXPECT_EQ(plays(), beforeWork + 1) << "the model's working sound, an animation event";
}

TEST_F(Cinematics, TheIntroCameraIsHandedBackOnceItIsReady) {
    GameObject* briefing = Object("HUD/Assistant");
    ASSERT_NE(briefing, nullptr);
    auto* camera = Part("IntroCamera").GetComponent<CameraWaypointMovement>();
    ASSERT_NE(camera, nullptr);
    // The camera is assigned while the briefing is still off, so it is there when the briefing
    // first runs.
    briefing->GetComponent<Assistant>()->CineCam = camera;
    briefing->SetActive(true);
    Frames(2);
    EXPECT_TRUE(On("IntroCamera"));
    // The camera's own path is not waited for; setting the flag is what the briefing reacts to, by
    // switching off both the camera and itself.
    camera->getReady = true;
    Frames(2);
    EXPECT_FALSE(On("IntroCamera"));
    EXPECT_FALSE(briefing->activeSelf());
}

}  // namespace
