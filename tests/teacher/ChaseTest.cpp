#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_core/hud/HUD.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/doors/DoorManual.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

namespace {

float ChaseFlatDistance(const Vector3& a, const Vector3& b) { return platform::Distance(Vector3{a.x, 0, a.z}, Vector3{b.x, 0, b.z}); }

/// A level of episode 1 in the shipped house, played past the teacher's intro cutaway (which
/// holds the pupil still). She is then staged in the hall, which runs from x -4 to 4 and z -10
/// to 0, with the bedroom behind its shut door west of x -4.
class Chase : public LevelScene {
public:
    Chase() { shippedHouse = true; }

    void BuildPastIntro(int number) {
        Build(1, number);
        ASSERT_NE(level(), nullptr);
        PastLevelStart();
        for (int i = 0; i < 400 && navigator().isCameraEnlarged; ++i) world().Step(0.1);
        ASSERT_FALSE(navigator().isCameraEnlarged) << "the intro cutaway ended";
        ASSERT_FALSE(LineOfSight::deactive) << "her task leaves sight on as she sets off";
    }
    NeighbourController& teacher() { return *hub->neighbourController; }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    LineOfSight& sight() { return *teacher().alert->lineOfSight; }
    PlayerController& pupil() { return *hub->playerController; }
    platform::NavMeshAgent& agent() { return *teacher().NavAgent; }

    /// Her feet at `at` facing east, her walk dropped: she stands until something sets her off.
    void StandHerFacingEast(Vector3 at) {
        agent().Warp(at);
        teacher().transform().SetRotation(Quat::Euler(0, 90, 0));
        world().Step(1.1);  // her body's turn back from her last set-off ends
    }
    void PlacePupil(Vector3 at) {
        pupil().transform().SetPosition(at);
        Frames(1);
    }
    float DistanceToPupil() { return ChaseFlatDistance(teacher().transform().position(), pupil().transform().position()); }
    int Pose() { return teacher().EnemyAnimator->GetInteger("State"); }
    bool Caught() {
        for (const auto& e : events())
            if (e.eventId == "Gameplay:PlayerCaught") return true;
        return false;
    }

    /// Six units ahead of her in the open hall.
    static constexpr Vector3 kHer{-3, 0, -5};
    static constexpr Vector3 kPupilAhead{3, 0, -5};
};

TEST_F(Chase, SeenInTheOpenSheRunsAtFourCatchesWithinTheStoppingDistanceAndTheReviveOpensFourSecondsLater) {
    BuildPastIntro(2);
    StandHerFacingEast(kHer);
    ASSERT_FALSE(teacher().isAlert);
    PlacePupil(kPupilAhead);
    world().Step(0.2);
    ASSERT_TRUE(teacher().isAlert) << "alerted within one sight interval";
    EXPECT_TRUE(pupil().controller3DExample->isSprinting);

    // Run until the catch, frame by frame, at most 5 s.
    float fastest = 0;
    Vector3 last = teacher().transform().position();
    for (int i = 0; i < 300 && teacher().isAlert; ++i) {
        Frames(1);
        const Vector3 now = teacher().transform().position();
        fastest = std::max(fastest, ChaseFlatDistance(now, last) / (1.0f / 60.0f));
        last = now;
    }
    ASSERT_FALSE(teacher().isAlert) << "she caught him";
    EXPECT_FLOAT_EQ(agent().speed, NeighbourController::kChaseSpeed);
    EXPECT_NEAR(fastest, 4.0f, 0.1f) << "she runs at 4 and no faster";
    EXPECT_LE(DistanceToPupil(), teacher().StoppingDistance);

    // The catch scene.
    EXPECT_FALSE(agent().enabled());
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Attack));
    EXPECT_FALSE(pupil().playerModelController->gameObject().activeSelf()) << "his body model is hidden";
    EXPECT_FALSE(pupil().controller3DExample->isActive) << "he is frozen";
    ASSERT_NE(pupil().joyStick.get(), nullptr);
    EXPECT_FALSE(pupil().joyStick->activeSelf());
    EXPECT_FALSE(hub->stockInventory->gameObject().activeSelf());
    EXPECT_FALSE(Shown("HUD/HUDItems"));
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, 5000) << "no walk to him before the revive";
    EXPECT_TRUE(Caught());

    world().Step(3.9);
    EXPECT_EQ(hud->revivePopupCopy.get(), nullptr);
    world().Step(0.2);
    ASSERT_NE(hud->revivePopupCopy.get(), nullptr) << "the revive screen opened";
    EXPECT_EQ(hud->revivePopupCopy->transform().parent(), &Object("HUD/LevelFailedParentCanvas")->transform());
}

