// The teacher's own waypoints in single play, as the prank props of the shipped levels arm them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "level_content/pranks/ChairWithPin.h"
#include "level_content/pranks/GhostPaperPlacement.h"
#include "level_content/pranks/VandalizeFloor.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "support/LevelScene.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

// Plays levels of episode 1 frame by frame and checks that a prank switches on the box colliders
// of the teacher's waypoints, and what she does then. Each test builds its level first, takes the
// waypoints from `hub->wayPointMovement`, and alternates `ApplyDue` with `RunFrame` until the
// prank shows as done. Those loops also stop at a limit in world time, so a script that never gets
// there ends in a failed assertion instead of running on. The helpers here read running totals
// from the recorded events and from her list of finished tasks.
class TeacherWaypointsInLevels : public LevelScene {
public:
    // Set in the constructor so that it already holds when a test body calls `Build`.
    TeacherWaypointsInLevels() { shippedHouse = true; }

    // Scans the whole event list on each call, so the result is a total so far; progression events
    // with another status are not counted.
    int Wins() {
        int n = 0;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Progression &&
                e.status == platform::sdk::ProgressionStatus::Complete)
                ++n;
        return n;
    }
    // Needs an exact id, and stays true once the event is in the list, whenever it was sent.
    bool DesignEventSent(const std::string& id) {
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == id) return true;
        return false;
    }
    /// How many of her routine tasks so far were `name`.
    int TasksDone(TaskName name) {
        // A task finished twice is in the list twice and counts as 2, which the pin test uses to
        // tell her second visit from her first. Callers check that `wayPointMovement` is set
        // before calling.
        int n = 0;
        for (const Ref<Task>& task : hub->wayPointMovement->taskManager->trackOfDoneTasks)
            if (task && task->taskName == name) ++n;
        return n;
    }
};

