/*
 * Answers the open-store button: it logs the tap and plays the click sound, and during the
 * door-lock tutorial it also prepares the stock panel, moves on to the purchase tutorial and hands
 * out the coins for it.
 */
#include "player/inventory/InventoryTrayCanvas.h"

#include "game_core/level/GameManager.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/ScaleAnim.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/InventoryList.h"

PL_REGISTER(InventoryTrayCanvas)

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

void InventoryTrayCanvas::TutorialHandlingForTrayButton() {
    Constant::LogDesignEvent("Gameplay:InventoryTap");
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    TutorialsHandler* runner = TutorialsHandler::instance.get();
    if (!runner || !runner->CurrentTutorialIs(TutorialType::DOOR_LOCK_TUTORIAL)) return;

    // Stops the component that makes the button pulse, now that the tutorial has its press.
    if (openStoreButton) openStoreButton->SetEnabled(false);
    GameManager* hub = GameManager::Instance.get();
    GameplayStockInventory* stock = hub ? hub->stockInventory.get() : nullptr;
    if (stock) {
        if (stock->closeStoreBtn) stock->closeStoreBtn->gameObject().SetActive(false);
        stock->ShowTutorialStuff();
    }
    // Completion comes first, while currentTutorial still names the door-lock step; starting the
    // next one may replace it.
    runner->CompleteTutorial(runner->currentTutorial);
    runner->StartTutorial(TutorialType::ITEM_PURCHASE_TUTORIAL);
    // The lockpick is paid for by the tutorial: the player gets exactly its price.
    const InventoryList* catalog = InventoryList::instance.get();
    const InventoryItem* lockpick = catalog ? catalog->GetItem(ItemName::LOCKPICK) : nullptr;
    // Without a catalog or a lockpick entry the step gives 0 coins, but the tutorial still
    // advances.
    runner->GiveCoinsForStep(lockpick ? lockpick->price : 0);
    // The pulse can stop at any size, so the scale is set back to 1.
    if (openStoreButton) openStoreButton->transform().SetLocalScale(Vector3{1.0f});
}
