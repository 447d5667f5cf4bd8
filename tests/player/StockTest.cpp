/*
 * Checks how items are bought, kept in stock and put to use during play. A catalog supplies the
 * price and template path of a kind, a panel cell turns a tap into a purchase or a use, and the
 * stored balance and counts hold the outcome, with analytics events and toasts beside them. The
 * main fixture lays a small catalog over the gameplay scene, and two others extend it for the
 * order of the cells and for the tutorial steps. Cells fill themselves in on the first frame after
 * the panel opens, so stock counts and catalog changes have to be in place before Open. One test
 * loads the shipped content in a world of its own.
 */
#include <string>
#include <vector>

#include "game_core/hud/Toast.h"
#include "game_core/level/LevelRecommendedItems.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "platform/input/Joystick.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/ScrollRect.h"
#include "player/HandsScene.h"
#include "player/energy/EnergyManager.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/inventory/GameplayStockInventoryCellsGenerator.h"
#include "player/inventory/InventoryCellsGenerator.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryMenuCell.h"
#include "player/inventory/InventoryRecords.h"
#include "player/inventory/InventoryTrayCanvas.h"

using Pranklore_5::ItemCollection;
using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

namespace {

// Leaves the display name and the address prefix at their defaults. The tests rely on that: the
// cell then shows the kind's name, and the path gets the default prefix.
InventoryItem Entry(ItemName kind, int price, std::string resource) {
    InventoryItem entry;
    entry.itemName = kind;
    entry.price = price;
    entry.itemNameInResources = std::move(resource);
    return entry;
}

/// The gameplay scene with a small catalog and the shipped stock panel built over it.
class StockPanel : public HandsScene {
protected:
    void SetUp() override {
        HandsScene::SetUp();
        // A failed ASSERT leaves only the function it stands in, so the base SetUp can fail and
        // still return here. Going on would use objects that were never set.
        if (HasFatalFailure()) return;
        GameObject* catalogObject = world().CreateGameObject("Catalog");
        catalog = catalogObject->AddComponent<InventoryList>();
        // The order counts: the hammer has to stay at index 3, where one test removes it. The
        // prices are also the exact amounts on which the purchase tests are built.
        catalog->inventoryItems = {Entry(ItemName::ENERGY_DRINK, 50, "EnergyDrink"),
                                   Entry(ItemName::MOUSETRAP, 100, "MouseTrap"),
                                   Entry(ItemName::LOCKPICK, 200, "Lockpick"), Entry(ItemName::HAMMER, 150, "Hammer")};
        recommendations = world().CreateGameObject("Recommendations")->AddComponent<LevelRecommendedItems>();
        // The table starts out as the component leaves it; the cell order test fills it in for
        // each of its cases.
        catalog->levelRecommendations = recommendations;
        Item(ItemName::MOUSETRAP, Eye() + Vector3{0, 5, 0});  // the trap's hand model

        panel = hub->stockInventory.get();
        ASSERT_NE(panel, nullptr) << "the HUD carries the stock panel";
        // Open works by switching the panel from inactive to active, so a panel that was already
        // showing would make the opening tests meaningless.
        ASSERT_FALSE(panel->gameObject().activeSelf());
        ASSERT_FALSE(panel->cells.empty()) << "the hub built the cells when it started";
        store = StoreMenu::Instance.get();
        ASSERT_NE(store, nullptr);
    }

    // Opening has side effects beyond the cells: it slows the time, stops the player and hides the
    // stick until the panel is closed.
    void Open() {
        panel->gameObject().SetActive(true);
        Frames(1);  // the cells start
    }
    // Gives the first live cell of a kind, or null. Many tests use the result unchecked, which
    // holds as long as the shipped panel has a cell for that kind.
    GameplayStockInventoryCell* Cell(ItemName kind) {
        for (const auto& cell : panel->cells)
            if (cell && cell->cellItem == kind) return cell.get();
        return nullptr;
    }
    // The ids come in the order in which the events were recorded and include those from the
    // scene's start, so tests look for an id and do not compare the whole list.
    std::vector<std::string> Design() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    bool Has(const std::string& id) {
        // Kept in a variable because Design builds a new vector on each call, and both iterators
        // must come from the same one.
        const auto design = Design();
        return std::find(design.begin(), design.end(), id) != design.end();
    }

