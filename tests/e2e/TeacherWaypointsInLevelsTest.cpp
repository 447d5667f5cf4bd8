// The teacher's own waypoints in single play, as the prank props of the shipped levels arm them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "level_content/pranks/GhostPaperPlacement.h"
#include "level_content/pranks/VandalizeFloor.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "support/LevelScene.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

class TeacherWaypointsInLevels : public LevelScene {
public:
    TeacherWaypointsInLevels() { shippedHouse = true; }
};

// Episode 1 level 3, played by its script: the wire cutter opens the television's cable, and
// cutting it arms her waypoints (the key id 41 of the paper placement).
TEST_F(TeacherWaypointsInLevels, CuttingTheTelevisionCableArmsHerWaypoints) {
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Load(
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level3_mess_up_television.json", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    Build(1, 3);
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
    for (const Ref<WayPoint>& point : points) {
        ASSERT_TRUE(point);
        EXPECT_TRUE(point->CompareTag("WayPoint"));
        EXPECT_EQ(point->transform().parent() ? &point->transform().parent()->gameObject() : nullptr,
                  Object("TeacherWayPoints"))
            << "her first waypoint is a target of the scene, not a part of her that walks with her";
        auto* box = point->GetComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_FALSE(box->enabled()) << "unarmed until a prank arms it";
        boxes.push_back(box);
    }

    while (!placement->paperPlaced && world().unscaledTime() < 120) {
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_TRUE(placement->paperPlaced) << "the script cuts the cable";
    for (platform::BoxCollider* box : boxes) EXPECT_TRUE(box->enabled()) << "the cut arms her waypoints";
}

// Episode 1 level 7: spraying paint on the hall floor by the front door arms her waypoints, played
// from the level's start as a player walks there.
TEST_F(TeacherWaypointsInLevels, SprayingTheFloorArmsHerWaypoints) {
    Build(1, 7, 7);
    ASSERT_FALSE(HasFatalFailure());
    const std::string level = BuiltName();
    ASSERT_EQ(level.rfind("Ep1Level7", 0), 0u) << level;
    GameObject* spray = Object(level + "/SprayFloor");
    ASSERT_NE(spray, nullptr) << level;
    ASSERT_NE(spray->GetComponent<VandalizeFloor>(), nullptr);
    ASSERT_NE(hub->wayPointMovement.get(), nullptr);
    std::vector<platform::BoxCollider*> boxes;
    for (const Ref<WayPoint>& point : hub->wayPointMovement->wayPointsData)
        if (auto* box = point ? point->GetComponent<platform::BoxCollider>() : nullptr) boxes.push_back(box);
    ASSERT_FALSE(boxes.empty());
    for (platform::BoxCollider* box : boxes) ASSERT_FALSE(box->enabled()) << "unarmed until a prank arms it";

    std::vector<platform::LoadError> errors;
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
    auto script = platform::InputScript::Parse(
        nlohmann::json::parse(R"([{"wait": 7.5}, {"walkTo": [3, -10], "within": 0.5},
            {"click": ")" + level + R"(/Buttons/Papers"}, {"wait": 0.5},
            {"walkTo": [-3, -10], "within": 0.5},
            {"click": ")" + level + R"(/Buttons/BurnPanel/BurnButton"}, {"wait": 1}])"),
        "burn", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    while (!placement->paperPlaced && world().unscaledTime() < 60) {
        EXPECT_FALSE(first->enabled()) << "unarmed until the papers burn";
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_TRUE(placement->paperPlaced) << "the pupil burns the papers she picked up";
    EXPECT_TRUE(Object(level + "/PaperBurn/Flames")->activeSelf());
    EXPECT_TRUE(first->enabled()) << "the fire arms her waypoints";
    const platform::Vector3 to = agent->destination() - points[0]->transform().position();
    EXPECT_LT(glm::length(platform::Vector3(to.x, 0, to.z)), 0.5f) << "she is sent to her first waypoint";
}

}  // namespace
