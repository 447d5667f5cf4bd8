// The small teacher-trigger components that end a level or switch a prop when she (or the car)
// arrives, each on a 2 m trigger box beside the fixture house at z = 50.

#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "level_content/reactions/BlanketTrigger.h"
#include "level_content/reactions/Finish.h"
#include "level_content/reactions/LookAtTargetUpdated.h"
#include "level_content/reactions/OpenWindow.h"
#include "level_content/reactions/RespawnEnemy.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "support/GamePlayScene.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using platform::Vector3;

// A box reaches 1 m to either side of its x, and walkers wait at x = -30, so no trigger fires
// before WalkIn moves one of them.
class TeacherTriggerEffects : public GamePlayScene {
public:
    static constexpr float kZ = 50;

    /// A 2 m trigger box at x on the row.
    GameObject* Volume(const std::string& name, float x) {
        GameObject* o = world().CreateGameObject(name);
        o->transform().SetPosition({x, 1, kZ});
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        return o;
    }
    /// A small collider far off the row, named and tagged as the one who walks in.
    GameObject* Walker(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* o = world().CreateGameObject(name);
        // With the default the new object's tag is left alone, so such a walker can be told apart
        // by its name alone.
        if (tag != "Untagged") o->SetTag(tag);
        o->transform().SetPosition({-30, 1, kZ});
        o->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        return o;
    }
    // Sets the walker down in the box in one jump, then runs two frames so the overlap is noticed
    // before the caller checks. Those frames already count towards a delay that starts on entry.
    void WalkIn(GameObject* walker, float x) {
        walker->transform().SetPosition({x, 1, kZ});
        Frames(2);
    }
    bool Won() const { return hud->isLevelCompleted; }
};

TEST_F(TeacherTriggerEffects, FinishWinsFiveSecondsAfterSheArrivesOnlyOnceItsMarkIsOn) {
    struct Case {
        const char* what;
        bool markOn;
        const char* name;
        bool wins;
    };
    // The second case changes the mark and the third the name. Both walkers are untagged, so the
    // name is what separates them.
    for (const Case& c : {Case{"her arrival with the mark on", true, "Neighbor", true},
                          Case{"her arrival before the mark", false, "Neighbor", false},
                          Case{"someone else with the mark on", true, "Pupil", false}}) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene for each case, since a win left in hud by the first would make the
        // others look won.
        TearDown();
        SetUp();
        GameObject* mark = world().CreateGameObject("Reached");
        mark->SetActive(c.markOn);
        auto* finish = Volume("Finish", 0)->AddComponent<Finish>();
        finish->reached = mark;
        finish->mhud = hud;
        WalkIn(Walker(c.name), 0);
        world().Step(4.8);
        EXPECT_FALSE(Won()) << "not before 5 s";
        world().Step(0.4);
        EXPECT_EQ(Won(), c.wins);
    }
}

TEST_F(TeacherTriggerEffects, TheCarBringsHerBackAndWinsTenSecondsLater) {
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    ASSERT_NE(teacher, nullptr);
    GameObject* spot = world().CreateGameObject("RespawnSpot");
    spot->transform().SetPosition({5, 0, 40});
    GameObject* road = Volume("Road", 0);
    // The component must be added while the teacher is still active: Enemy is checked straight
    // after, with no frame between.
    auto* respawn = road->AddComponent<RespawnEnemy>();
    respawn->Position = spot;
    ASSERT_EQ(respawn->Enemy.get(), teacher) << "found while she is still about";
    teacher->SetActive(false);  // she rides off in the car
    Frames(1);

    WalkIn(Walker("Bicycle"), 0);
    EXPECT_FALSE(teacher->activeSelf()) << "only the car counts";
    WalkIn(Walker("Car"), 0);
    EXPECT_TRUE(teacher->activeSelf());
    // The spot lies away from the trigger, so a teacher merely switched on again, or put on the
    // road, would fail here.
    EXPECT_EQ(teacher->transform().position(), (Vector3{5, 0, 40}));
    world().Step(9.8);
    EXPECT_FALSE(Won());
    world().Step(0.4);
    EXPECT_TRUE(Won());
}