    // All four point to objects of the scene and are valid only after SetUp has finished without a
    // fatal failure.
    InventoryList* catalog = nullptr;
    LevelRecommendedItems* recommendations = nullptr;
    GameplayStockInventory* panel = nullptr;
    StoreMenu* store = nullptr;
};

// Two cakes are added to show that the first wins: its price is 10, not 99, and its path uses
// Cake, not Other. A prefix of its own replaces the default one. A kind without an entry gives an
// empty path and a null item, so callers have to check for both.
TEST_F(StockPanel, TheCatalogFindsTheFirstEntryAndJoinsItsPathWithASlash) {
    InventoryItem custom = Entry(ItemName::CAKE, 10, "Cake");
    custom.itemAddressPrefix = "Props";
    catalog->inventoryItems.push_back(custom);
    catalog->inventoryItems.push_back(Entry(ItemName::CAKE, 99, "Other"));
    struct Case {
        ItemName kind;
        std::string path;
    } cases[] = {{ItemName::MOUSETRAP, "ItemsToSpawn\\/MouseTrap"}, {ItemName::CAKE, "Props/Cake"}, {ItemName::VASE, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumName(c.kind));
        EXPECT_EQ(catalog->GetItemPath(c.kind), c.path);
    }
    EXPECT_EQ(catalog->GetItem(ItemName::CAKE)->price, 10);
    EXPECT_EQ(catalog->GetItem(ItemName::VASE), nullptr);
}

// The balance equals the price of 100, which must be enough and leave exactly 0. The popup test,
// one coin short, covers the other side of that limit.
TEST_F(StockPanel, AnEmptyStockBuysAndAFilledOneUses) {
    PreferenceManager::SetCurrentBalance(100);
    Open();
    GameplayStockInventoryCell* trap = Cell(ItemName::MOUSETRAP);
    ASSERT_NE(trap, nullptr);
    // With none in stock the cell is set up for buying: red badge, buy button, coin and price. The
    // purchase below has to change all of these on the same cell without the panel being opened
    // again.
    EXPECT_EQ(trap->transactionType, TransactionType::BUY);
    EXPECT_EQ(trap->itemAmountBG->sprite.name, "RedBadge");
    EXPECT_EQ(trap->cellBtn->image()->sprite.name, "BuyButton");
    EXPECT_TRUE(trap->coinObject->activeSelf());
    EXPECT_TRUE(trap->itemPrice->gameObject().activeSelf());
    EXPECT_EQ(trap->itemPrice->text, "100");
    EXPECT_EQ(trap->itemName->text, "MOUSETRAP") << "the kind's name stands in for an empty display name";

    trap->cellBtn->Click();
    // The running balance and the stored one are read separately, so a purchase that updates just
    // one of them is caught.
    EXPECT_EQ(PreferenceManager::currentBalance, 0);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 0);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::MOUSETRAP), 1);
    EXPECT_EQ(trap->previousItemQuantity->text, "1");
    EXPECT_EQ(trap->itemAmountBG->sprite.name, "GreenBadge");
    EXPECT_EQ(trap->transactionType, TransactionType::USE);
    EXPECT_EQ(trap->cellBtn->image()->sprite.name, "UseButton");
    // The pressed look is set apart from the normal sprite and has to change along with it.
    EXPECT_EQ(trap->cellBtn->spriteState.pressedSprite.name, "UseButtonPressed");
    EXPECT_FALSE(trap->coinObject->activeSelf());
    EXPECT_EQ(panel->coinText->text, "0");
    EXPECT_EQ(inventory->currentItem.get(), nullptr) << "a bought unit stays in the stock";
    EXPECT_TRUE(Has("Inventory:Tap:MOUSETRAP"));
    EXPECT_TRUE(Has("Inventory:PurchaseSuccess:MOUSETRAP"));
    // All the details must match within a single event, and one such event among all those
    // recorded is enough. The amount has to be the price paid.
    bool sink = false;
    for (const auto& e : events())
        if (e.kind == platform::sdk::AnalyticsEventKind::Resource)
            sink = sink || (e.flow == platform::sdk::ResourceFlow::Sink && e.currency == "金币" && e.amount == 100 &&
                            e.itemType == "InventoryItem" && e.itemId == "MOUSETRAP");
    EXPECT_TRUE(sink);
}

