#include "player/inventory/GameplayStockInventory.h"

#include "game_core/hud/HUD.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/inventory/GameplayStockInventoryCellsGenerator.h"
#include "player/inventory/InventoryCellsGenerator.h"
#include "player/pupil/PlayerController.h"

PL_REGISTER(GameplayStockInventory)

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

void GameplayStockInventory::Start() {
    UpdateCoins();
    if (auto* found = GetComponentInChildren<GameplayStockInventoryCellsGenerator>(true)) cellsGenerator = found;
}

GameplayStockInventoryCellsGenerator* GameplayStockInventory::CellsGenerator() {
    if (!cellsGenerator) cellsGenerator = GetComponentInChildren<GameplayStockInventoryCellsGenerator>(true);
    return cellsGenerator.get();
}

void GameplayStockInventory::Init() {
    if (GameplayStockInventoryCellsGenerator* generator = CellsGenerator()) generator->GenerateInventoryItems();
    if (cells.empty())
        for (GameplayStockInventoryCell* cell : GetComponentsInChildren<GameplayStockInventoryCell>(true))
            cells.emplace_back(cell);
}

void GameplayStockInventory::UpdateCoins() {
    if (coinText) coinText->text = std::to_string(PreferenceManager::GetCurrentBalance());
}

void GameplayStockInventory::OnEnable() {
    shown_.Drop();
    // The slow motion is the panel's only without a tutorial runner; a step's time is its own.
    if (!TutorialsHandler::instance) shown_.NoteTimeScale();
    shown_.NoteMovementControls();
    shown_.NoteFreedom(true);
    UpdateChildCells();
    Constant::LogDesignEvent("Inventory:Show");
    const TutorialsHandler* runner = TutorialsHandler::instance.get();
    if (!runner) {
        Time::SetTimeScale(0.2f);
    } else if (runner->CurrentTutorialIs(TutorialType::NONE) && accessBlocker && accessBlocker->activeSelf()) {
        normalizeInventory();
    }
    if (PlayerController* player = level_hub::Player()) player->StopPlayerMovementRotation();
    if (HUD* hud = level_hub::Hud()) hud->Toggle_MovementControls(false);
}

void GameplayStockInventory::OnDisable() {
    Constant::LogDesignEvent("Inventory:Close");
    // Unlike a close that sets the time scale to 1, frees the pupil and shows the movement
    // controls whatever was there, the panel gives back what its opening found: opened under a
    // pause or the rewarded-video panel, in a tutorial step that had put the joystick away, or
    // while a panel beneath held the pupil, it leaves those as they were.
    TutorialsHandler* runner = TutorialsHandler::instance.get();
    // Closed with the lock pick's step still to do (her catch closes it): that ends the step.
    if (runner) runner->StockTrayLeftHandling();
    if (runner && runner->CurrentTutorialIs(TutorialType::USE_ITEM_TUTORIIAL)) {
        // The use-item step keeps the pupil where its lock pick is to be used.
        shown_.Drop();
        return;
    }
    if (!shown_.taken()) {
        if (!runner) Time::SetTimeScale(1);
        if (PlayerController* player = level_hub::Player()) player->ResumePlayerMovementRotation();
        if (HUD* hud = level_hub::Hud()) hud->Toggle_MovementControls(true);
        return;
    }
    shown_.GiveBack();
    shown_.Drop();
}

void GameplayStockInventory::normalizeInventory() {
    if (accessBlocker) accessBlocker->SetActive(false);
    if (closeStoreBtn) closeStoreBtn->gameObject().SetActive(true);
    if (platform::ScrollRect* view = inventoryRect.get()) {
        view->horizontal = true;
        view->SetHorizontalNormalizedPosition(0);
    }
}

void GameplayStockInventory::ShowTutorialStuff() {
    if (accessBlocker) accessBlocker->SetActive(true);
    platform::ScrollRect* view = inventoryRect.get();
    if (view) view->horizontal = false;
    const TutorialsHandler* runner = TutorialsHandler::instance.get();
    if (!runner || !view) return;
    if (!runner->CurrentTutorialIs(TutorialType::ITEM_PURCHASE_TUTORIAL) &&
        !runner->CurrentTutorialIs(TutorialType::DOOR_LOCK_TUTORIAL))
        return;
    int at = -1;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] && cells[i]->cellItem == ItemName::LOCKPICK) {
            at = static_cast<int>(i);
            break;
        }
    const float position = at < 0 ? -0.01f : static_cast<float>(at + 1) / static_cast<float>(cells.size()) - 0.01f;
    view->SetHorizontalNormalizedPosition(position);
}
