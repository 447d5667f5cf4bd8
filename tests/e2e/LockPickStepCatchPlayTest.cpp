// The second level's lock-pick steps show nothing but the tray, and end only in the stock tray:
// buying the pick there, then taking it out. Her catch closes the stock tray, so a step caught
// there is left: the coins given for a pick not bought are taken back as a spend, and at his
// escape the whole HUD is back, as after the store step. Played in the shipped level as a new
// player reaches it: the drink bought in the hall, the stock button at the store room's door, she
// walks in on him there.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

const char* const kCell = "HUD/GameplayStockInventory/InventoryScroll/Content/LOCKPICK/Button";
const char* const kEscape = "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton";

struct CaughtCase {
    const char* name;
    TutorialType caughtIn;
    int cellPresses;  // in the stock tray before she comes: 1 buys the pick
};

class LockPickStepCatch : public LevelScene, public ::testing::WithParamInterface<CaughtCase> {
public:
    LockPickStepCatch() { shippedHouse = true; }

    bool Walks() {
        const Controller3DExample* walker = hub->playerController->controller3DExample.get();
        return walker && walker->isActive && hub->IsInputAllowed;
    }
    /// Coins the resource events moved, and how many of them took back a pick not bought.
    std::pair<long long, int> CoinEvents() {
        long long moved = 0;
        int takenBack = 0;
        for (const auto& e : platform::sdk::Analytics::Current().Events()) {
            if (e.kind != platform::sdk::AnalyticsEventKind::Resource || e.currency != "金币") continue;
            const bool in = e.flow == platform::sdk::ResourceFlow::Source;
            moved += in ? static_cast<long long>(e.amount) : -static_cast<long long>(e.amount);
            takenBack += !in && e.itemId == TutorialsHandler::lockPickNotBought;
        }
        return {moved, takenBack};
    }
};

TEST_P(LockPickStepCatch, TheStepCaughtInTheStockTrayEndsAndHisEscapeGivesTheHudBack) {
    const CaughtCase& c = GetParam();
    nlohmann::json actions = nlohmann::json::parse(R"([{"wait": 20}, {"walkTo": [2.3, -13.3]}, {"wait": 16.9},
        {"walkTo": [0, -11]}, {"walkTo": [0, -8]}, {"click": "HUD/EnergyPanel/EnergyBar/StoreButton"}, {"wait": 0.5},
        {"click": "StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu/OneDrinkForCoins"}, {"wait": 0.5},
        {"walkTo": [2.6, -5]}, {"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}])");
    for (int i = 0; i < c.cellPresses; ++i) {
        actions.push_back({{"wait", 0.5}});
        actions.push_back({{"click", kCell}});
    }
    for (const char* step : {R"({"waitFor": "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton"})",
                             R"({"wait": 0.5})",
                             R"({"click": "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton"})",
                             R"({"wait": 2})"})
        actions.push_back(nlohmann::json::parse(step));
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Parse(actions, "lock_pick_step_catch.json", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    BuildAfterSplash(1, 2, 7);  // the splash's item catalog prices the pick; the runner's seed
    if (HasFatalFailure()) return;
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    TutorialsHandler* handler = TutorialsHandler::instance.get();
    ASSERT_NE(handler, nullptr);
    platform::sdk::Analytics::Current().ClearEvents();
    const int own = PreferenceManager::GetCurrentBalance();
    explore::RuleBook rules(world());
    bool caughtInStep = false;
    while (world().unscaledTime() < 120 && !script->ended(world())) {
        const bool inStep = handler && TutorialsHandler::instance && handler->CurrentTutorialIs(c.caughtIn) &&
                            handler->_currentTutorial() && !handler->_currentTutorial()->isCompleted;
        const bool stockOpen = Shown("HUD/GameplayStockInventory");
        rule_checked::Frame(world(), *script, rules);
        if (inStep && stockOpen && !Shown("HUD/GameplayStockInventory")) caughtInStep = true;
    }
    ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
    ASSERT_TRUE(caughtInStep) << "her catch closed the stock tray in the step";
    ASSERT_FALSE(hud->isLevelFailed) << "he escaped";

    // The step is over, and the HUD it had put away is back with his walk.
    EXPECT_EQ(store().GetInt(platform::EnumName(c.caughtIn), 0), 1);
    EXPECT_TRUE(Walks());
    EXPECT_TRUE(hud->joystickControl && hud->joystickControl->isActiveAndEnabled());
    for (const char* path : {"HUD/HUDItems/InteractButton", "HUD/HUDItems/DropButton", "HUD/HUDItems/HintsButton",
                             "HUD/PauseButton", "HUD/InventoryTrayCanvas/OpenStoreButton"})
        EXPECT_TRUE(Object(path) && Object(path)->activeInHierarchy()) << path;

    // The gift stays only as the pick bought with it; the balance moved by what the events say.
    const bool bought = c.cellPresses > 0;
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), own);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::LOCKPICK), bought ? 1 : 0);
    const auto [moved, takenBack] = CoinEvents();
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(takenBack, bought ? 0 : 1);

    // He goes on: the stock button opens the stock as the stock, closable, and a pick bought
    // earlier is taken out into the use step.
    rule_checked::Play(world(), *script, 0.1, rules);
    Object("HUD/InventoryTrayCanvas/OpenStoreButton")->GetComponent<platform::Button>()->Click();
    Frames(2);
    ASSERT_TRUE(Shown("HUD/GameplayStockInventory"));
    EXPECT_TRUE(Shown("HUD/GameplayStockInventory/CloseButton"));
    EXPECT_FALSE(Shown("HUD/GameplayStockInventory/AccessBlocker"));
    if (bought) {
        Object(kCell)->GetComponent<platform::Button>()->Click();
        Frames(2);
        EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::USE_ITEM_TUTORIIAL));
        EXPECT_FALSE(Shown("HUD/GameplayStockInventory"));
        const InventoryManager& inventory = *hub->inventoryManager;
        EXPECT_TRUE(inventory.inventoryItems[0] && inventory.inventoryItems[0]->itemName == ItemName::LOCKPICK);
    }
    rule_checked::ExpectNoBreaks(rules);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LockPickStepCatch,
                         ::testing::Values(CaughtCase{"BeforeThePurchase", TutorialType::ITEM_PURCHASE_TUTORIAL, 0},
                                           CaughtCase{"BeforeTheTakeOut", TutorialType::ITEM_EQUIP_TUTORIAL, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
