#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/navigation/NavMeshAgent.h"
#include "player/doors/DoorManual.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

namespace {

/// The shipped gameplay scene and house with no level built: the teacher is staged by hand and
/// held where she stands (her agent off), so only her sight trigger and its ray are at work.
/// The hall runs from z -10 to 0 between x -4 and 4; the wall north of it stands at z 0 with
/// the kitchen door's leaf in its doorway at x 1.3 to 2.7, shut unless opened.
class Sight : public GamePlayScene {
public:
    Sight() { shippedHouse = true; }
    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(hub->neighbourController.get(), nullptr);
        ASSERT_NE(teacher().alert.get(), nullptr);
        ASSERT_NE(teacher().alert->lineOfSight.get(), nullptr);
        ASSERT_NE(hub->player.get(), nullptr);
    }
    NeighbourController& teacher() { return *hub->neighbourController; }
    LineOfSight& sight() { return *teacher().alert->lineOfSight; }
    GameObject& pupil() { return *hub->player; }

    /// Her feet at `at`, facing north (+z): her sight volume reaches 11 units ahead of her.
    void StandHer(Vector3 at) {
        teacher().NavAgent->SetEnabled(false);
        teacher().transform().SetPosition(at);
        teacher().transform().SetRotation(Quat::identity);
        Frames(2);
    }
    void PlacePupil(Vector3 at) {
        pupil().transform().SetPosition(at);
        Frames(1);
    }
    DoorManual& KitchenDoor() { return *Object("House/Doors/KitchenDoor")->GetComponent<DoorManual>(); }
};

struct SightCase {
    const char* name;
    Vector3 her;
    Vector3 pupil;
    bool openKitchenDoor;
    bool seen;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class SightRay : public Sight, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightRay, ThePupilInsideHerVolumeIsSeenUnlessAWallOrAShutDoorStandsBetween) {
    const SightCase& c = GetParam();
    if (c.openKitchenDoor) {
        KitchenDoor().OpenDoor(false, false);
        world().Step(2.2);  // the leaf swings open over 2 s
    }
    StandHer(c.her);
    PlacePupil(c.pupil);
    world().Step(1.0);
    EXPECT_TRUE(sight().isPlayerInLineOfSight) << "inside her volume either way";
    EXPECT_EQ(sight().canSeePlayer(&pupil()), c.seen);
    EXPECT_EQ(sight().foundPlayer, c.seen);
    EXPECT_EQ(teacher().isAlert, c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    House, SightRay,
    ::testing::Values(SightCase{"OpenHall", {0, 0, -8}, {0, 0, -3}, false, true},
                      SightCase{"WallNorthOfTheHall", {0, 0, -3}, {0, 0, 2.5f}, false, false},
                      SightCase{"ShutKitchenDoor", {2, 0, -3}, {2, 0, 2.5f}, false, false},
                      SightCase{"OpenKitchenDoor", {2, 0, -3}, {2, 0, 2.5f}, true, true}),
    [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

TEST_F(Sight, ThePupilSteppingOutFromBehindTheWallIsSeenWithinOneInterval) {
    KitchenDoor().OpenDoor(false, false);
    world().Step(2.2);
    StandHer({2, 0, -3});
    PlacePupil({-0.5f, 0, 2.5f});
    world().Step(1.0);
    ASSERT_TRUE(sight().isPlayerInLineOfSight);
    ASSERT_FALSE(sight().foundPlayer) << "the wall beside the doorway is in the way";
    // Still inside her volume, so no new entry: the repeating test sees him in the doorway's line.
    PlacePupil({2, 0, 2.5f});
    world().Step(sight().interval + 0.02);
    EXPECT_TRUE(sight().foundPlayer);
    EXPECT_TRUE(teacher().isAlert);
}

TEST_F(Sight, SightSwitchedOffStaysBlindUntilTheVolumeIsEnteredAgain) {
    StandHer({0, 0, -8});
    LineOfSight::deactive = true;
    PlacePupil({0, 0, -3});
    world().Step(1.0);
    EXPECT_FALSE(sight().foundPlayer);
    LineOfSight::deactive = false;
    world().Step(1.0);
    EXPECT_FALSE(sight().foundPlayer) << "the loop ended while sight was off";
    // A re-arm cycles the volume's colliders: 1 s off, then he enters anew.
    sight().ResetMeMethod(0);
    world().Step(0.9);
    EXPECT_FALSE(sight().foundPlayer);
    world().Step(0.3);
    EXPECT_TRUE(sight().foundPlayer);
    EXPECT_TRUE(teacher().isAlert);
}

TEST_F(Sight, AReArmWithTwoSecondsLeavesHerBlindForThreeTowardAPupilWhoStaysInside) {
    StandHer({0, 0, -8});
    PlacePupil({0, 0, -3});
    world().Step(0.2);
    ASSERT_TRUE(sight().foundPlayer);
    teacher().StartCoroutine(sight().ResetMe(2));
    EXPECT_FALSE(sight().foundPlayer);
    world().Step(2.9);
    EXPECT_FALSE(sight().foundPlayer);
    world().Step(0.3);
    EXPECT_TRUE(sight().foundPlayer);
}

TEST_F(Sight, DuringAChaseTheSeenPupilRaisesNoSecondAlertUntilSheLooksAgain) {
    StandHer({0, 0, -8});
    PlacePupil({0, 0, -3});
    world().Step(0.2);
    ASSERT_TRUE(teacher().isAlert);
    Controller3DExample& movement = *hub->playerController->controller3DExample;
    // Every alert switches the pupil's chase sprint on, even during a chase.
    ASSERT_TRUE(movement.isSprinting);
    movement.Toggle_Player_Sprint(false);
    PlacePupil({0, 0, -20});
    world().Step(0.3);
    PlacePupil({0, 0, -3});
    world().Step(0.5);
    EXPECT_FALSE(movement.isSprinting) << "out of her volume and back in: seen and ignored";
    teacher().alert->StartLookingForTarget();
    world().Step(sight().interval + 0.02);
    EXPECT_TRUE(movement.isSprinting) << "looking again, she sees him again";
}

}  // namespace
