/*
 * Puts the teacher on bare trigger points and checks what reaching one does to her and to the
 * level. Each test makes its points through the fixture, which leaves them inactive, sets their
 * fields and only then switches them on. From there it either steps world time through a point's
 * waits or moves her onto a trigger box. The outcomes are read back from the navigator, the box's
 * enabled state, her animator's "State" integer and the HUD.
 */
#include "game_core/state/Constant.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "support/GamePlayScene.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

class TeacherPoints : public GamePlayScene {
public:
    /// A point at `x` with its trigger box, filled before it is switched on.
    template <typename T>
    T* MakePoint(const char* name, float x, bool tagged) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(false);
        if (tagged) {
            EXPECT_TRUE(o->SetTag("WayPoint"));
        }
        o->transform().SetPosition({x, 0, 0});
        o->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
        return o->AddComponent<T>();
    }
    /// Places her at `x`; her agent takes it as a warp.
    void TeacherTo(float x) {
        hub->neighbor->transform().SetPosition({x, 0, 0});
        Frames(2);
    }
    // Counts the children of the canvas, so a fail screen shows up as one more child; the tests
    // read 0 before it and 1 after.
    int FailScreens() { return static_cast<int>(Object("HUD/LevelFailedParentCanvas")->transform().children().size()); }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
};

TEST_F(TeacherPoints, ADistractionPointTakesHerOverAndHerArrivalFailsTheLevelAfterItsWait) {
    auto* point = MakePoint<RedirectToMe>("LevelFailPoint", 30, false);
    point->waitTimeBeforeAction = 1;
    point->shouldLevelFail = true;
    point->waitToFailLevel = 2;
    point->failCase = LevelFailCase::PrankDetected;
    point->animationOnStartNavigation = Enemy_States::Walk;
    point->gameObject().SetActive(true);
    // The wait is 1 second: 0.9 falls just short of it and the next 0.2 brings the total to 1.1.
    world().Step(0.9);
    EXPECT_FALSE(navigator().isDistracted);
    world().Step(0.2);
    EXPECT_TRUE(navigator().isDistracted);
    EXPECT_EQ(navigator().distractPoint.get(), point);
    EXPECT_EQ(hub->neighbourController->EnemyAnimator->GetInteger("State"), static_cast<int>(Enemy_States::Walk));

    // Set by hand, so no real chase has to be staged for the arrival that must be ignored.
    hub->neighbourController->isAlert = true;
    TeacherTo(30);
    EXPECT_TRUE(point->GetComponent<platform::BoxCollider>()->enabled()) << "a chasing teacher leaves it armed";
    // She leaves the box before the flag is cleared, so the move back to 30 is a fresh entry with
    // the chase over.
    TeacherTo(0);
    hub->neighbourController->isAlert = false;
    TeacherTo(30);
    EXPECT_FALSE(point->GetComponent<platform::BoxCollider>()->enabled());
    world().Step(1.9);
    EXPECT_EQ(FailScreens(), 0);
    world().Step(0.2);
    EXPECT_EQ(FailScreens(), 1);
}

TEST_F(TeacherPoints, APointSwitchedOffBeforeItsWaitNeverStarts) {
    auto* point = MakePoint<RedirectToMe>("Point", 30, false);
    point->waitTimeBeforeAction = 1;
    point->gameObject().SetActive(true);
    world().Step(0.5);
    point->gameObject().SetActive(false);
    // Together with the 0.5 seconds before the switch-off this makes 1.5, past the 1 second wait,
    // so a wait still running would have shown itself.
    world().Step(1.0);
    EXPECT_FALSE(navigator().isDistracted);
}

TEST_F(TeacherPoints, ReachingHerCurrentTaskAppliesItsArrivalAndAWinningTaskWins) {
    auto* task = MakePoint<Task>("Task", -30, true);
    task->animationOnReachNavigationPoint = Enemy_States::Sit;
    task->shouldLevelComplete = true;
    task->waitToCompleteLevel = 1;
    task->timeForDoingTask = 100;
    task->gameObject().SetActive(true);
    auto* other = MakePoint<Task>("OtherTask", 30, true);
    other->gameObject().SetActive(true);
    // Both tasks are tagged and active; this assignment alone decides which of them her arrival
    // counts for.
    navigator().nextTask = task;

    TeacherTo(30);
    EXPECT_TRUE(other->GetComponent<platform::BoxCollider>()->enabled()) << "not her current task";
    TeacherTo(-30);
    EXPECT_FALSE(task->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_EQ(hub->neighbourController->EnemyAnimator->GetInteger("State"), static_cast<int>(Enemy_States::Sit));
    EXPECT_FALSE(Shown("HUD/HUDItems")) << "a winning point goes full screen";
    world().Step(1.1);
    EXPECT_TRUE(hud->isLevelCompleted);
}

}  // namespace
