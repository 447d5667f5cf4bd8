#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/level/GameManager.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/InventoryList.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"

namespace {

/// The shipped first level past its intro, with the in-level stock panel opened from the tray.
class StockPanelInPlay : public LevelScene {
public:
    StockPanelInPlay() { shippedHouse = true; }

    void OpenStockPanel() {
        Build(1, 1);
        // Without the level's step tutorial, whose first step hides the tray's open-store button.
        GameObject* tutorial = Object("Ep1Level1(Clone)/Tutorial");
        ASSERT_NE(tutorial, nullptr);
        world().Destroy(tutorial);
        world().Step(9);
        ASSERT_FALSE(Shown("HUD/GameplayStockInventory"));
        Object("HUD/InventoryTrayCanvas/OpenStoreButton")->GetComponent<platform::Button>()->Click();
        Frames(1);
        ASSERT_TRUE(Shown("HUD/GameplayStockInventory"));
        ASSERT_FALSE(hub->playerController->controller3DExample->isActive) << "the open panel holds the pupil";
    }
};

TEST_F(StockPanelInPlay, AHazardClosesTheOpenStockPanel) {
    for (PlayerState hazard : {PlayerState::ELECTRIC_SHOCK, PlayerState::LIZZARDBITTEN, PlayerState::EXPLOSION,
                               PlayerState::ELECTRICBOMBEXPLODE, PlayerState::BEES_BITTEN}) {
        SCOPED_TRACE(static_cast<int>(hazard));
        OpenStockPanel();
        if (HasFatalFailure()) return;
        hub->playerController->ChangePlayerState(hazard);
        EXPECT_FALSE(Shown("HUD/GameplayStockInventory"));
        EXPECT_EQ(Time::timeScale(), 1.0f) << "the closed panel gives the game its speed back";
        world().Step(4);
        EXPECT_TRUE(hud->isLevelFailed) << "the hazard still fails the level";
        EXPECT_FALSE(Shown("HUD/GameplayStockInventory"));
    }
}

TEST_F(StockPanelInPlay, TheTeachersCatchClosesTheOpenStockPanel) {
    OpenStockPanel();
    if (HasFatalFailure()) return;
    hub->neighbourController->onLevelFailed();
    EXPECT_FALSE(Shown("HUD/GameplayStockInventory"));
    EXPECT_FALSE(hub->playerController->controller3DExample->isActive) << "the catch holds the pupil";
}

// The cell's button takes the size of the sprite it shows: the buy button's, then, once the
// stock holds the item, the use button's, as the shipped sprites give them.
TEST_F(StockPanelInPlay, ACellsButtonTakesTheSizeOfTheBuyOrUseSpriteItShows) {
    OpenStockPanel();
    if (HasFatalFailure()) return;
    GameplayStockInventoryCell* cell = nullptr;
    for (const auto& each : hub->stockInventory->cells)
        if (each && each->cellItem != ItemName::ENERGY_DRINK && PreferenceManager::GetItemCount(each->cellItem) == 0)
            cell = each.get();
    ASSERT_NE(cell, nullptr) << "a cell of an item the fresh stock lacks";
    auto* rect = cell->cellBtn->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const auto buy = platform::SpriteNativeSize(world().content(), cell->buyImage.name);
    const auto use = platform::SpriteNativeSize(world().content(), cell->useImage.name);
    ASSERT_TRUE(buy && use) << "the shipped buy and use sprites give their sizes";
    ASSERT_NE(*buy, *use);
    EXPECT_EQ(cell->cellBtn->image()->sprite.name, cell->buyImage.name);
    EXPECT_EQ(rect->sizeDelta, *buy);
    PreferenceManager::SetItemCountInStock(cell->cellItem, 1);  // bought, as the store panel does
    cell->UpdateCell();
    ASSERT_EQ(cell->transactionType, TransactionType::USE);
    EXPECT_EQ(rect->sizeDelta, *use);
}

}  // namespace

namespace {

// Each cell of the stock panel has a path of its own, its item's name, so an input script buys
// and takes out any item the way a finger does: one tap on the cell's button buys a unit, the
// next takes it into the hands' tray.
TEST_F(StockPanelInPlay, AScriptBuysAndTakesOutEachItemOfThePanelByItsCellsPath) {
    // From the splash on, whose item catalog prices the cells.
    BuildAfterSplash(1, 1);
    if (HasFatalFailure()) return;
    GameObject* tutorial = Object("Ep1Level1(Clone)/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    world().Destroy(tutorial);
    world().Step(9);
    PreferenceManager::SetCurrentBalance(100000);
    std::vector<ItemName> offered;
    for (const auto& cell : hub->stockInventory->cells)
        if (cell && cell->cellItem != ItemName::ENERGY_DRINK && offered.size() < 4) offered.push_back(cell->cellItem);
    // As many as the tray's four slots take.
    ASSERT_GE(offered.size(), 2u) << "a panel of one item would not show the paths apart";
    const std::string content = "HUD/GameplayStockInventory/InventoryScroll/Content/";
    for (const ItemName item : offered) {
        SCOPED_TRACE(platform::EnumName(item));
        const std::string button = content + platform::EnumName(item) + "/Button";
        // The tray's stock button opens the panel; one tap on the cell buys, the next takes out;
        // the panel's close lets the game run on while the item flies to the hands.
        platform::Json actions = platform::Json::array();
        actions.push_back({{"click", "HUD/InventoryTrayCanvas/OpenStoreButton"}});
        for (int tap = 0; tap < 2; ++tap) {
            actions.push_back({{"wait", 0.3}});
            actions.push_back({{"click", button}});
        }
        actions.push_back({{"wait", 0.3}});
        actions.push_back({{"click", "HUD/GameplayStockInventory/CloseButton"}});
        actions.push_back({{"wait", 1.5}});
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(actions, "stock.json", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
        const int stockBefore = PreferenceManager::GetItemCount(item);
        const int balanceBefore = PreferenceManager::GetCurrentBalance();
        for (const double end = world().unscaledTime() + 3; world().unscaledTime() < end;) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        const InventoryItem* entry = InventoryList::instance->GetItem(item);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), balanceBefore - entry->price) << "one unit bought";
        EXPECT_EQ(PreferenceManager::GetItemCount(item), stockBefore) << "and taken out again";
    }
}

// The energy drink's cell has no button (energy is unlimited): from the very frame the tray's
// stock button opens the panel, and not only once its cells have started a frame later.
TEST_F(StockPanelInPlay, TheEnergyDrinksCellShowsNoButtonFromTheFrameThePanelOpens) {
    Build(1, 1);
    if (HasFatalFailure()) return;
    GameObject* tutorial = Object("Ep1Level1(Clone)/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    world().Destroy(tutorial);
    world().Step(9);
    const std::string cell = "HUD/GameplayStockInventory/InventoryScroll/Content/ENERGY_DRINK";
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Parse(
        platform::Json::parse(R"([{"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}, {"wait": 0.5}])"), "open.json",
        errors);
    ASSERT_TRUE(script);
    bool opened = false;
    for (int frame = 0; frame < 20 && !script->ended(world()); ++frame) {
        script->ApplyDue(world(), nullptr);
        opened = opened || Shown("HUD/GameplayStockInventory");
        if (opened) {
            SCOPED_TRACE(frame);
            EXPECT_FALSE(Shown(cell + "/Button")) << "the cell's button shows";
            EXPECT_TRUE(Shown(cell + "/InfiniteSign")) << "the infinity sign does not";
        }
        world().RunFrame();
    }
    EXPECT_TRUE(opened) << "the stock button opened the panel";
}

}  // namespace
