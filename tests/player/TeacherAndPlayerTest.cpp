/*
 * Takes the teacher's components from the scene's hub, drives them directly, and reads the flags
 * they leave on the player's movement and look components, so it is the wiring between the two
 * sides that is tested.
 */
#include <gtest/gtest.h>

#include "PlayerScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

class TeacherAndPlayer : public PlayerScene {};

TEST_F(TeacherAndPlayer, HerFullScreenCutawayStopsThePlayerAndItsEndLetsThePlayerGo) {
    WayPointMovement* navigator = hub->wayPointMovement.get();
    ASSERT_NE(navigator, nullptr);
    navigator->EnlargeCamera();
    EXPECT_FALSE(movement->isActive);
    EXPECT_FALSE(look->isActive);
    navigator->ReduceCamera();
    EXPECT_TRUE(movement->isActive);
    EXPECT_TRUE(look->isActive);
}

TEST_F(TeacherAndPlayer, HerAlertSetsThePlayersChaseSprintAndTheEscapeOrAHitClearsIt) {
    NeighbourController* teacher = hub->neighbourController.get();
    ASSERT_NE(teacher, nullptr);
    teacher->Alert(&player->gameObject(), false);
    EXPECT_TRUE(movement->isSprinting);
    // Clears the flag by hand, so the next expectation can pass only if a second Alert sets it
    // again.
    movement->Toggle_Player_Sprint(false);
    teacher->Alert(&player->gameObject(), false);
    EXPECT_TRUE(movement->isSprinting) << "set again while she already chases";
    teacher->OnPlayerEscapeTheRange();
    EXPECT_FALSE(movement->isSprinting);
    // Starts a new chase, since the escape above has already cleared the flag.
    teacher->Alert(&player->gameObject(), false);
    teacher->EnemyActionsOnItemHitting(1);
    EXPECT_FALSE(movement->isSprinting);
}

}  // namespace