// The hammer costs 150 and the balance is 149. The refusal must leave both balances, the count and
// the cell's mode as they were, open the coins popup and report the shortage but no purchase.
TEST_F(StockPanel, ABalanceOneCoinShortBuysNothingAndOpensTheCoinsPopup) {
    PreferenceManager::SetCurrentBalance(149);
    Open();
    Cell(ItemName::HAMMER)->cellBtn->Click();
    EXPECT_EQ(PreferenceManager::currentBalance, 149);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 149);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 0);
    EXPECT_EQ(Cell(ItemName::HAMMER)->transactionType, TransactionType::BUY);
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_COINS_MENU);
    EXPECT_TRUE(store->notEnoughCoinsPanel->activeSelf());
    EXPECT_TRUE(Has("Inventory:NotEnoughCoins:HAMMER"));
    EXPECT_FALSE(Has("Inventory:PurchaseSuccess:HAMMER"));
}

// The cell was built when the hub started, but it looks up its entry when it starts on opening.
// Removing the entry in between therefore leaves a cell with no name. A balance of 1000 rules out
// a lack of coins as the reason for the refusal.
TEST_F(StockPanel, AKindMissingFromTheCatalogShowsABlankCellAndCannotBeBought) {
    PreferenceManager::SetCurrentBalance(1000);
    catalog->inventoryItems.erase(catalog->inventoryItems.begin() + 3);  // the hammer
    Open();
    GameplayStockInventoryCell* hammer = Cell(ItemName::HAMMER);
    EXPECT_EQ(hammer->itemName->text, "");
    hammer->cellBtn->Click();
    EXPECT_EQ(PreferenceManager::currentBalance, 1000);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 0);
}

// Starting with two units lets the count show both outcomes: a successful use takes it from 2 to
// 1, and the refused one leaves it at 1.
TEST_F(StockPanel, UsingAStockItemPutsItIntoTheHandsUnlessTheSlotsAreFull) {
    PreferenceManager::SetItemCountInStock(ItemName::MOUSETRAP, 2);
    Open();
    Cell(ItemName::MOUSETRAP)->cellBtn->Click();
    // The item in the hands is created from the template at the catalog's path, so this also
    // proves that the path leads to a real template.
    ItemCollection* trap = inventory->currentItem.get();
    ASSERT_NE(trap, nullptr) << "the template at the catalog path was created";
    EXPECT_EQ(trap->itemName, ItemName::MOUSETRAP);
    EXPECT_TRUE(trap->isPersistentItem);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::MOUSETRAP), 1);
    EXPECT_EQ(Cell(ItemName::MOUSETRAP)->previousItemQuantity->text, "1");
    EXPECT_TRUE(Has("Inventory:Use:MOUSETRAP"));

    std::vector<std::string> toasts;
    const auto listener = Toast::shown.AddListener([&](const std::string& text) { toasts.push_back(text); });
    GameObject* toastObject = world().CreateGameObject("Toast");
    toastObject->AddComponent<Toast>();
    panel->gameObject().SetActive(false);
    // The trap is already carried, so three hammers fill the remaining slots. The check after the
    // loop guards this, since with a free slot the use would succeed and no toast would appear.
    for (int i = 0; i < 3; ++i) Collected(ItemName::HAMMER);
    ASSERT_TRUE(inventory->IsInventoryFull());
    Open();
    Cell(ItemName::MOUSETRAP)->cellBtn->Click();
    // The listener writes to the local list, so it has to be removed before that list goes out of
    // scope.
    Toast::shown.RemoveListener(listener);
    EXPECT_EQ(toasts, (std::vector<std::string>{"Inventory is already full, drop or use items to add"}));
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::MOUSETRAP), 1);
}

TEST_F(StockPanel, ADependencyItemTakenFromTheStockHurtsAPlayerWithoutItsWornItemAtOnce) {
    // The template is registered in the default folder, so an entry with no prefix of its own
    // finds it. It needs gloves, which the player does not wear, and names the state he falls into
    // without them.
    content_->AddTemplate("ItemsToSpawn/TestBeehive", R"({"object": {"name": "TestBeehive", "components": [
        {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
        {"type": "DependancyBasedItemCollection", "itemName": "BEEHIVE", "isInventoryItem": true,
         "dependencyObject": {"dependancyToCollect": "GLOVES", "changePlayerState": "LIZZARDBITTEN"}}]}})");
    catalog->inventoryItems.push_back(Entry(ItemName::BEEHIVE, 10, "TestBeehive"));
    PreferenceManager::SetItemCountInStock(ItemName::BEEHIVE, 2);
    // Goes straight to the inventory manager, without panel or cell. Taking the item succeeds even
    // though it hurts him: the state changes within the call, and the hive still ends up as the
    // current item.
    EXPECT_TRUE(hub->inventoryManager->GetItemFromStock(ItemName::BEEHIVE));
    EXPECT_EQ(player->playerState(), PlayerState::LIZZARDBITTEN);
    EXPECT_EQ(inventory->currentItem->itemName, ItemName::BEEHIVE) << "it is carried all the same";
}

