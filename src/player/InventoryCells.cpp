/*
 * Runs the stock cells, which show how many units of one item kind are owned and buy or equip
 * them. Init copies the catalog entry, binds the button and calls UpdateCell; a tap goes through
 * BtnEvent, which changes the stock and then refreshes the cell. Counts and coins live in
 * PreferenceManager, so cells keep no total of their own and must be updated after each change.
 * The in-level cell overrides UpdateCell and BtnEvent to switch between buying and using, and
 * reports lockpick taps to the tutorial.
 */
#include "player/InventoryCells.h"

#include "game_core/hud/Toast.h"
#include "game_core/level/HubParts.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/GameplayStockInventory.h"
#include "player/InventoryManager.h"

PL_REGISTER(InventoryMenuCell)
PL_REGISTER(GameplayStockInventoryCell)

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

namespace {
void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
template <typename T>
void ShowObjectOf(const Ref<T>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
TutorialsHandler* TutorialRunner() { return TutorialsHandler::instance.get(); }
}  // namespace

// --- menu cell -----------------------------------------------------------------------------

void InventoryMenuCell::Start() { Init(); }

std::string InventoryMenuCell::KindName() const { return platform::EnumName(cellItem); }

void InventoryMenuCell::Init() {
    // Set before the display is built, because the last step of Init reads the flag to swap the
    // count badge and the button for the infinite sign.
    if (cellItem == ItemName::ENERGY_DRINK) isItemInfinite = true;
    const InventoryList* catalog = InventoryList::instance.get();
    const InventoryItem* entry = catalog ? catalog->GetItem(cellItem) : nullptr;
    if (entry) {
        inventoryItem = *entry;
        if (cellItemImage) cellItemImage->sprite = entry->itemTrayImage;
        if (itemName) itemName->text = entry->inventoryName.empty() ? KindName() : entry->inventoryName;
        if (itemPrice) itemPrice->text = std::to_string(entry->price);
    } else {
        // Clearing the entry makes PurchaseItem return early for this kind.
        inventoryItem.reset();
    }
    if (cellBtn) {
        // Set-up runs once per cell; the binding replaces any earlier one of this cell's.
        cellBtn->onClick.RemoveAllListeners();
        Ref<InventoryMenuCell> self(this);
        cellBtn->onClick.AddListener([self] {
            if (self) self->BtnEvent();
        });
    }
    // A virtual call: for an in-level cell it also chooses BUY or USE and sets the button faces.
    UpdateCell();
    if (isItemInfinite) {
        ShowObjectOf(itemAmountBG, false);
        ShowObjectOf(cellBtn, false);
        Show(infiniteSign, true);
    }
}

void InventoryMenuCell::UpdateCell() {
    const int count = PreferenceManager::GetItemCount(cellItem);
    if (previousItemQuantity) previousItemQuantity->text = std::to_string(count);
    if (itemAmountBG) itemAmountBG->sprite = count == 0 ? redImage : greenImage;
}

void InventoryMenuCell::PurchaseItem() {
    // A kind the catalog lacks has no price and cannot be bought.
    if (!inventoryItem) return;
    const int price = inventoryItem->price;
    // A balance equal to the price is enough. With a price of 50, a balance of 50 drops to 0 and
    // the stock grows by one, while 49 opens the coin menu, if there is a store, and changes
    // nothing.
    if (PreferenceManager::currentBalance < price) {
        Constant::LogDesignEvent("Inventory:NotEnoughCoins:" + KindName());
        if (StoreMenu* store = StoreMenu::Instance.get()) store->SpawnCoinsMenu();
        return;
    }
    Constant::LogDesignEvent("Inventory:PurchaseSuccess:" + KindName());
    PreferenceManager::SetCurrentBalance(PreferenceManager::currentBalance - price);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Sink, "金币", static_cast<float>(price), "InventoryItem",
                               KindName());
    PreferenceManager::SetItemCountInStock(cellItem, PreferenceManager::GetItemCount(cellItem) + 1);
}

