/*
 * Plays the mouse-trap prank of level 1 twice over: in-process, by applying the trap to the table
 * and stepping the world, and in a separate runner process driven by a script. The in-process test
 * runs once per `PrankPlay` and follows one timeline: build, place the trap, distraction, walk,
 * reaction, win. Times measured on the way (arrival, snap) set when the win is expected, so the
 * steps can't be reordered. The runner test reads the same chain from the order of the log lines,
 * then checks what was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/items/ItemCollection.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/WayPointMovement.h"

using Pranklore_5::ItemCollection;
using Pranklore_5::LevelBasedItemPlacer;
using platform::sdk::ProgressionStatus;

namespace {

/// Level 1 of episode 1 over the shipped house, as first played and as replayed (its variant
/// Ep1Level1B): the mouse trap on the living-room table switches on the table's success point. The pupil stays at the level's start, outside the
/// house, so nothing but the prank draws the teacher.
struct PrankPlay {
    const char* name;
    bool replay;
    // The built level's object name, "(Clone)" included; it proves which variant the replay really
    // picked.
    const char* built;
    int countdown;
    /// The win comes 3 s after her arrival (the point's own), or 5 s after the set trap catches
    /// her right hand ("RightHand") as she reaches for the table: the replay's table copy hands
    /// the house table its placement list (`CopyUtility`), which arms the trap's snap.
    bool snaps;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of `PrankPlay`.
void PrintTo(const PrankPlay& p, std::ostream* os) { *os << p.name; }

class ShippedMouseTrapPrank : public LevelScene, public ::testing::WithParamInterface<PrankPlay> {
public:
    ShippedMouseTrapPrank() { shippedHouse = true; }

    // Asks the current `level()` on each call, so the test calls it only after any replay has been
    // built. Null entries are skipped and the first match wins.
    ItemCollection* Trap() {
        for (const Ref<ItemCollection>& item : level()->levelItems)
            if (item && item->itemName == ItemName::MOUSETRAP) return item.get();
        return nullptr;
    }
    LevelBasedItemPlacer* Table() {
        GameObject* table = world().Find("House/LivingRoomTable");
        return table ? table->GetComponent<LevelBasedItemPlacer>() : nullptr;
    }
    NeighbourController& teacher() { return *hub->neighbourController; }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    // The enum's value is the index into `holdingItemsList`, so the two must keep the same order.
    bool Held(EnemyHoldingItems prop) {
        return teacher().enemyAnimationEvents->holdingItemsList[static_cast<std::size_t>(prop)]->activeSelf();
    }
    // Counts the events rather than reading a flag, so a second win shows up as 2.
    int Wins() {
        return static_cast<int>(std::count_if(events().begin(), events().end(), [](const auto& e) {
            return e.kind == platform::sdk::AnalyticsEventKind::Progression && e.status == ProgressionStatus::Complete;
        }));
    }
};

TEST_P(ShippedMouseTrapPrank, TheTrapOnTheTableDrawsHerThereCatchesHerHandAndWinsTheLevelOnce) {
    const PrankPlay& play = GetParam();
    Build(1, 1);
    if (play.replay) {
        // The tutorial's replays are its variant once the tutorial is marked as played.
        spawner->CheckForTutorialLevel();
        Replay();
    }
    ASSERT_EQ(BuiltName(), play.built);
    ItemCollection* trap = Trap();
    LevelBasedItemPlacer* table = Table();
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(table, nullptr);
    world().Step(10);  // past the intro, while she goes about her routine
    // Fatal on failure, because the address of element 0 is passed to `ApplyItem` below.
    ASSERT_EQ(table->placementPoints.size(), 1u) << "the level's copy of the table handed its prank over";
    EXPECT_EQ(table->enable_itemBasedObjectsHandling_OnPlacement.size(), play.snaps ? 1u : 0u)
        << "the replay's copy hands over its placement list too";
    RedirectToMe* point = table->levelSucessPoint.get();
    ASSERT_NE(point, nullptr);
    EXPECT_FALSE(point->gameObject().activeSelf());
    EXPECT_FALSE(navigator().isDistracted);

    table->ApplyItem(trap, &table->placementPoints[0], true);
    EXPECT_TRUE(point->gameObject().activeSelf());
    // The two steps bracket a delay of about 1 s: at 0.9 s she is still undistracted, by 1.1 s she
    // is on her way.
    world().Step(0.9);
    EXPECT_FALSE(navigator().isDistracted);
    world().Step(0.2);
    EXPECT_TRUE(navigator().isDistracted);
    EXPECT_EQ(navigator().distractPoint.get(), point);
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, play.countdown) << "the level's countdown starts over";

    Transform* hand = hub->neighbor->transform().Find("Body/RightHand/TrapOnHand");
    ASSERT_NE(hand, nullptr);
    // The point's trigger going off is what marks her arrival; the loop below watches for it.
    const auto* trigger = point->GetComponent<platform::BoxCollider>();
    double snapAt = -1;
    // One frame at a time, so both times are exact to a frame; 3600 frames is a minute at 60 per
    // second. A snap in the arrival frame still counts, but a later one leaves `snapAt` at -1,
    // which fails the replay's check further down.
    for (int frame = 0; frame < 60 * 60 && trigger->enabled(); ++frame) {
        Frames(1);
        if (snapAt < 0 && hand->gameObject().activeSelf()) snapAt = world().time();
    }
    const double arrivedAt = world().time();
    ASSERT_FALSE(trigger->enabled()) << "she never reached the point";
    const Vector3 at = hub->neighbor->transform().position();
    const Vector3 target = point->transform().position();
    // Height is left out: only the distance over the floor counts.
    EXPECT_LT(std::hypot(at.x - target.x, at.z - target.z), 1.2f) << "she walked to the point";
    EXPECT_EQ(teacher().EnemyAnimator->GetInteger("State"), static_cast<int>(Enemy_States::HandStuckInMouseTrap));
    EXPECT_TRUE(teacher().cameraForFullScreenReaction->activeSelf());
    auto* view = hub->playerController->controller3DExample->mainCamera->GetComponent<platform::Camera>();
    EXPECT_EQ(view->fieldOfView, 1);
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_FALSE(Shown("HUD/HUDItems"));

    // Her hand changes in two stages: the trap alone at 0.4 s after arrival, the swollen fingers
    // too by 1.2 s.
    world().Step(0.4);
    EXPECT_EQ(hub->neighbor->GetComponent<platform::LipSync>()->currentClip().name, "TeacherOuch");
    EXPECT_TRUE(Held(EnemyHoldingItems::mouseTrap));
    EXPECT_FALSE(trap->gameObject().activeSelf()) << "the trap left the table for her hand";
    EXPECT_FALSE(Held(EnemyHoldingItems::swellFingers));
    world().Step(0.8);
    EXPECT_TRUE(Held(EnemyHoldingItems::swellFingers));

    EXPECT_EQ(hand->gameObject().activeSelf(), play.snaps) << "the replay's trap snaps onto her right hand";
    const double winAt = play.snaps ? snapAt + 5 : arrivedAt + 3;
    if (play.snaps) {
        EXPECT_GT(snapAt, arrivedAt - 1.5) << "caught as she reached the table";
    }
    // `Step` takes a duration, so the time already gone is subtracted. Arriving at 20 s on a first
    // play, it is now 21.2 and the win is due at 23: this steps 1.65 s to 22.85, and the next 0.3
    // s ends at 23.15.
    world().Step(winAt - world().time() - 0.15);
    EXPECT_FALSE(hud->isLevelCompleted);
    // On the replay this also shows that the 3 s win did not come: a snap at most 1.5 s before
    // arrival puts this moment at least 3.35 s after it.
    EXPECT_EQ(Wins(), 0);
    world().Step(0.3);
    EXPECT_TRUE(hud->isLevelCompleted);
    EXPECT_EQ(Wins(), 1);
    world().Step(10);
    EXPECT_EQ(Wins(), 1) << "won exactly once";
}

INSTANTIATE_TEST_SUITE_P(Plays, ShippedMouseTrapPrank,
                         ::testing::Values(PrankPlay{"FirstPlay", false, "Ep1Level1(Clone)", 90, false},
                                           PrankPlay{"Replay", true, "Ep1Level1B(Clone)", 80, true}),
                         [](const ::testing::TestParamInfo<PrankPlay>& info) { return std::string(info.param.name); });

TEST(MouseTrapPrankRunner, ThePupilsScriptedPrankEndsInHerReactionAndOneWin) {
    // A store of its own, so the balance read at the end holds this run's coins alone. It must
    // outlive the `prefs` calls below, which open the same file.
    testsupport::TempDir temp;
    const std::string script = std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level1_mouse_trap.json";
    const testsupport::RunResult run = testsupport::Runner("play --scene GamePlay --episode 1 --level 1 --seconds 45 --script " +
                                                           script + " --save " + (temp.path() / "prefs.db").string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    const std::size_t apply = out.find("Applied On: LivingRoomTable");
    const std::size_t pose = out.find("teacher   pose HandStuckInMouseTrap");
    const std::size_t line = out.find("audio     Play Neighbour TeacherOuch");
    const std::string win = "progress  Complete Neighbour Episode1 Mission1";
    const std::size_t won = out.find(win);
    // Presence is asserted before order: `npos` is the largest `size_t`, so a missing later line
    // would otherwise pass `EXPECT_LT`.
    ASSERT_NE(apply, std::string::npos) << out;
    ASSERT_NE(pose, std::string::npos) << out;
    ASSERT_NE(line, std::string::npos) << out;
    ASSERT_NE(won, std::string::npos) << out;
    EXPECT_LT(apply, pose);
    EXPECT_LT(pose, line);
    EXPECT_LT(line, won);
    // Searching from `won + 1` steps past the first match, so any hit is a second win.
    EXPECT_EQ(out.find(win, won + 1), std::string::npos) << "won exactly once\n" << out;
    EXPECT_NE(out.find("resource  Source 金币 50 LevelComplete LevelComplete", won), std::string::npos) << out;
    // The win as the store keeps it once the run ended: the next level unlocked, the coins paid.
    const std::string store = " --save " + (temp.path() / "prefs.db").string();
    // Read back by new processes, so the values must have reached the file.
    EXPECT_EQ(testsupport::Runner("prefs" + store + " get LevelLockedEP1").out, "2\tInt\n");
    EXPECT_EQ(testsupport::Runner("prefs" + store + " get CURRENTBALANCE").out, "50\tInt\n");
}

}  // namespace