TEST_F(TeacherTriggerEffects, TheTrapWindowOpensHalfASecondAfterSheArrives) {
    GameObject* window = world().CreateGameObject("TrapWindow");
    GameObject* trap = world().CreateGameObject("WindowTrap");
    auto* trapAnimator = trap->AddComponent<platform::Animator>();
    trapAnimator->SetEnabled(false);
    auto* opener = Volume("WindowSill", 0)->AddComponent<OpenWindow>();
    // One frame lets the component start before Window and Trap are filled in, so its own start-up
    // cannot replace them.
    Frames(1);
    opener->Window = window;  // content without a "Trap_window" object names it directly
    opener->Trap = trap;

    WalkIn(Walker("Pupil", "Player"), 0);
    world().Step(1.0);
    EXPECT_FALSE(trapAnimator->enabled()) << "the pupil opens nothing";
    WalkIn(Walker("Teacher", Constant::TAG::ENEMY), 0);
    world().Step(0.4);
    EXPECT_FALSE(trapAnimator->enabled()) << "not before 0.5 s";
    world().Step(0.2);
    EXPECT_TRUE(trapAnimator->enabled());
    // By now 0.6 + 1.2 = 1.8 s have passed, more than the 0.5 s wait plus the 1 s turn. A yaw of
    // -90 reads as 270 because the angle comes back between 0 and 360.
    world().Step(1.2);
    EXPECT_NEAR(window->transform().localEulerAngles().y, 270, 0.5f) << "turned to -90 over 1 s";
}

TEST_F(TeacherTriggerEffects, HerArrivalInTheBlanketRoomTellsListenersAndWinsFiveSecondsLater) {
    int told = 0;
    // The event belongs to the class and not to one trigger, so a listener can be added before the
    // room exists.
    BlanketTrigger::OnReachedAtRoom.AddListener([&] { ++told; });
    auto* room = Volume("BlanketRoom", 0)->AddComponent<BlanketTrigger>();
    room->mHud = hud;
    WalkIn(Walker("Pupil", "Player"), 0);
    EXPECT_EQ(told, 0);
    WalkIn(Walker("Teacher", Constant::TAG::ENEMY), 0);
    EXPECT_EQ(told, 1);
    world().Step(4.8);
    EXPECT_FALSE(Won());
    world().Step(0.4);
    EXPECT_TRUE(Won());
}

TEST_F(TeacherTriggerEffects, TheCinematicLookHidesHerRigUntilSheArrivesThenEndsHalfASecondLater) {
    GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
    auto* navigator = teacher ? teacher->GetComponent<WayPointMovement>() : nullptr;
    ASSERT_TRUE(navigator && navigator->SecondaryCamera);
    GameObject* rig = navigator->SecondaryCamera.get();
    // Switched on first, so that finding it off below proves the look component hid it.
    rig->SetActive(true);
    GameObject* camera = world().CreateGameObject("CinematicCamera");
    camera->transform().SetPosition({0, 3, kZ - 6});
    GameObject* target = world().CreateGameObject("Target");
    target->transform().SetPosition({0, 1, kZ});

    GameObject* spot = Volume("LookSpot", 0);
    // The object is off while the component gets its fields, so its enabling code runs at
    // SetActive(true) with target and CinematicCamera already set.
    spot->SetActive(false);
    auto* look = spot->AddComponent<LookAtTargetUpdated>();
    look->target = &target->transform();
    look->CinematicCamera = camera;
    spot->SetActive(true);
    EXPECT_FALSE(rig->activeSelf()) << "her picture-in-picture gives way to the cinematic camera";
    Frames(1);
    // From the camera at (0, 3, 44) to the target at (0, 1, 50) is (0, -2, 6). A dot product above
    // 0.999 means the camera points within about 2.6 degrees of that.
    const Vector3 toTarget = platform::Normalized(Vector3{0, -2, 6});
    EXPECT_GT(glm::dot(camera->transform().forward(), toTarget), 0.999f);

    WalkIn(Walker("Teacher", Constant::TAG::ENEMY), 0);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    world().Step(0.6);
    EXPECT_FALSE(camera->activeSelf());
}

}  // namespace
