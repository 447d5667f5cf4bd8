// The garden as a new player meets it, played through input scripts in the shipped levels: its
// edge holds the pupil on the ground, the older props of levels 2 and 3 stand where he can walk
// to them, and what they need (a key, a clear aim) is within his reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "platform/navigation/NavMeshAgent.h"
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

    Vector3 Pupil() { return hub->playerController->transform().position(); }
    /// Where the object at `path` stands; one that detached from its parent as it woke (a
    /// detaching level item) is looked for by its name among the roots.
    Vector3 At(const std::string& path) {
        GameObject* o = Object(path);
        if (!o) o = Object(path.substr(path.rfind('/') + 1));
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
    BuildVariantNamed(c.episode, c.level, c.variant);
    ASSERT_FALSE(HasFatalFailure());
    // Straight from where he starts, past the edge; the walk gives up at the edge after 30 s.
    PlayActions(std::string("[") + kAfterHerIntro + R"(, {"walkTo": )" + c.heading + "}]", 30);
    const Vector3 at = Pupil();
    EXPECT_GT(at.y, -0.2f) << "he fell off the world";
    EXPECT_LT(std::abs(at.x), 30.0f);
    EXPECT_LT(std::abs(at.z), 30.0f);
    EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), 28.5f) << "he was held before the edge";
    EXPECT_FALSE(hud->isLevelCompleted);
}

INSTANTIATE_TEST_SUITE_P(Levels, GardenEdge,
                         ::testing::Values(EdgeCase{1, 3, "Ep1Level3(Clone)", "[12, -45]"},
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
        BuildVariantNamed(1, 3, "Ep1Level3(Clone)");
    }
    std::string Yard(const std::string& path) { return "Ep1Level3(Clone)/LegacyYard/" + path; }
};

struct YardWalk {
    const char* prop;
    const char* route;  // walkTo steps from the lane between the house and the yard
    float lane;         // z of the lane he goes back along to the house's side
};

TEST_F(LegacyYardReach, ThePupilWalksUpToEachOfTheYardsPropsAndStandsThere) {
    // One of each kind the yard shows: a collectable variant, the tray placer, the older
    // interactables and pick-ups. The yard stands in rows 3 m apart; he walks the lanes between
    // them, since the props stand in his way along a row.
    const YardWalk walks[] = {
        // From the south: the tool tutorial's volume beside it stops him as he comes in.
        {"Toolbox", R"({"walkTo": [-11.5, -13.5]}, {"walkTo": [-26, -13.5]})", -13.5f},
        {"Paint", R"({"walkTo": [-11.5, 1.5]}, {"walkTo": [-22, 1.5]})", 1.5f},
        {"GateKey", R"({"walkTo": [-18, 1.5]})", 1.5f},
        {"Pictures", R"({"walkTo": [-14, 1.5]})", 1.5f},
        {"Mask", R"({"walkTo": [-11.5, 13.5]}, {"walkTo": [-22, 13.5]})", 13.5f},
        {"Cup", R"({"walkTo": [-24, 13.5]}, {"walkTo": [-24, 10.2]})", 13.5f},
        {"CupTray", R"({"walkTo": [-22, 13.5]}, {"walkTo": [-22, 10.2]})", 13.5f},
        {"Fence", R"({"walkTo": [-11.5, 9]}, {"walkTo": [-12.7, 9]})", 9.0f},
    };
    // Out of the front door's way, to the lane along the house's west wall.
    PlayActions(std::string("[") + kAfterHerIntro + R"(, {"walkTo": [-11.5, -14]}])", 40);
    for (const YardWalk& walk : walks) {
        SCOPED_TRACE(walk.prop);
        const Vector3 target = At(Yard(walk.prop));
        PlayActions(std::string("[") + walk.route + "]", 60);
        const Vector3 at = Pupil();
        EXPECT_GT(at.y, -0.2f) << "he fell off the world";
        EXPECT_LT(std::hypot(at.x - target.x, at.z - target.z), 1.7f) << Point(at) << " " << Point(target);
        if (HasFailure()) return;
        char back[96];
        std::snprintf(back, sizeof back, R"([{"walkTo": [%.2f, %.2f]}, {"walkTo": [-11.5, %.2f]}])",
                      static_cast<double>(at.x), static_cast<double>(walk.lane), static_cast<double>(walk.lane));
        PlayActions(back, 30);
    }
}

