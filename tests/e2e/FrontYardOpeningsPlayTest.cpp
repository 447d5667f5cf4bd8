// The eleventh level's first variant, as a player meets what opens there: the front yard's wood
// shed (a cabin, with the cabin's own sounds), its side gate that sticks open after one push, the
// kitchen freezer the teacher opens as she comes and shuts as she goes, on each visit, and the
// tea tray that is carried and, set on the garden table, takes what he puts on it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/ui/Button.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/doors/DoorManual.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "player/placers/ItemPlacer.h"
#include "player/placers/NotificationBasedItemPlacer.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using Pranklore_5::ClosetDoorsOpen;

// Her intro cutaway holds his controls for the first seconds.
constexpr const char* kToTheShed =
    R"({"wait": 8}, {"walkTo": [3.8, -12.5]}, {"lookAt": [5.5, 1.0, -12.5]}, {"wait": 0.3})";
constexpr const char* kToTheGate =
    R"({"wait": 8}, {"walkTo": [4.5, -15]}, {"lookAt": [4.5, 0.6, -16.5]}, {"wait": 0.3})";
constexpr const char* kPress = R"({"click": "HUD/HUDItems/InteractButton"})";

class FrontYardOpenings : public LevelScene {
public:
    FrontYardOpenings() { shippedHouse = true; }

    void SetUp() override {
        LevelScene::SetUp();
        BuildVariantNamed(1, 11, "Ep1Level11(Clone)");
    }
    template <typename T>
    T* Part(const std::string& path) {
        GameObject* o = Object("Ep1Level11(Clone)/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
};

TEST_F(FrontYardOpenings, TheSideGateOpensOnceAndIsThenNoLongerOffered) {
    auto* gate = Part<DoorManual>("SideGate");
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->once);
    PlayActions(std::string("[") + kToTheGate + "]", 30);
    ASSERT_TRUE(hud->interactButton->interactable) << "the gate is offered";
    PlayActions(std::string("[") + kPress + R"(, {"wait": 0.5}])", 5);
    EXPECT_TRUE(gate->isOpen) << "the push opened it";
    EXPECT_FALSE(gate->isInteractable);
    EXPECT_FALSE(hud->interactButton->interactable) << "an opened gate is no longer offered";
    PlayActions(std::string("[") + kPress + R"(, {"wait": 1}])", 5);
    EXPECT_TRUE(gate->isOpen) << "it sticks open";
}

TEST_F(FrontYardOpenings, HerFreezerOpensAsSheComesAndShutsAsSheLeavesOnEachVisit) {
    auto* freezer = Part<ClosetDoorsOpen>("KitchenFreezer");
    ASSERT_NE(freezer, nullptr);
    ASSERT_TRUE(freezer->isFridgeDoor);
    // He stays in the front yard while she does her rounds: the kitchen first, a yawn in the
    // hall, the kitchen again.
    std::vector<std::pair<double, bool>> changes;
    bool open = freezer->isDoorOpen;
    while (world().unscaledTime() < 40) {
        world().RunFrame();
        if (freezer->isDoorOpen != open) changes.emplace_back(world().unscaledTime(), open = freezer->isDoorOpen);
    }
    ASSERT_EQ(changes.size(), 4u) << "opened and shut on each of her two visits";
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].second, i % 2 == 0) << i;
    EXPECT_LT(changes[0].first, 2.0) << "open as she comes to the kitchen";
    EXPECT_GT(changes[1].first, 7.5) << "shut once she leaves for her yawn";
    EXPECT_GT(changes[2].first, 21.5) << "open again on her next visit";
    EXPECT_GT(changes[3].first, 32.5) << "and shut as she goes to the fire";
}

