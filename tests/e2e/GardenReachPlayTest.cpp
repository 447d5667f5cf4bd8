// The garden as a new player meets it, played through input scripts in the shipped levels: its
// edge holds the pupil on the ground, the older props of levels 2 and 3 stand where he can walk
// to them, and what they need (a key, a clear aim) is within his reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"

namespace {

/// "[x, z]" or "[x, y, z]" of a point, for a script written in the test.
std::string Floor(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "[%.2f, %.2f]", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}
std::string Point(const Vector3& p) {
    char text[80];
    std::snprintf(text, sizeof text, "[%.2f, %.2f, %.2f]", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

class GardenReach : public LevelScene {
public:
    GardenReach() { shippedHouse = true; }

    /// Builds the level's variant `name` (seeds until one builds it) with a fresh store.
    void BuildVariant(int episode, int level, const std::string& name) {
        for (std::uint32_t seed = 1; seed < 40 && BuiltName() != name; ++seed) Build(episode, level, seed);
        ASSERT_EQ(BuiltName(), name);
    }
    /// Plays `actions` (a script's list, as text) from now until it has ended, at most `seconds`.
    void Play(const std::string& actions, double seconds) {
        std::vector<platform::LoadError> errors;
        // The script's times count from the world's start; the level was entered just now.
        auto script = platform::InputScript::Parse(platform::Json::parse(actions), "test script", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().ToString());
        const double until = world().unscaledTime() + seconds;
        while (world().unscaledTime() < until && !script->ended(world())) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
    }
    Vector3 Pupil() { return hub->playerController->transform().position(); }
    Vector3 At(const std::string& path) {
        GameObject* o = Object(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().position() : Vector3{0.0f};
    }
};

// Her intro cutaway holds his controls for the first seconds of a level, as in the shipped
// scripts.
constexpr const char* kAfterHerIntro = R"({"wait": 7})";

struct EdgeCase {
    int episode, level;
    const char* variant;
    const char* heading;  // the point beyond the garden he is walked toward, as [x, z]
};

class GardenEdge : public GardenReach, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(GardenEdge, WalkingIntoTheGardensEdgeLeavesThePupilStandingOnTheGround) {
    const EdgeCase& c = GetParam();
    BuildVariant(c.episode, c.level, c.variant);
    ASSERT_FALSE(HasFatalFailure());
    // Straight from where he starts, past the edge; the walk gives up at the edge after 30 s.
    Play(std::string("[") + kAfterHerIntro + R"(, {"walkTo": )" + c.heading + "}]", 30);
    const Vector3 at = Pupil();
    EXPECT_GT(at.y, -0.2f) << "he fell off the world";
    EXPECT_LT(std::abs(at.x), 30.0f);
    EXPECT_LT(std::abs(at.z), 30.0f);
    EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), 28.5f) << "he was held before the edge";
    EXPECT_FALSE(hud->isLevelCompleted);
}

INSTANTIATE_TEST_SUITE_P(Levels, GardenEdge,
                         ::testing::Values(EdgeCase{1, 3, "Ep1Level3(Clone)", "[0, -45]"},
                                           EdgeCase{1, 5, "Ep1Level5(Clone)", "[45, -14]"},
                                           EdgeCase{2, 3, "Ep2Level3(Clone)", "[-45, -14]"}),
                         [](const auto& info) {
                             return "Episode" + std::to_string(info.param.episode) + "Level" +
                                    std::to_string(info.param.level);
                         });

/// Episode 1 level 3 as its first play builds it, with the older props' yard.
class LegacyYardReach : public GardenReach {
public:
    void SetUp() override {
        GardenReach::SetUp();
        BuildVariant(1, 3, "Ep1Level3(Clone)");
    }
    std::string Yard(const std::string& path) { return "Ep1Level3(Clone)/LegacyYard/" + path; }
};

TEST_F(LegacyYardReach, ThePupilWalksUpToEachOfTheYardsPropsAndStandsThere) {
    // One of each kind the yard shows: a collectable variant, the tray placer, the older
    // interactables and pick-ups.
    for (const char* prop : {"Toolbox", "Pictures", "GateKey", "Paint", "Fence", "CupTray", "Cup", "Mask"}) {
        SCOPED_TRACE(prop);
        const Vector3 target = At(Yard(prop));
        Play(std::string("[") + kAfterHerIntro + R"(, {"walkTo": )" + Floor(target) + R"(, "within": 1.2}])", 40);
        const Vector3 at = Pupil();
        EXPECT_GT(at.y, -0.2f) << "he fell off the world";
        EXPECT_LT(std::hypot(at.x - target.x, at.z - target.z), 1.3f);
        if (HasFailure()) return;
    }
}

TEST_F(LegacyYardReach, TheLadderIsTakenFromTwoAndAHalfMetresThroughTheInteractButton) {
    const Vector3 ladder = At(Yard("Ladder"));
    const Vector3 wall = At(Yard("ShedWall"));
    ASSERT_LT(std::hypot(ladder.x - wall.x, ladder.z - wall.z), 0.5f) << "the shed wall's volume stands round it";
    // From the garden's open side, 2.5 m off, facing the ladder's foot.
    const Vector3 from = ladder + Vector3{2.5f, 0, 0};
    Play(std::string("[") + kAfterHerIntro + R"(, {"walkTo": )" + Floor(from) + R"(, "within": 0.2}, {"lookAt": )" +
             Point(ladder + Vector3{0, 0.25f, 0}) + R"(}, {"wait": 0.5}, {"click": "HUD/InteractButton"}, {"wait": 2}])",
         60);
    ASSERT_GT(std::hypot(Pupil().x - ladder.x, Pupil().z - ladder.z), 2.0f) << "he took it from close by";
    InventoryManager& inventory = *hub->inventoryManager;
    ASSERT_NE(inventory.currentItem.get(), nullptr) << "the crosshair never bound the ladder";
    EXPECT_EQ(inventory.currentItem->gameObject().name(), "Ladder");
}

/// Episode 1 level 2 as its first play builds it, with the older doors' yard east of the house;
/// its step tutorial is removed, as the yard is off the tutorial's way.
class LegacyDoorsReach : public GardenReach {
public:
    void SetUp() override {
        GardenReach::SetUp();
        BuildVariant(1, 2, "Ep1Level2(Clone)");
        if (GameObject* tutorial = Object("Ep1Level2(Clone)/Tutorial")) world().Destroy(tutorial);
    }
    std::string Doors(const std::string& path) { return "Ep1Level2(Clone)/LegacyDoorsYard/" + path; }
    /// Walks him along the east side of the house into the yard, then to `path`'s spot.
    std::string WalkTo(const std::string& path) {
        return R"({"walkTo": [14, -14]}, {"walkTo": [15, 0]}, {"walkTo": )" + Floor(At(Doors(path))) +
               R"(, "within": 0.3})";
    }
};

TEST_F(LegacyDoorsReach, TheKeyUnderTheMatOpensTheJammedWindow) {
    Play(std::string("[") + kAfterHerIntro + ", " + WalkTo("DoorMat") + R"(, {"wait": 0.3},
          {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/MatButton"}, {"wait": 1.2},
          {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/PickKeyButton"}, {"wait": 0.3}, )" +
             WalkTo("JammedWindow") + R"(, {"wait": 0.3},
          {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/WindowButton"}, {"wait": 1.5}])",
         90);
    EXPECT_TRUE(hub->hasKey(3)) << "the key under the mat gave nothing";
    EXPECT_TRUE(Shown(Doors("JammedWindow/Ledge"))) << "the window stayed jammed";
    EXPECT_FALSE(Shown(Doors("JammedWindow/Jam")));
    EXPECT_NEAR(Object(Doors("JammedWindow/LeftPane"))->transform().localEulerAngles().z, 270.0f, 2.0f);
}

TEST_F(LegacyDoorsReach, TheCrowbarOpensTheCrowbarDoor) {
    const std::string button = "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/CrowbarPanel/CrowbarButton";
    Play(std::string("[") + kAfterHerIntro + ", " + WalkTo("Crowbar") + R"(, {"wait": 0.3},
          {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/PickCrowbarButton"}, {"wait": 0.3}, )" +
             WalkTo("CrowbarDoor") + R"(, {"wait": 0.3}])",
         90);
    EXPECT_TRUE(hub->hasKey(4)) << "the crowbar gave nothing";
    ASSERT_TRUE(Shown(button)) << "the door offers nothing to a pupil with the crowbar";
    Play(R"([{"click": ")" + button + R"("}, {"wait": 0.3}])", 5);
    EXPECT_FALSE(Shown(button));
    EXPECT_FALSE(Shown("Ep1Level2(Clone)/LegacyDoorsYard/Buttons/CrowbarPanel"));
}

}  // namespace