// Each older part of the yard is worked by its own button, walked up to and pressed as a player
// does: the wrench taken from the toolbox is put on its stand, the lamp and the shed's lights are
// switched on, the gate key is picked up and the phone calls her over to the yard's porch (last,
// since she comes).
TEST_F(LegacyYardReach, EachOlderPartOfTheYardIsWorkedByItsButton) {
    const std::string buttons = "Ep1Level3(Clone)/LegacyYard/Buttons/";
    const struct {
        const char* walk;    // from where the step before left him
        const char* button;  // under Buttons/, shown once he stands there
        double takes;        // seconds from the press until it is done
        std::function<bool()> done;
        const char* what;
    } steps[] = {
        {R"({"walkTo": [-11.5, -13.5]}, {"walkTo": [-26, -13.5]}, {"walkTo": [-26, -12.6]})", "Toolbox", 1.6,
         [&] { return !Shown(Yard("Toolbox/Wrench")); }, "the wrench flew to him"},
        {R"({"wait": 1.5}, {"walkTo": [-24, -13.5]}, {"walkTo": [-24, -3]}, {"walkTo": [-25.6, -3]})", "ToolStand", 0.2,
         [&] { return Shown(Yard("ToolStand/Shown")); }, "the wrench stands on its stand"},
        {R"({"walkTo": [-24, -3]}, {"walkTo": [-24, 1.5]}, {"walkTo": [-18, 1.5]}, {"walkTo": [-18, 2.6]})", "Lamp", 0.2,
         [&] { return Shown(Yard("YardLamp/Light")); }, "the yard lamp is lit"},
        {R"({"walkTo": [-18, 1.5]}, {"walkTo": [-18, 0.4]})", "GateKey", 0.2,
         [&] { return hub->hasKey(3) && !Shown(Yard("GateKey/Key")); }, "he holds the gate key"},
        {R"({"walkTo": [-18, 1.5]}, {"walkTo": [-14, 1.5]}, {"walkTo": [-14, 2.6]})", "ShedLights", 0.2,
         [&] { return Shown(Yard("ShedLights/Light1")) && Shown(Yard("ShedLights/Light2")); }, "the shed is lit"},
        {R"({"walkTo": [-14, 1.5]}, {"walkTo": [-11.5, 1.5]}, {"walkTo": [-11.5, -6]}, {"walkTo": [-14, -6]})", "Phone", 0.2,
         [&] {
             const Vector3 porch = At(Yard("Phone/Porch"));
             const auto* agent = hub->neighbor->GetComponent<platform::NavMeshAgent>();
             return !Shown(Yard("Phone/Ringing")) && agent &&
                    std::hypot(agent->destination().x - porch.x, agent->destination().z - porch.z) < 0.5f;
         },
         "the ringing stopped and she is on her way to the porch"},
    };
    PlayActions(std::string("[") + kAfterHerIntro + R"(, {"walkTo": [-11.5, -14]}])", 40);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        PlayActions(std::string("[") + step.walk + "]", 40);
        ASSERT_TRUE(Shown(Yard(std::string("Buttons/") + step.button))) << "no button where he stands " << Point(Pupil());
        EXPECT_FALSE(step.done());
        PlayActions(std::string(R"([{"click": ")") + buttons + step.button + R"("}, {"wait": )" + std::to_string(step.takes) +
                 "}]",
             5);
        EXPECT_TRUE(step.done()) << step.what;
    }
    EXPECT_FALSE(hud->isLevelCompleted);
}

TEST_F(LegacyYardReach, TheLadderIsTakenFromTwoAndAHalfMetresThroughTheInteractButton) {
    const Vector3 ladder = At(Yard("Ladder"));
    const Vector3 wall = At(Yard("ShedWall"));
    ASSERT_LT(std::hypot(ladder.x - wall.x, ladder.z - wall.z), 0.5f) << "the shed wall's volume stands round it";
    // From the garden's open side, 2.5 m off, facing the ladder's foot.
    const Vector3 from = ladder + Vector3{2.5f, 0, 0};
    PlayActions(std::string("[") + kAfterHerIntro + R"(, {"walkTo": )" + Floor(from) + R"(, "within": 0.2}, {"lookAt": )" +
             Point(ladder + Vector3{0, 0.25f, 0}) + R"(}, {"wait": 0.5}, {"click": "HUD/HUDItems/InteractButton"}, {"wait": 2}])",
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
        BuildVariantNamed(1, 2, "Ep1Level2(Clone)");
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
    PlayActions(std::string("[") + kAfterHerIntro + ", " + WalkTo("DoorMat") + R"(, {"wait": 0.3},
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
    PlayActions(std::string("[") + kAfterHerIntro + ", " + WalkTo("Crowbar") + R"(, {"wait": 0.3},
          {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/PickCrowbarButton"}, {"wait": 0.3}, )" +
             WalkTo("CrowbarDoor") + R"(, {"wait": 0.3}])",
         90);
    EXPECT_TRUE(hub->hasKey(4)) << "the crowbar gave nothing";
    ASSERT_TRUE(Shown(button)) << "the door offers nothing to a pupil with the crowbar";
    PlayActions(R"([{"click": ")" + button + R"("}, {"wait": 0.3}])", 5);
    EXPECT_FALSE(Shown(button));
    EXPECT_FALSE(Shown("Ep1Level2(Clone)/LegacyDoorsYard/Buttons/CrowbarPanel"));
}

}  // namespace