// The drink's cell has no button, so it can be neither bought nor used from the panel. The
// infinity sign takes the place of the amount badge, and the two must not show together.
TEST_F(StockPanel, TheEnergyDrinkCellComesFirstWithTheInfinitySignAndNoButton) {
    Open();
    GameplayStockInventoryCell* drink = panel->cells.front().get();
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(drink->cellItem, ItemName::ENERGY_DRINK);
    EXPECT_TRUE(drink->isItemInfinite);
    EXPECT_TRUE(drink->infiniteSign->activeSelf());
    EXPECT_FALSE(drink->itemAmountBG->gameObject().activeSelf());
    EXPECT_FALSE(drink->cellBtn->gameObject().activeSelf());
}

TEST_F(StockPanel, OpeningSlowsTheGameAndStopsThePlayerAndClosingRestoresBoth) {
    // Sets a known scale first, so the 1 read after closing is a real restoration.
    Time::SetTimeScale(1);
    Open();
    // A fifth of normal speed, so the game goes on slowly behind the panel and does not stop.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_FALSE(hud->joystickControl->gameObject().activeSelf());
    EXPECT_TRUE(Has("Inventory:Show"));
    // Closes through the button and not by hiding the object directly, because the close event has
    // to be reported as well.
    panel->closeStoreBtn->Click();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hub->IsInputAllowed);
    EXPECT_TRUE(hud->joystickControl->gameObject().activeSelf());
    EXPECT_TRUE(Has("Inventory:Close"));
}

// Opens the panel by the tray's own button and not by the Open helper, so the link from the tray
// to the panel is tested too.
TEST_F(StockPanel, TheTrayButtonOpensThePanelAndTheBackKeyDoesNotPauseWhileItIsOpen) {
    ASSERT_NE(hub->inventoryTrayCanvas, nullptr);
    Constant::isCinematicEnd = true;
    InventoryTrayCanvas* tray = hub->inventoryTrayCanvas.get();
    tray->openStoreButton->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(Has("Gameplay:InventoryTap"));
    PressBack();
    // The back key gets two frames to take effect, so a pause screen that came one frame late
    // would still be noticed.
    Frames(2);
    EXPECT_FALSE(hud->PauseScreen->activeSelf());
}

/// A generator of real cells, alone, over the test's recommendation table.
class StockCellOrder : public StockPanel {
protected:
    // Each call makes a new generator, because a generator builds its cells just once. The second
    // generation must add nothing; if it did, the kinds would come back twice and the comparison
    // would fail. Inactive cells are included, and the order of the children is the order on the
    // panel.
    std::vector<ItemName> Generate(std::vector<ItemName> defaults) {
        auto* generator = world().CreateGameObject("Generator")->AddComponent<GameplayStockInventoryCellsGenerator>();
        generator->itemCellPrefab.path = "UI/GameplayStockInventoryCell";
        generator->itemCellsToProduce = std::move(defaults);
        generator->GenerateInventoryItems();
        generator->GenerateInventoryItems();  // once per generator
        std::vector<ItemName> kinds;
        for (auto* cell : generator->GetComponentsInChildren<InventoryMenuCell>(true)) kinds.push_back(cell->cellItem);
        return kinds;
    }
    // Level comes first, then episode. The important items are placed ahead of the recommended
    // ones, so swapping the two lists changes the expected order.
    static LevelWithRecommendations Record(int level, int episode, std::vector<ItemName> important,
                                           std::vector<ItemName> recommended) {
        LevelWithRecommendations record;
        record.LevelIndex = level;
        record.EpisodeIndex = episode;
        record.importantLevelItems = std::move(important);
        record.levelRecommendedItems = std::move(recommended);
        return record;
    }
};

