#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/level/GameManager.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/inventory/GameplayStockInventory.h"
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