// The tray is a collectable and a placer in one: with empty hands it is offered for collecting;
// set on the garden table it starts taking items, and facing it with the firecracker in hand the
// button puts the firecracker on it instead of picking the tray up.
TEST_F(FrontYardOpenings, TheTeaTraySetOnTheTableTakesTheFirecrackerInsteadOfBeingPickedUp) {
    auto* tray = Part<Pranklore_5::ItemCollection>("TeaTray");
    auto* takes = Part<Pranklore_5::NotificationBasedItemPlacer>("TeaTray");
    auto* table = Part<Pranklore_5::ItemPlacer>("YardTable");
    ASSERT_TRUE(tray && takes && table);
    InteractionWithView& scanner = *hub->playerController->interactionWithView();
    const auto holding = [&] { return hub->inventoryManager->currentItem.get(); };

    PlayActions(R"([{"wait": 8}, {"walkTo": [-7.5, -13.6]}, {"lookAt": [-7.5, 0.05, -14.5]}, {"wait": 0.5}])", 30);
    EXPECT_EQ(scanner.currentlyDetectedItem.get(), tray) << "with empty hands the tray is offered";
    EXPECT_TRUE(hud->interactButton->interactable);
    PlayActions(std::string("[") + kPress + R"(, {"wait": 1.5}])", 5);
    ASSERT_EQ(holding(), tray) << "he carries the tray";

    PlayActions(R"([{"walkTo": [-7, -12.7]}, {"lookAt": [-7, 0.8, -11.5]}, {"wait": 0.5},
             {"click": "HUD/HUDItems/DropButton"}, {"wait": 1.5}])", 30);
    EXPECT_EQ(tray->parentPlacer.get(), table) << "the tray stands on the table";
    EXPECT_TRUE(takes->canPlaceObjects) << "set on the table, it takes items";

    PlayActions(R"([{"walkTo": [-2, -12.6]}, {"lookAt": [-2, 0.05, -13]}, {"wait": 0.3},
             {"click": "HUD/HUDItems/InteractButton"}, {"wait": 1.5}])", 30);
    Pranklore_5::ItemCollection* firecracker = holding();
    ASSERT_NE(firecracker, nullptr);
    ASSERT_EQ(firecracker->itemName, ItemName::SIMPLEFIRECRACKER);

    PlayActions(R"([{"walkTo": [-7, -12.7]}, {"lookAt": [-7, 0.9, -11.5]}, {"wait": 0.5}])", 30);
    EXPECT_EQ(scanner.itemPlacer.get(), takes);
    EXPECT_TRUE(scanner.IsPlacerMatched);
    EXPECT_NE(scanner.currentlyDetectedItem.get(), tray) << "the tray is not offered for collecting";
    PlayActions(std::string("[") + kPress + R"(, {"wait": 1.5}])", 5);
    EXPECT_TRUE(takes->HasItem(ItemName::SIMPLEFIRECRACKER)) << "the firecracker went onto the tray";
    EXPECT_EQ(firecracker->parentPlacer.get(), takes);
    EXPECT_EQ(tray->parentPlacer.get(), table) << "the tray stayed on the table";
    EXPECT_NE(holding(), tray);
}

// The wood shed is a cabin: pressed open and shut it plays the cabin's effects, not its own clips.
TEST(WoodShedTimeline, TheCabinShedPlaysTheCabinEffectsAtEachPress) {
    testsupport::TempDir temp;
    const std::string script = (temp.path() / "shed.json").string();
    std::ofstream(script) << "[" << kToTheShed << ", " << kPress << R"(, {"wait": 1.5}, )" << kPress
                          << R"(, {"wait": 1.5}])";
    const testsupport::RunResult r = testsupport::Runner(
        "play --scene GamePlay --episode 1 --level 11 --variant A --seed 7 --seconds 20 --script " + script +
        " " + testsupport::ConsentAnsweredSave(temp.path() / "prefs.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    // What each press of the interact button set off in its own frame.
    const std::vector<std::string> pressed = testsupport::SoundsOfEachPress(r.out);
    ASSERT_EQ(pressed.size(), 2u) << r.out;
    EXPECT_EQ(pressed[0], "Play SoundManager/Effects CabinOpen") << r.out;
    EXPECT_EQ(pressed[1], "Play SoundManager/Effects CabinClose") << r.out;
}

}  // namespace