// Episode 1 level 3, played by its script: the wire cutter opens the television's cable, and
// cutting it arms her waypoints (the key id 41 of the paper placement).
TEST_F(TeacherWaypointsInLevels, CuttingTheTelevisionCableArmsHerWaypoints) {
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Load(
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level3_mess_up_television.json", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    Build(1, 3);
    // A fatal assertion inside a helper only returns from that helper, so the test has to stop
    // itself here before it uses a level that was not built.
    ASSERT_FALSE(HasFatalFailure());
    const std::string level = BuiltName();
    GameObject* television = Object(level + "/Television");
    ASSERT_NE(television, nullptr) << level;
    auto* placement = television->GetComponent<GhostPaperPlacement>();
    ASSERT_NE(placement, nullptr);
    ASSERT_EQ(placement->DependencyObjectId, 41);

    ASSERT_NE(hub->wayPointMovement.get(), nullptr);
    const std::vector<Ref<WayPoint>>& points = hub->wayPointMovement->wayPointsData;
    ASSERT_FALSE(points.empty()) << "the shipped teacher has her authored waypoints in single play";
    std::vector<platform::BoxCollider*> boxes;
    // The colliders are gathered before the script runs, so the check after the cut looks at these
    // same boxes.
    for (const Ref<WayPoint>& point : points) {
        ASSERT_TRUE(point);
        EXPECT_TRUE(point->CompareTag("WayPoint"));
        // A waypoint without a parent gives null here, which fails the comparison instead of
        // dereferencing nothing.
        EXPECT_EQ(point->transform().parent() ? &point->transform().parent()->gameObject() : nullptr,
                  Object("TeacherWayPoints"))
            << "her first waypoint is a target of the scene, not a part of her that walks with her";
        auto* box = point->GetComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // Without this the last check would pass for boxes that were on from the start.
        EXPECT_FALSE(box->enabled()) << "unarmed until a prank arms it";
        boxes.push_back(box);
    }

    // Due script steps go in before the frame runs, so that frame already acts on them.
    while (!placement->paperPlaced && world().unscaledTime() < 120) {
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_TRUE(placement->paperPlaced) << "the script cuts the cable";
    // No frame runs between the end of the loop and this check, so the boxes must be on by the end
    // of the very frame that sets `paperPlaced`.
    for (platform::BoxCollider* box : boxes) EXPECT_TRUE(box->enabled()) << "the cut arms her waypoints";
}

// Episode 1 level 7: spraying paint on the hall floor by the front door arms her waypoints, played
// from the level's start as a player walks there.
TEST_F(TeacherWaypointsInLevels, SprayingTheFloorArmsHerWaypoints) {
    Build(1, 7, 7);
    ASSERT_FALSE(HasFatalFailure());
    const std::string level = BuiltName();
    // `rfind` with position 0 can match only at the start, so this is a prefix test: "Ep1Level7B"
    // gives 0, "MyEp1Level7" gives npos.
    ASSERT_EQ(level.rfind("Ep1Level7", 0), 0u) << level;
    GameObject* spray = Object(level + "/SprayFloor");
    ASSERT_NE(spray, nullptr) << level;
    ASSERT_NE(spray->GetComponent<VandalizeFloor>(), nullptr);
    ASSERT_NE(hub->wayPointMovement.get(), nullptr);
    std::vector<platform::BoxCollider*> boxes;
    for (const Ref<WayPoint>& point : hub->wayPointMovement->wayPointsData)
        if (auto* box = point ? point->GetComponent<platform::BoxCollider>() : nullptr) boxes.push_back(box);
    // Waypoints without a box were skipped above; an empty list would let both loops over the
    // boxes pass without checking anything.
    ASSERT_FALSE(boxes.empty());
    for (platform::BoxCollider* box : boxes) ASSERT_FALSE(box->enabled()) << "unarmed until a prank arms it";

    std::vector<platform::LoadError> errors;
    // The raw string is closed and reopened around `level`, because the click path must hold the
    // name the level was actually built under.
    auto script = platform::InputScript::Parse(
        nlohmann::json::parse(R"([{"wait": 7.5}, {"walkTo": [-3, -12.5], "within": 0.5},
            {"click": ")" + level + R"(/Buttons/Spray"}, {"wait": 1}])"),
        "spray", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    GameObject* paint = Object(level + "/SprayFloor/Paint");
    ASSERT_NE(paint, nullptr);
    while (!paint->activeSelf() && world().unscaledTime() < 60) {
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_TRUE(paint->activeSelf()) << "the pupil sprays the floor";
    for (platform::BoxCollider* box : boxes) EXPECT_TRUE(box->enabled()) << "the spray arms her waypoints";
}

// Episode 1 level 7: the old papers picked up in the hall and burnt by its west wall bring her to
// her first waypoint with her waypoints armed.
TEST_F(TeacherWaypointsInLevels, BurningTheOldPapersSendsHerToHerFirstWaypoint) {
    Build(1, 7, 7);
    ASSERT_FALSE(HasFatalFailure());
    const std::string level = BuiltName();
    GameObject* burn = Object(level + "/PaperBurn");
    ASSERT_NE(burn, nullptr) << level;
    auto* placement = burn->GetComponent<GhostPaperPlacement>();
    ASSERT_NE(placement, nullptr);
    ASSERT_NE(hub->wayPointMovement.get(), nullptr);
    const std::vector<Ref<WayPoint>>& points = hub->wayPointMovement->wayPointsData;
    ASSERT_FALSE(points.empty());
    ASSERT_TRUE(points[0]);
    auto* first = points[0]->GetComponent<platform::BoxCollider>();
    ASSERT_NE(first, nullptr);
    GameObject* her = world().FindWithTag(Constant::TAG::ENEMY);
    ASSERT_NE(her, nullptr);
    auto* agent = her->GetComponent<platform::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);

    std::vector<platform::LoadError> errors;
    // The order matters: the papers are picked up near x = 3 before the walk to x = -3, where they
    // are burnt.
    auto script = platform::InputScript::Parse(
        nlohmann::json::parse(R"([{"wait": 7.5}, {"walkTo": [3, -10], "within": 0.5},
            {"click": ")" + level + R"(/Buttons/Papers"}, {"wait": 0.5},
            {"walkTo": [-3, -10], "within": 0.5},
            {"click": ")" + level + R"(/Buttons/BurnPanel/BurnButton"}, {"wait": 1}])"),
        "burn", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    // The box is checked at the top of each turn, which covers every frame before the one that
    // places the paper; that last frame ends the loop before the check is reached.
    while (!placement->paperPlaced && world().unscaledTime() < 60) {
        EXPECT_FALSE(first->enabled()) << "unarmed until the papers burn";
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_TRUE(placement->paperPlaced) << "the pupil burns the papers she picked up";
    EXPECT_TRUE(Object(level + "/PaperBurn/Flames")->activeSelf());
    EXPECT_TRUE(first->enabled()) << "the fire arms her waypoints";
    // Only the horizontal offset counts: (0.3, 1.0, 0.2) has length 0.36 and passes despite the
    // height. It is her destination that is compared, so she need not have arrived yet.
    const platform::Vector3 to = agent->destination() - points[0]->transform().position();
    EXPECT_LT(glm::length(platform::Vector3(to.x, 0, to.z)), 0.5f) << "she is sent to her first waypoint";
}

// Episode 1 level 1 as replayed (Ep1Level1B): the pin from the box by the back door goes on her
// kitchen chair, which arms her waypoints. Her first visit to the chair, before the pin, does
// nothing; her next one, after it, makes her jump up off the pin and wins the level.
TEST_F(TeacherWaypointsInLevels, APinOnHerKitchenChairArmsItsWaypointAndHerNextVisitThereWins) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    spawner->CheckForTutorialLevel();
    Replay();
    ASSERT_FALSE(HasFatalFailure());
    // Read after `Replay`, so that the object paths below belong to the replayed level.
    const std::string level = BuiltName();
    ASSERT_EQ(level, "Ep1Level1B(Clone)");
    ASSERT_EQ(Constant::CurrLevel, 1);
    GameObject* chairObject = Object(level + "/KitchenChair");
    ASSERT_NE(chairObject, nullptr);
    auto* chair = chairObject->GetComponent<ChairWithPin>();
    ASSERT_NE(chair, nullptr);
    ASSERT_TRUE(chair->DestinationWaypoint) << "the use arms her waypoints only when it names one";

    ASSERT_NE(hub->wayPointMovement.get(), nullptr);
    // Found by name, so the test does not depend on the order of her waypoints.
    WayPoint* seat = nullptr;
    for (const Ref<WayPoint>& point : hub->wayPointMovement->wayPointsData)
        if (point && point->name() == "KitchenChair") seat = point.get();
    ASSERT_NE(seat, nullptr) << "her chair is one of her waypoints";
    auto* seatBox = seat->GetComponent<platform::BoxCollider>();
    ASSERT_NE(seatBox, nullptr);
    ASSERT_NE(dynamic_cast<RedirectToMe*>(seat), nullptr);
    const platform::Vector3 seatAt = seat->transform().position();
    GameObject* her = world().FindWithTag(Constant::TAG::ENEMY);
    ASSERT_NE(her, nullptr);
    // Ignores height, as her chair's waypoint and her own origin may differ in it. An offset of
    // 0.9 by 0.7 is 1.14 away and so within 1.2.
    auto Near = [&](float within) {
        const platform::Vector3 d = her->transform().position() - seatAt;
        return glm::length(platform::Vector3(d.x, 0, d.z)) < within;
    };

    // The pupil waits outside until she has been to her chair and left it, then fetches the pin
    // and puts it on the chair while she takes her cake to the living room.
    std::vector<platform::LoadError> errors;
    // The long first wait leaves her time for a visit without the pin; with a much shorter one the
    // pin could be placed first and `visitedBeforeThePin` would stay false. The closing walks take
    // the pupil away from the chair again.
    auto script = platform::InputScript::Parse(nlohmann::json::parse(R"([
        {"wait": 48}, {"walkTo": [11.5, -13]}, {"walkTo": [11.5, 11.5]}, {"walkTo": [2.5, 12]},
        {"wait": 0.3}, {"click": ")" + level + R"(/Buttons/PinBox"}, {"wait": 0.5},
        {"walkTo": [0, 11.2]}, {"lookAt": [0, 1.1, 10]}, {"wait": 0.3}, {"click": "HUD/HUDItems/InteractButton"},
        {"wait": 1}, {"walkTo": [0, 8.8]}, {"walkTo": [8.8, 3.2]}, {"wait": 0.3},
        {"click": ")" + level + R"(/Buttons/Chair"}, {"wait": 0.5},
        {"walkTo": [0, 8.8]}, {"walkTo": [0, 11.5]}, {"walkTo": [5, 13.5]}])"),
                                               "pin", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    // `limit` is an absolute world time, not a duration, so callers add it to a time they have
    // read. Successive calls carry on with the same script where the last one stopped.
    auto Play = [&](auto until, double limit) {
        while (!until() && world().unscaledTime() < limit) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
    };

    auto Pose = [&] { return hub->neighbourController->animationController->animator->GetInteger("State"); };
    const int pinPose = static_cast<int>(Enemy_States::SitOnPinReaction);
    bool visitedBeforeThePin = false, armedBeforeThePin = false, reactedBeforeThePin = false;
    // Returns before sampling once the pin is placed. The box may come on in that same frame, and
    // sampling it would wrongly set `armedBeforeThePin`. Each flag latches, so a single frame is
    // enough to set it.
    Play([&] {
        if (chair->pinPlaced) return true;
        visitedBeforeThePin = visitedBeforeThePin || Near(1.2f);
        armedBeforeThePin = armedBeforeThePin || seatBox->enabled();
        reactedBeforeThePin = reactedBeforeThePin || Pose() == pinPose;
        return false;
    }, 90);
    ASSERT_TRUE(chair->pinPlaced) << "the pupil puts the pin on her chair";
    EXPECT_TRUE(visitedBeforeThePin) << "she came to her chair before the pin";
    EXPECT_EQ(TasksDone(TaskName::GrabCakeFromKitchen1), 1);
    EXPECT_FALSE(armedBeforeThePin) << "her chair waypoint stays off until the pin";
    EXPECT_FALSE(reactedBeforeThePin);
    EXPECT_EQ(Wins(), 0) << "her visit without the pin did nothing";
    EXPECT_EQ(Constant::InstructionsCount, 0);
    EXPECT_TRUE(seatBox->enabled()) << "the pin arms her waypoints";
    EXPECT_TRUE(DesignEventSent("Tutorial:Step5"));

    const double placedAt = world().unscaledTime();
    // A condition that never holds simply runs the world for 1.5 s.
    Play([&] { return false; }, placedAt + 1.5);
    EXPECT_EQ(Constant::InstructionsCount, 2) << "the hint moves on to waiting for her";

    // The box was seen on above, so finding it off marks her arrival. The limit of 100 counts from
    // the start of the world, not from the pin.
    Play([&] { return !seatBox->enabled(); }, 100);
    ASSERT_FALSE(seatBox->enabled()) << "her arrival at the chair took its reaction";
    EXPECT_EQ(TasksDone(TaskName::GrabCakeFromKitchen1), 2) << "on her next visit";
    EXPECT_TRUE(Near(1.2f)) << "she is at her chair";
    EXPECT_EQ(Pose(), pinPose) << "she jumps up off the pin";
    EXPECT_EQ(Wins(), 0);
    // Taken at the end of the frame in which the box went off; the 3 s to the win are measured
    // from here.
    const double reachedAt = world().unscaledTime();
    // The limit of 5 s is wider than the expected 3 s, so a win at 4 s still counts as one and
    // fails only the timing check, which shows that it came late.
    Play([&] { return Wins() > 0; }, reachedAt + 5);
    EXPECT_EQ(Wins(), 1) << "her reaction wins the level";
    EXPECT_NEAR(world().unscaledTime() - reachedAt, 3.0, 0.1);
}

}  // namespace
