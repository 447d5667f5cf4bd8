/*
 * Runs one cell of the in-level stock panel, which buys while no unit is owned and takes a unit
 * into play otherwise. UpdateCell picks that mode from the stored count and BtnEvent acts on the
 * mode picked last, so each change of the count made here is followed by UpdateCell. Buying goes
 * through the base class's PurchaseItem, using goes through the level's InventoryManager, and
 * lockpick presses also move the tutorial along.
 */
#include "player/inventory/GameplayStockInventoryCell.h"

#include "game_core/hud/Toast.h"
#include "game_core/level/HubParts.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/InventoryCellSupport.h"
#include "player/inventory/InventoryManager.h"

PL_REGISTER(GameplayStockInventoryCell)

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

namespace {
TutorialsHandler* TutorialRunner() { return TutorialsHandler::instance.get(); }
}  // namespace

// SetUpOnce calls this before Init, so the panel is known by the first UpdateCell.
void GameplayStockInventoryCell::FindOwners() { stock = GetComponentInParent<GameplayStockInventory>(); }

void GameplayStockInventoryCell::OnEnable() {
    InventoryMenuCell::OnEnable();
    StartCoroutine(ShowTutorialArrow());
}

Routine GameplayStockInventoryCell::ShowTutorialArrow() {
    // The generator assigns cellItem after instantiating the cell, so the kind may still be unset
    // when OnEnable starts this routine; it is read only after the wait.
    co_await WaitForSeconds{0.2f};
    const TutorialsHandler* runner = TutorialRunner();
    if (cellItem == ItemName::LOCKPICK && runner && runner->CurrentTutorialIs(TutorialType::ITEM_PURCHASE_TUTORIAL))
        inventory_cell_support::Show(tutorialImage, true);
}

void GameplayStockInventoryCell::UpdateCell() {
    InventoryMenuCell::UpdateCell();
    if (GameplayStockInventory* panel = stock.get()) panel->UpdateCoins();
    const bool buy = PreferenceManager::GetItemCount(cellItem) == 0;
    transactionType = buy ? TransactionType::BUY : TransactionType::USE;
    if (platform::Button* button = cellBtn.get()) {
        if (platform::Image* face = button->image()) {
            face->sprite = buy ? buyImage : useImage;
            face->SetNativeSize();
        }
        button->spriteState.pressedSprite = buy ? buyImageP : useImageP;
    }
    inventory_cell_support::Show(coinObject, buy);
    inventory_cell_support::ShowObjectOf(itemPrice, buy);
}

void GameplayStockInventoryCell::BtnEvent() {
    Constant::LogDesignEvent("Inventory:Tap:" + KindName());
    TutorialsHandler* runner = TutorialRunner();
    if (transactionType == TransactionType::BUY) {
        // PurchaseItem returns nothing and can refuse, so success is read from the count rising,
        // for example from 0 to 1.
        const int before = PreferenceManager::GetItemCount(cellItem);
        PurchaseItem();
        UpdateCell();
        // The tutorial moves on to the equip step only once the lockpick is really owned.
        if (cellItem == ItemName::LOCKPICK && runner && PreferenceManager::GetItemCount(cellItem) > before)
            runner->HandlePostPurchaseTutorial();
        // UpdateCell may just have switched the cell to USE; without this return the buying press
        // would also take the item.
        return;
    }
    Constant::LogDesignEvent("Inventory:Use:" + KindName());
    if (cellItem == ItemName::LOCKPICK && runner) {
        inventory_cell_support::Show(tutorialImage, false);
        runner->LockPickTutorialCompletionHandling();
    }
    InventoryManager* inventory = level_hub::Inventory();
    // Turned away before a unit leaves the stock; going on would make AddToInventory drop the held
    // item in single play.
    if (inventory && inventory->IsInventoryFull()) {
        if (Toast* toast = Toast::current.get()) toast->Show("Inventory is already full, drop or use items to add", 1.5f);
        return;
    }
    EquipItem();
}

void GameplayStockInventoryCell::EquipItem() {
    if (InventoryManager* inventory = level_hub::Inventory()) inventory->GetItemFromStock(cellItem);
    // Taking the last unit, count 1 to 0, turns the cell back to BUY.
    UpdateCell();
}
