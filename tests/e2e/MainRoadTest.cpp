#include <gtest/gtest.h>

#include <string>

#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/physics/Rigidbody.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemsHolder.h"
#include "player/placers/ItemPlacer.h"
#include "player/placers/LevelBasedItemPlacer.h"
#include "player/placers/PlayerTaskManager.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "teacher/distraction/RedirectToMe.h"

using Pranklore_5::ItemCollection;
using Pranklore_5::LevelBasedItemPlacer;
using Pranklore_5::PlayerTaskManager;

namespace {

const std::string kScript = std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level1_mouse_trap.json";

/// The first level of episode 1 played by its committed input script: the pupil follows the
/// level's tutorial, takes the mouse trap off the wall by the main door, walks through the hall
/// into the living room and puts it on the table.
constexpr double kIntro = 7.4;

class MainRoad : public LevelScene {
public:
    MainRoad() { shippedHouse = true; }
    void SetUp() override {
        LevelScene::SetUp();
        std::vector<platform::LoadError> errors;
        auto loaded = platform::InputScript::Load(kScript, errors);
        ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().message);
        script = std::move(*loaded);
    }
    /// Plays the script until `seconds` of play have passed after the teacher's intro cutaway,
    /// which holds the pupil still for its first 7.4 s.
    void PlayUntil(double seconds) {
        while (world().unscaledTime() < kIntro + seconds) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
        }
    }
    ItemCollection* Trap() {
        for (const Ref<ItemCollection>& item : level()->levelItems)
            if (item && item->itemName == ItemName::MOUSETRAP) return item.get();
        return nullptr;
    }
    LevelBasedItemPlacer* Table() {
        GameObject* table = world().Find("House/LivingRoomTable");
        return table ? table->GetComponent<LevelBasedItemPlacer>() : nullptr;
    }

    platform::InputScript script;
};

TEST_F(MainRoad, TheMouseTrapIsCollectedCarriedToTheTableAndPlacedThere) {
    Build(1, 1);
    ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)");
    ItemCollection* trap = Trap();
    LevelBasedItemPlacer* table = Table();
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(table, nullptr);
    InventoryManager& inventory = *hub->inventoryManager;
    ItemsHolder& hands = *hub->playerController->itemsHolder;

    PlayUntil(0.5);
    ASSERT_EQ(table->placementPoints.size(), 1u) << "the level's copy of the table handed its prank over";
    ASSERT_NE(table->levelSucessPoint.get(), nullptr);
    EXPECT_FALSE(table->levelSucessPoint->gameObject().activeSelf());

    // Collected: in slot 0, in the hands, its hand model shown, the world object away.
    PlayUntil(6.0);
    EXPECT_EQ(inventory.inventoryItems[0].get(), trap);
    EXPECT_EQ(inventory.currentItem.get(), trap);
    EXPECT_FALSE(trap->gameObject().activeSelf());
    const DummyItem* model = hands.GetItemByItemName(ItemName::MOUSETRAP);
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(model->itemObjects.empty());
    EXPECT_TRUE(model->itemObjects[0]->activeSelf());

    // Applied on the table: the point holds it, the task is done, the prank point is on.
    PlayUntil(12.2);
    const Pranklore_5::PlacementPoint& point = table->placementPoints[0];
    EXPECT_TRUE(point.isOccupied);
    EXPECT_EQ(point.occupancyObject.get(), trap);
    ASSERT_EQ(table->playerTasks.size(), 1u);
    EXPECT_TRUE(table->playerTasks[0].isCompleted);
    ASSERT_NE(PlayerTaskManager::Instance.get(), nullptr);
    EXPECT_EQ(PlayerTaskManager::Instance->task, std::vector<PlayerTaskName>{PlayerTaskName::TV_BREAK});
    EXPECT_TRUE(table->levelSucessPoint->gameObject().activeSelf());
    EXPECT_EQ(inventory.inventoryItems[0].get(), nullptr) << "the slot is empty";
    EXPECT_EQ(inventory.currentItem.get(), nullptr);
    EXPECT_FALSE(model->itemObjects[0]->activeSelf());
    EXPECT_TRUE(trap->gameObject().activeSelf());
    EXPECT_FALSE(trap->isInteractable) << "a used-up trap is not collected again";

    // Two seconds after the placement it rests on the table without a body.
    PlayUntil(14.2);
    EXPECT_EQ(trap->GetComponent<platform::Rigidbody>(), nullptr);
    const Vector3 at = trap->transform().position();
    const Vector3 target = point.point->position() + trap->offsetVectorForPlacement;
    EXPECT_NEAR(at.x, target.x, 0.05f);
    EXPECT_NEAR(at.z, target.z, 0.05f);
    EXPECT_GT(at.y, 0.75f) << "on the table, not on the floor";
}

TEST(MainRoadRunner, TheTimelineShowsTheLevelStartTheCollectTheApplyAndTheTask) {
    testsupport::TempDir temp;
    const testsupport::RunResult run = testsupport::Runner("play --scene GamePlay --episode 1 --level 1 --seconds 22 --script " +
                                                           kScript + " --save " + (temp.path() / "prefs.db").string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    const std::size_t start = out.find("progress  Start Neighbour Episode1 Mission1 0");
    const std::size_t collect = out.find("audio     Play SoundManager/Effects CardCollection");
    const std::size_t apply = out.find("Applied On: LivingRoomTable");
    const std::size_t task = out.find("Task completed: TV_BREAK");
    ASSERT_NE(start, std::string::npos) << out;
    ASSERT_NE(collect, std::string::npos) << out;
    ASSERT_NE(apply, std::string::npos) << out;
    ASSERT_NE(task, std::string::npos) << out;
    EXPECT_LT(start, collect);
    EXPECT_LT(collect, apply);
    EXPECT_LT(apply, task);
}

}  // namespace
