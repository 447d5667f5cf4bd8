// The hint that offers its item, met where a player meets it: the skating pond level's second
// hammer hint sells a hammer straight into the hands. Its scripts are played through the runner
// from a fresh store (no coins): bought once the not-enough-coins popup's free videos have paid
// for it, refused without them, and taken from the stock when the stock already holds one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game_core/hints/HintManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace hint_item_offer {

using testsupport::ErrorLines;
using testsupport::Runner;
using testsupport::RunResult;

const std::filesystem::path kScripts = std::filesystem::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The first of `lines` missing from `out` after the one before it, or "" when all come in order
/// (a line listed twice must come twice).
std::string FirstOutOfOrder(const std::string& out, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = out.find(line, at);
        if (found == std::string::npos) return line;
        at = found + line.size();
    }
    return "";
}

int Count(const std::string& out, const std::string& what) {
    int n = 0;
    for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + what.size())) ++n;
    return n;
}

const std::string kVideoCoins = "resource  Source 金币 50 RewardedVid RewardedVid";
const std::string kHammerPaid = "resource  Sink 金币 150 InventoryItem HAMMER";
const std::string kHammerPlaced = "Applied On: PondPrank";
const std::string kWon = "progress  Complete Neighbour Episode3 Mission1 ";
const std::string kReaction = "teacher   pose SkiAndFall";

struct OfferPlay {
    const char* script;
    /// What the timeline shows, in this order.
    std::vector<std::string> inOrder;
    /// Coins paid out of the balance in the whole run, and of those, purchases on the hint.
    int payments;
    int hintPurchases;
    /// The hammer's stored stock count at the end, as `prefs get` prints it; "" for never written.
    const char* stockAfter;
};

void PrintTo(const OfferPlay& c, std::ostream* os) { *os << c.script; }

const OfferPlay kOfferPlays[] = {
    // Enough coins, earned as a fresh player earns them: the buy opens the not-enough-coins popup,
    // three free videos there pay 150, and the second buy puts the hammer in the hands, moves the
    // instruction on and closes the panel. The hammer in the hands cracks the ice.
    {"ep3_level1a_hint_buys_hammer.json",
     {"input     seen HUD/HintPanel/InstantBuyButton", "input     click HUD/HintPanel/InstantBuyButton",
      "design    NotEnoughCoinsPopup:Show", kVideoCoins, kVideoCoins, kVideoCoins,
      "input     seen HUD/HintPanel/InstantBuyButton", "input     click HUD/HintPanel/InstantBuyButton",
      "design    GamePlay:Level1:Step1_Done", kHammerPaid,
      "design    HintPopup:HintReveal:ItemPurchased:HAMMER:Level1_Hint2",
      "input     click HUD/HUDItems/DropButton", kHammerPlaced, kReaction, kWon},
     1, 1,
     // The unit goes through the stock on its way to the hands: a count of 0 is stored as -1,
     // which reads back as 0.
     "-1\tInt\n"},
    // No coins: the buy opens the not-enough-coins popup and takes nothing; the panel stays open
    // with the offer, and the pupil fetches the yard's hammer and wins with it.
    {"ep3_level1a_hint_hammer_refused.json",
     {"input     seen HUD/HintPanel/InstantBuyButton", "input     click HUD/HintPanel/InstantBuyButton",
      "design    NotEnoughCoinsPopup:Show", "input     click StoreMenu/StoreTabsMenu/NotEnoughCoinsPopup/CloseButton",
      "input     seen HUD/HintPanel/InstantBuyButton", "input     seen HUD/HintPanel/CloseButton",
      "input     click HUD/HintPanel/CloseButton", "input     click HUD/HUDItems/InteractButton",
      "design    GamePlay:Level1:Step1_Done", "input     click HUD/HUDItems/DropButton", kHammerPlaced, kReaction,
      kWon},
     0, 0, ""},
    // A hammer already in the stock (bought in the level's stock panel with the popup's free
    // coins): the same hint shows the use button instead, which takes it into the hands and
    // charges nothing more.
    {"ep3_level1a_hint_uses_stocked_hammer.json",
     {"design    NotEnoughCoinsPopup:Show", kVideoCoins, kVideoCoins, kVideoCoins,
      "design    Inventory:PurchaseSuccess:HAMMER", kHammerPaid, "design    Inventory:Close",
      "design    HintPopup:HintReveal:Success_Free:Level1_Hint1", "input     seen HUD/HintPanel/InstantUseButton",
      "input     click HUD/HintPanel/InstantUseButton", "design    GamePlay:Level1:Step1_Done",
      "input     click HUD/HUDItems/DropButton", kHammerPlaced, kReaction, kWon},
     1, 0, "0\tInt\n"},
};

struct HintItemOfferPlay : ::testing::TestWithParam<OfferPlay> {
    testsupport::TempDir temp;
    std::string save = "--save " + (temp.path() / "prefs.db").string();
};