// The number of defaults sets the number of cells, and the drink takes one of them. Three defaults
// without a record give the drink, hammer and gloves, and the lockpick no longer fits. Two
// defaults with a match give the drink and the lockpick from the later record; the records for
// episode 2 and level 3 are passed over.
TEST_F(StockCellOrder, TheLastRecordOfTheLevelAndEpisodeLeadsAndTheDefaultsFillUpToTheirCount) {
    using I = ItemName;
    struct Case {
        const char* name;
        std::vector<LevelWithRecommendations> table;
        std::vector<I> defaults;
        std::vector<I> expected;
    } cases[] = {
        {"no record", {}, {I::HAMMER, I::GLOVES, I::LOCKPICK}, {I::ENERGY_DRINK, I::HAMMER, I::GLOVES}},
        {"last match wins",
         {Record(2, 1, {I::HAMMER}, {}), Record(2, 1, {I::LOCKPICK}, {}), Record(2, 2, {I::CAKE}, {}),
          Record(3, 1, {I::VASE}, {})},
         {I::GLOVES, I::MOUSETRAP},
         {I::ENERGY_DRINK, I::LOCKPICK}},
        {"repeats get one cell",
         {Record(2, 1, {I::HAMMER, I::ENERGY_DRINK}, {I::HAMMER, I::GLOVES})},
         {I::GLOVES, I::MOUSETRAP, I::MOUSETRAP, I::LOCKPICK, I::CAKE},
         {I::ENERGY_DRINK, I::HAMMER, I::GLOVES, I::MOUSETRAP, I::MOUSETRAP}},
    };
    // These statics choose the record, so just those made for level 2 and episode 1 can match. In
    // the last case the drink and hammer are listed twice and get one cell each, then gloves
    // follow. Of the defaults, gloves are skipped as present, but the repeated mousetrap keeps
    // both its cells, which makes five.
    Constant::CurrLevel = 2;
    Constant::currentEpisode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recommendations->levelRecommendedItems = c.table;
        EXPECT_EQ(Generate(c.defaults), c.expected);
    }
}

/// The stock panel inside the door-lock step tutorial.
class StockTutorial : public StockPanel {
protected:
    void SetUp() override {
        StockPanel::SetUp();
        if (HasFatalFailure()) return;
        GameObject* runnerObject = world().CreateGameObject("Tutorials");
        runner = runnerObject->AddComponent<TutorialsHandler>();
        // All four steps are registered although just the first is started here, because opening,
        // buying and using each move the tutorial on to the next of them.
        for (TutorialType type : {TutorialType::DOOR_LOCK_TUTORIAL, TutorialType::ITEM_PURCHASE_TUTORIAL,
                                  TutorialType::ITEM_EQUIP_TUTORIAL, TutorialType::USE_ITEM_TUTORIIAL}) {
            Pranklore_5::Tutorial step;
            step.tutorialType = type;
            // The steps start out unfinished, so the run begins from the first one.
            step.isCompleted = false;
            // The door-lock step asks for the open-store button, so it shows it.
            if (type == TutorialType::DOOR_LOCK_TUTORIAL) step.hudElementsToShow = {HUDElementsID::STORE_BUTTON};
            runner->tutorials.push_back(step);
        }
        // Starting comes after the list is filled, since the step is looked up by its type. The
        // check below stops the tests if it did not become the current one.
        runner->StartTutorial(TutorialType::DOOR_LOCK_TUTORIAL);
        ASSERT_EQ(runner->currentTutorial, TutorialType::DOOR_LOCK_TUTORIAL);
    }
    TutorialsHandler* runner = nullptr;
};

// The grant is the lockpick's price and does not depend on what the player has: 30 + 200 = 230 on
// opening, and 30 again after the purchase.
TEST_F(StockTutorial, TheDoorLockStepPaysExactlyTheLockpickAndLeadsThroughBuyAndUse) {
    PreferenceManager::SetCurrentBalance(30);
    hub->inventoryTrayCanvas->openStoreButton->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(PreferenceManager::currentBalance, 230);
    EXPECT_EQ(runner->currentTutorial, TutorialType::ITEM_PURCHASE_TUTORIAL);
    // While the purchase step runs, the other ways out are shut: a blocker covers the panel,
    // scrolling and the close button are off, and the tray button is disabled.
    EXPECT_TRUE(panel->accessBlocker->activeSelf());
    EXPECT_FALSE(panel->inventoryRect->horizontal);
    EXPECT_FALSE(panel->closeStoreBtn->gameObject().activeSelf());
    EXPECT_FALSE(hub->inventoryTrayCanvas->openStoreButton->enabled());
    Frames(1);
    world().Step(0.25);
    GameplayStockInventoryCell* lockpick = Cell(ItemName::LOCKPICK);
    ASSERT_NE(lockpick, nullptr);
    EXPECT_TRUE(lockpick->tutorialImage->activeSelf()) << "the arrow points at the lockpick in the purchase step";

    // The same button serves both steps. The first tap buys and turns the cell to USE; the second
    // takes the lockpick out of the stock again and puts it into the hands.
    lockpick->cellBtn->Click();
    EXPECT_EQ(PreferenceManager::currentBalance, 30);
    EXPECT_EQ(runner->currentTutorial, TutorialType::ITEM_EQUIP_TUTORIAL);
    EXPECT_EQ(lockpick->transactionType, TransactionType::USE);

    lockpick->cellBtn->Click();
    EXPECT_EQ(runner->currentTutorial, TutorialType::USE_ITEM_TUTORIIAL);
    EXPECT_FALSE(lockpick->tutorialImage->activeSelf());
    // The equip step closes the panel itself, because its close button was hidden for the
    // tutorial. The blocker has to go too, or it would still be there at the next opening.
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "the step closes the panel";
    EXPECT_FALSE(panel->accessBlocker->activeSelf());
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::LOCKPICK), 0);
    ASSERT_NE(inventory->currentItem.get(), nullptr);
    EXPECT_EQ(inventory->currentItem->itemName, ItemName::LOCKPICK);
}