TEST_F(Chase, OutOfViewSheRunsToWhereSheLastSawHimLooksAroundAndWalksHerRoutineAgainFiveSecondsLater) {
    BuildPastIntro(2);
    Task* task = navigator().nextTask.get();
    ASSERT_NE(task, nullptr);
    StandHerFacingEast(kHer);
    PlacePupil(kPupilAhead);
    world().Step(0.2);
    ASSERT_TRUE(teacher().isAlert);
    // Gone behind the bedroom's shut door: out of reach and out of view.
    PlacePupil({-7, 0, -8});
    for (int i = 0; i < 300 && teacher().isAlert; ++i) Frames(1);
    ASSERT_FALSE(teacher().isAlert) << "he escaped";
    EXPECT_LT(ChaseFlatDistance(teacher().transform().position(), kPupilAhead), 1.5f) << "at the last place she saw him";
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::LookAround));
    EXPECT_FALSE(Caught());
    EXPECT_FALSE(pupil().controller3DExample->isSprinting);
    EXPECT_FALSE(sight().foundPlayer) << "she looks again";

    world().Step(4.8);
    EXPECT_FLOAT_EQ(agent().speed, 0) << "she stands for 5 s";
    world().Step(0.4);
    EXPECT_TRUE(navigator().enabled());
    EXPECT_FLOAT_EQ(agent().speed, task->navAgentSpeedToStartNavigation);
    EXPECT_LT(ChaseFlatDistance(agent().destination(), task->transform().position()), 0.5f) << "back to her task";
    const float before = ChaseFlatDistance(teacher().transform().position(), task->transform().position());
    world().Step(2.0);
    EXPECT_LT(ChaseFlatDistance(teacher().transform().position(), task->transform().position()), before - 1.0f);
    EXPECT_FALSE(teacher().isAlert);
}

// He was last seen through the open kitchen door, then shut it and got away out of her view: she
// runs on through the door, which opens as she comes, and only at the place she saw him does he
// count as escaped.
TEST_F(Chase, SeenBeyondADoorHeShutsSheRunsThroughItToWhereSheSawHimBeforeHeEscapes) {
    BuildPastIntro(2);
    GameObject* kitchenDoor = Object("House/Doors/KitchenDoor");
    ASSERT_NE(kitchenDoor, nullptr);
    DoorManual& door = *kitchenDoor->GetComponent<DoorManual>();
    if (!door.isOpen) door.OpenDoor(false, false);
    world().Step(1.2);
    const Vector3 seenAt{2, 0, 2.5f};
    agent().Warp({2, 0, -4});
    teacher().transform().SetRotation(Quat::Euler(0, 0, 0));
    world().Step(1.1);
    ASSERT_FALSE(teacher().isAlert);
    PlacePupil(seenAt);
    world().Step(0.2);
    ASSERT_TRUE(teacher().isAlert) << "she sees him through the doorway";
    PlacePupil({-25, 0, -25});  // far off in the garden, out of her view wherever she goes
    door.CloseDoor(false);
    for (int i = 0; i < 300 && teacher().isAlert; ++i) Frames(1);
    ASSERT_FALSE(teacher().isAlert) << "he escaped";
    EXPECT_FALSE(Caught());
    EXPECT_GT(teacher().transform().position().z, 0.5f) << "she went through the door";
    EXPECT_LT(ChaseFlatDistance(teacher().transform().position(), seenAt), 1.5f) << "at the last place she saw him";
}

TEST_F(Chase, AnItemHitBreaksTheChaseOffSheStandsBlindForItsPauseAndThenWalksHerRoutine) {
    BuildPastIntro(2);
    Task* task = navigator().nextTask.get();
    ASSERT_NE(task, nullptr);
    StandHerFacingEast(kHer);
    PlacePupil(kPupilAhead);
    world().Step(0.3);
    ASSERT_TRUE(teacher().isAlert);
    teacher().EnemyActionsOnItemHitting(3);
    EXPECT_FALSE(teacher().isAlert);
    EXPECT_FALSE(pupil().controller3DExample->isSprinting);
    // He stays in the open before her: her sight is re-armed only after the pause.
    world().Step(2.9);
    EXPECT_FALSE(teacher().isAlert) << "blind during the pause";
    EXPECT_FLOAT_EQ(agent().speed, 0);
    world().Step(0.2);
    EXPECT_FLOAT_EQ(agent().speed, task->navAgentSpeedToStartNavigation);
    EXPECT_LT(ChaseFlatDistance(agent().destination(), task->transform().position()), 0.5f) << "back to her task";
}

// A thrown item that stops her on her walk to the pupil, before she has seen him, holds her its
// whole pause: the walk's end near where he stood neither stands her idle nor sets her off sooner.
TEST_F(Chase, AnItemHitOnHerWalkToThePupilHoldsHerItsWholePause) {
    BuildPastIntro(2);
    StandHerFacingEast({2, 0, -5});
    PlacePupil({-1, 0, -5});  // 3 m behind her back
    navigator().isMovingToPlayer = true;  // as her countdown does when it sends her
    navigator().StartMovementToPlayer();
    Frames(1);
    const int walking = Pose();
    teacher().EnemyActionsOnItemHitting(8);
    world().Step(7.5);
    EXPECT_FALSE(teacher().isAlert) << "she never saw him";
    EXPECT_EQ(Pose(), walking) << "her walk's end turned her idle under the hit";
    EXPECT_FLOAT_EQ(agent().speed, 0) << "set off before the pause was over";
    EXPECT_TRUE(navigator().IsInvoking("StartMovementAfterChaseEnd"));
    EXPECT_FALSE(navigator().isMovingToPlayer);
    // The walk counts as over: her countdown starts afresh rather than send her again at once.
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, navigator().remainingTimeValue);
}