void InventoryMenuCell::BtnEvent() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundManager::SoundEfect::BUTTONCLICKSOUND);
    Constant::LogDesignEvent("Inventory:Tap:" + KindName());
    PurchaseItem();
    // Runs after a refused purchase too; it rereads the stored count, so the cell then shows the
    // same number as before.
    UpdateCell();
    if (MenuHeadeHandler* own = header.get()) own->UpdateHeaderStats();
    for (MenuHeadeHandler* each : world().FindObjectsOfType<MenuHeadeHandler>()) each->UpdateHeaderStats();
}

// --- in-level cell -------------------------------------------------------------------------

void GameplayStockInventoryCell::Start() {
    // Found before Init, since Init calls UpdateCell, which refreshes the panel's coins through
    // this reference.
    stock = GetComponentInParent<GameplayStockInventory>();
    Init();
}

void GameplayStockInventoryCell::OnEnable() { StartCoroutine(ShowTutorialArrow()); }

Routine GameplayStockInventoryCell::ShowTutorialArrow() {
    // The tutorial state is read after the wait, so a tutorial step that begins within 0.2 seconds
    // of the cell being enabled still gets its arrow.
    co_await WaitForSeconds{0.2f};
    const TutorialsHandler* runner = TutorialRunner();
    if (cellItem == ItemName::LOCKPICK && runner && runner->CurrentTutorialIs(TutorialType::ITEM_PURCHASE_TUTORIAL))
        Show(tutorialImage, true);
}

void GameplayStockInventoryCell::UpdateCell() {
    InventoryMenuCell::UpdateCell();
    if (GameplayStockInventory* panel = stock.get()) panel->UpdateCoins();
    // The stock alone decides the mode: a count of 0 gives BUY with coin and price shown, a count
    // of 3 gives USE with both hidden. BtnEvent relies on the mode stored here.
    const bool buy = PreferenceManager::GetItemCount(cellItem) == 0;
    transactionType = buy ? TransactionType::BUY : TransactionType::USE;
    if (platform::Button* button = cellBtn.get()) {
        if (platform::Image* face = button->image()) face->sprite = buy ? buyImage : useImage;
        button->spriteState.pressedSprite = buy ? buyImageP : useImageP;
    }
    Show(coinObject, buy);
    ShowObjectOf(itemPrice, buy);
}

void GameplayStockInventoryCell::BtnEvent() {
    Constant::LogDesignEvent("Inventory:Tap:" + KindName());
    TutorialsHandler* runner = TutorialRunner();
    if (transactionType == TransactionType::BUY) {
        // PurchaseItem returns no result, so success is read from the count: 0 before and 1 after
        // is a purchase, 0 and 0 a refusal.
        const int before = PreferenceManager::GetItemCount(cellItem);
        PurchaseItem();
        // A successful purchase turns the cell to USE, so the next tap equips the unit; a refused
        // one leaves it on BUY.
        UpdateCell();
        // The tutorial moves on to the equip step only once the lockpick is really owned.
        if (cellItem == ItemName::LOCKPICK && runner && PreferenceManager::GetItemCount(cellItem) > before)
            runner->HandlePostPurchaseTutorial();
        return;
    }
    Constant::LogDesignEvent("Inventory:Use:" + KindName());
    // Comes before the check for room, so a full inventory does not hold back the tutorial step.
    if (cellItem == ItemName::LOCKPICK && runner) {
        Show(tutorialImage, false);
        runner->LockPickTutorialCompletionHandling();
    }
    InventoryManager* inventory = level_hub::Inventory();
    if (inventory && inventory->IsInventoryFull()) {
        if (Toast* toast = Toast::current.get()) toast->Show("Inventory is already full, drop or use items to add", 1.5f);
        return;
    }
    EquipItem();
}

void GameplayStockInventoryCell::EquipItem() {
    if (InventoryManager* inventory = level_hub::Inventory()) inventory->GetItemFromStock(cellItem);
    // Rereads the count after the unit is taken; if none is left, the cell goes back to BUY.
    UpdateCell();
}