TEST_F(StockTutorial, AFailedLockpickPurchaseKeepsThePurchaseStep) {
    hub->inventoryTrayCanvas->openStoreButton->GetComponent<platform::Button>()->Click();
    // Set after the opening, because opening pays out 200 coins; a lower balance set before it
    // would be topped up and the purchase would go through. 199 is one coin short, so the step
    // must not advance.
    PreferenceManager::SetCurrentBalance(199);
    Frames(1);
    Cell(ItemName::LOCKPICK)->cellBtn->Click();
    EXPECT_EQ(runner->currentTutorial, TutorialType::ITEM_PURCHASE_TUTORIAL);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::LOCKPICK), 0);
}

/// The shipped catalog, kept from the splash scene.
TEST(ShippedCatalog, EveryEntryResolvesToACollectableOfItsKind) {
    // Uses a world of its own with the shipped content, not the fixture's small catalog, so a
    // wrong path or kind in the real data is found here.
    std::vector<platform::LoadError> errors;
    auto content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
    ASSERT_NE(content, nullptr);
    platform::World world(content, {});
    ASSERT_TRUE(world.LoadSceneNow("Splash"));
    // Loading the splash scene sets this instance; there is no catalog to ask before that.
    InventoryList* catalog = InventoryList::instance.get();
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(catalog->levelRecommendations, nullptr);
    for (ItemName kind : {ItemName::MOUSETRAP, ItemName::HAMMER, ItemName::REDDOORKEY, ItemName::GREENDOORKEY,
                          ItemName::BLUEDOORKEY, ItemName::GLOVES, ItemName::ENERGY_DRINK, ItemName::LOCKPICK}) {
        SCOPED_TRACE(platform::EnumName(kind));
        const std::string path = catalog->GetItemPath(kind);
        // An unknown kind gives an empty path, so this separates a kind that is not in the catalog
        // from one whose template cannot be created.
        ASSERT_FALSE(path.empty());
        GameObject* made = world.Instantiate(path, Vector3{0.0f}, Quaternion{});
        ASSERT_NE(made, nullptr);
        auto* item = made->GetComponent<ItemCollection>();
        ASSERT_NE(item, nullptr);
        // A path can lead to a valid item of the wrong kind, which the null checks above would let
        // through.
        EXPECT_EQ(item->itemName, kind);
    }
    // The catalog lives in the splash scene but is needed in play, so it must outlast the scene
    // that created it.
    world.LoadSceneNow("GamePlay");
    EXPECT_NE(InventoryList::instance, nullptr) << "kept across scene loads";
}

}  // namespace

namespace {

TEST_F(StockPanel, ADrinkTakenFromTheStockIsDrunkAtOnceWithoutASlot) {
    auto* energy = world().CreateGameObject("Energy")->AddComponent<EnergyManager>();
    Frames(1);
    // Set after the frame in which the manager starts, so its start-up comes first and 40 is the
    // value the drink adds to.
    energy->Energy(40);
    PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 2);

    hub->inventoryManager->GetItemFromStock(ItemName::ENERGY_DRINK);

    // One unit is used up, from 2 to 1, just as with an item that goes into the hands.
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 1);
    EXPECT_GT(energy->Energy(), 40.0f) << "the drink's energy is added";
    // All slots have to be empty, not just the current one: the drink takes effect at once and
    // must never be left behind as a carried item.
    for (const auto& slot : hub->inventoryManager->inventoryItems) EXPECT_EQ(slot.get(), nullptr);
}

}  // namespace