TEST_F(Chase, SheGivesTheChaseUpWhenAskedOnlyWhileThePupilIsOutOfHerView) {
    BuildPastIntro(2);
    StandHerFacingEast(kHer);
    PlacePupil(kPupilAhead);
    world().Step(0.2);
    ASSERT_TRUE(teacher().isAlert);
    EXPECT_TRUE(teacher().isPlayerVisible());
    EXPECT_FALSE(teacher().CheckIfPlayerEscapeTheRange());
    EXPECT_TRUE(teacher().isAlert);
    PlacePupil({-7, 0, -8});
    EXPECT_FALSE(teacher().isPlayerVisible()) << "behind the bedroom wall";
    EXPECT_TRUE(teacher().CheckIfPlayerEscapeTheRange());
    EXPECT_FALSE(teacher().isAlert);
    EXPECT_FLOAT_EQ(agent().speed, 1.5f);
    EXPECT_LT(ChaseFlatDistance(agent().destination(), teacher().transform().position()), 0.5f) << "she stops";
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Idle));
}

TEST_F(Chase, ACatchAfterTheLevelIsWonOnlyEndsTheChase) {
    BuildPastIntro(2);
    StandHerFacingEast(kHer);
    PlacePupil(kPupilAhead);
    world().Step(0.2);
    ASSERT_TRUE(teacher().isAlert);
    hud->isLevelCompleted = true;
    for (int i = 0; i < 300 && teacher().isAlert; ++i) Frames(1);
    ASSERT_FALSE(teacher().isAlert);
    EXPECT_LE(DistanceToPupil(), teacher().StoppingDistance);
    EXPECT_TRUE(agent().enabled());
    EXPECT_TRUE(pupil().playerModelController->gameObject().activeSelf());
    EXPECT_FALSE(Caught());
    world().Step(4.2);
    EXPECT_EQ(hud->revivePopupCopy.get(), nullptr);
}

TEST_F(Chase, OnTheFirstLevelsTutorialSheNeverSeesThePupil) {
    BuildPastIntro(1);
    ASSERT_TRUE(level()->IsTutorialLevel);
    StandHerFacingEast(kHer);
    PlacePupil(kPupilAhead);
    world().Step(1.0);
    EXPECT_FALSE(sight().isPlayerInLineOfSight);
    EXPECT_FALSE(teacher().isAlert);
}

TEST_F(Chase, ARespawnPutsHerOnAnyAuthoredPointButTheLastAndResumesHerRoutine) {
    BuildPastIntro(2);
    const auto& points = teacher().RespawnPosition;
    ASSERT_EQ(points.size(), 3u);
    bool landed[3] = {false, false, false};
    for (int draw = 0; draw < 24; ++draw) {
        StandHerFacingEast(kHer);
        teacher().RespawnNeighbour();
        Frames(1);
        for (std::size_t i = 0; i < points.size(); ++i)
            if (ChaseFlatDistance(teacher().transform().position(), points[i]->transform().position()) < 0.3f) landed[i] = true;
    }
    EXPECT_TRUE(landed[0]);
    EXPECT_TRUE(landed[1]);
    EXPECT_FALSE(landed[2]) << "the last point is never drawn";
    EXPECT_TRUE(navigator().enabled());
    EXPECT_FLOAT_EQ(agent().stoppingDistance, 0.5f);
}

TEST_F(Chase, ShortAuthoredListsAreSkippedWithAWarning) {
    BuildPastIntro(2);
    teacher().RespawnPosition.resize(1);
    const Vector3 only = teacher().RespawnPosition[0]->transform().position();
    teacher().RespawnNeighbour();
    Frames(1);
    EXPECT_LT(ChaseFlatDistance(teacher().transform().position(), only), 0.3f) << "a single point is drawn";

    platform::Log::Clear();
    teacher().RespawnPosition.clear();
    teacher().dialogueOnCatchPlayer.clear();
    teacher().dialoguesOnPlayerEscape.resize(1);
    teacher().RespawnNeighbour();
    teacher().Alert(&pupil().gameObject(), false);
    teacher().OnPlayerEscapeTheRange();
    teacher().onLevelFailed();
    int warnings = 0;
    for (const platform::LogLine& line : platform::Log::Lines())
        if (line.level == platform::LogLevel::Warning && line.text.find("too few") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 3) << "respawn points, escape lines and catch lines";
    EXPECT_TRUE(Caught()) << "the catch goes on without a line";
}

}  // namespace