TEST_P(HintItemOfferPlay, ItsScriptPlaysTheOfferFromAFreshStoreAndWins) {
    const OfferPlay& c = GetParam();
    const RunResult r = Runner("play --scene GamePlay --episode 3 --level 1 --variant a --seed 7 --seconds 150" +
                               std::string(" --script ") + (kScripts / c.script).string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\n  variant    Ep3Level1\n"), std::string::npos) << r.out;
    EXPECT_EQ(FirstOutOfOrder(r.out, c.inOrder), "") << r.out;
    EXPECT_NE(r.out.find("\n  result     won\n"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "resource  Sink 金币"), c.payments) << r.out;
    EXPECT_EQ(Count(r.out, "HintPopup:HintReveal:ItemPurchased:"), c.hintPurchases) << r.out;
    // Whatever the coins went on, the run ends with the level's pay on top of what the videos
    // gave: nothing is charged twice and nothing for a refused buy.
    EXPECT_NE(r.out.find("\n  coins      +50, balance 50\n"), std::string::npos) << r.out;
    const RunResult stock = Runner("prefs " + save + " get HAMMER:itemCount");
    if (c.stockAfter[0] == '\0') {
        EXPECT_NE(stock.code, 0) << "the stock was never touched: " << stock.out;
    } else {
        EXPECT_EQ(stock.out, c.stockAfter);
    }
    EXPECT_EQ(ErrorLines(r.out), "");
}

INSTANTIATE_TEST_SUITE_P(SkatingPond, HintItemOfferPlay, ::testing::ValuesIn(kOfferPlays),
                         [](const ::testing::TestParamInfo<OfferPlay>& info) {
                             std::string name = info.param.script;
                             name = name.substr(0, name.size() - 5);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

/// A variant of the pond level, reached from the splash (whose catalog prices the items), past
/// her intro cutaway, with the hint panel opened and both hints of the first step revealed.
class HintPanelOffer : public LevelScene {
public:
    HintPanelOffer() { shippedHouse = true; }

    void Click(const std::string& path) {
        GameObject* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(Shown(path)) << path;
        object->GetComponent<platform::Button>()->Click();
    }

    void RevealBothHammerHints(const std::string& variant, int hammersInStock) {
        BuildRequestedVariantAfterSplash(3, 1, variant);
        if (HasFatalFailure()) return;
        Frames(2);  // her cutaway begins with her first step, and closes a hint panel open then
        PastIntroCutaway();
        PreferenceManager::SetItemCountInStock(ItemName::HAMMER, hammersInStock);
        Click("HUD/HUDItems/HintsButton");
        for (int hint = 0; hint < 2 && !HasFatalFailure(); ++hint) {
            world().Step(0.2);
            // The first hint only says where the hammer lies: nothing is offered yet.
            EXPECT_FALSE(Shown("HUD/HintPanel/InstantBuyButton") || Shown("HUD/HintPanel/InstantUseButton")) << hint;
            Click("HUD/HintPanel/RevealHintButton");
            world().Step(1.0);
        }
    }

    bool HoldsAHammer() {
        const auto& held = hub->inventoryManager->currentItem;
        return held && held->itemName == ItemName::HAMMER;
    }
};

struct StockCase {
    const char* variant;
    int hammersInStock;
    const char* shown;
    const char* hidden;
    /// The stock count once the shown button has been pressed with the hammer's price in coins.
    int stockAfter;
    bool charged;
};

void PrintTo(const StockCase& c, std::ostream* os) { *os << c.variant << " with " << c.hammersInStock << " in stock"; }

const StockCase kStockCases[] = {
    // Bought: through the stock, whose 0 then reads as 0 still, for the price.
    {"Ep3Level1", 0, "HUD/HintPanel/InstantBuyButton", "HUD/HintPanel/InstantUseButton", 0, true},
    {"Ep3Level1B", 0, "HUD/HintPanel/InstantBuyButton", "HUD/HintPanel/InstantUseButton", 0, true},
    // Owned: one unit comes out of the stock, for nothing.
    {"Ep3Level1", 1, "HUD/HintPanel/InstantUseButton", "HUD/HintPanel/InstantBuyButton", 0, false},
    {"Ep3Level1B", 2, "HUD/HintPanel/InstantUseButton", "HUD/HintPanel/InstantBuyButton", 1, false},
};

struct HintPanelOfferIn : HintPanelOffer, ::testing::WithParamInterface<StockCase> {};

TEST_P(HintPanelOfferIn, TheSecondHammerHintOffersTheHammerWithItsPictureAndPriceToBuyOrToUse) {
    const StockCase& c = GetParam();
    RevealBothHammerHints(c.variant, c.hammersInStock);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_FALSE(Shown(c.hidden));
    const InventoryItem* hammer = InventoryList::instance->GetItem(ItemName::HAMMER);
    ASSERT_NE(hammer, nullptr);
    HintManager* hints = hub->hintManager.get();
    ASSERT_NE(hints, nullptr);
    // The buy button is priced and pictured either way; the use button takes the picture too.
    EXPECT_EQ(hints->itemThumbnail->sprite.name, hammer->itemTrayImage.name);
    EXPECT_EQ(hints->costOfItemTOPurchase->text, std::to_string(hammer->price));
    if (c.hammersInStock > 0) {
        EXPECT_EQ(hints->UseitemThumbnail->sprite.name, hammer->itemTrayImage.name);
    }
    // Exactly the price: the purchase leaves nothing.
    PreferenceManager::SetCurrentBalance(hammer->price);
    EXPECT_EQ(Constant::InstructionsCount, 0);
    EXPECT_FALSE(HoldsAHammer());
    Click(c.shown);
    world().Step(1.0);
    EXPECT_TRUE(HoldsAHammer());
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), c.stockAfter);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), c.charged ? 0 : hammer->price);
    EXPECT_EQ(PreferenceManager::currentBalance, PreferenceManager::GetCurrentBalance());
    EXPECT_EQ(Constant::InstructionsCount, 1) << "the hammer in the hands moves the level to the pond";
    EXPECT_FALSE(Shown("HUD/HintPanel")) << "the panel closes and the game goes on";
    EXPECT_FALSE(Shown(c.shown));
}

INSTANTIATE_TEST_SUITE_P(SkatingPond, HintPanelOfferIn, ::testing::ValuesIn(kStockCases),
                         [](const ::testing::TestParamInfo<StockCase>& info) {
                             return std::string(info.param.variant) + "With" +
                                    std::to_string(info.param.hammersInStock) + "InStock";
                         });

}  // namespace hint_item_offer
