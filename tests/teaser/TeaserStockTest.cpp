/*
 * Checks how the prop stock travels between the stored JSON list and the working counts and
 * prices, which are static vectors of TeaserInventoryManager. A test stores a list, builds the rig
 * so that the counts are read, uses a prop or merges a prize, and compares the list stored
 * afterwards. The stored text has to be set before the rig is built, or the manager's Start has to
 * be called again. Counts are the only field written back, and a list that cannot be read stays as
 * it was.
 */
#include <gtest/gtest.h>

#include "game_core/state/PreferenceManager.h"
#include "menus/rewards/GlobalInventory.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "teaser/TeaserRig.h"
#include "teaser/TeaserStoreManager.h"

namespace {

using teaser_test::TeaserRig;

/// The shipped stock order, with counts 0, 1, 2 ... and prices 100, 110, 120 ... so no two
/// records agree and no value is a default.
std::vector<ObjectInfo> ShippedOrderStock() {
    // The order matters: position i here is the number UseProp takes and the position in
    // itemQuantities. The last record, at 12, has count 12 and price 220.
    const char* names[] = {"Egg",       "Cake",      "BurgerBomb",       "ElectricShock", "Cockroaches",
                           "IceBucket", "Dance",     "Rat",              "FacePaint",     "GiftBoxWithPunch",
                           "HoneyBeeHive", "SlingShot", "RevolvingChair"};
    std::vector<ObjectInfo> stock;
    for (int i = 0; i < 13; ++i) {
        ObjectInfo o(i + 20, i);
        o.Name = names[i];
        o.price = 100 + 10 * i;
        stock.push_back(o);
    }
    return stock;
}

// Looks at the stock from two sides: Stored gives the exact text, for tests that no other field
// changed, and StoredStock gives the parsed records, for tests of a single count.
class TeaserStock : public TeaserRig {
protected:
    static std::string Stored() { return PreferenceManager::GetTeaserPropsProgress(); }
    // A list that does not parse is recorded as a failure of the running test, and the caller gets
    // an empty list instead of an exception from the optional.
    static std::vector<ObjectInfo> StoredStock() {
        auto stock = TeaserStockFromJson(Stored());
        EXPECT_TRUE(stock.has_value()) << Stored();
        return stock.value_or(std::vector<ObjectInfo>{});
    }
    /// The rig in a scene named like the teaser scene, so the reward merge knows where it is.
    void BuildInTeaserScene(const std::function<void()>& configure = {}) {
        // The scene has to be registered before it can be loaded, and loaded before Build, so that
        // the rig's objects are made inside it.
        w->content->AddScene("GamePlayTeaserMode", R"({"objects": []})");
        ASSERT_TRUE((*w)->LoadSceneNow("GamePlayTeaserMode"));
        Build(configure);
    }
};

// Chalk and paper are named but not stocked, so names run two ahead of counts: name 14 and count
// 12 both belong to the revolving chair.
TEST_F(TeaserStock, AStoredListOfThirteenGivesFifteenNamesAndThirteenCountsAndPrices) {
    PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(ShippedOrderStock()));
    Build();
    ASSERT_EQ(inventory->itemNames.size(), 15u);
    EXPECT_EQ(inventory->GetItemName(0), "Chalk");
    EXPECT_EQ(inventory->GetItemName(1), "Paper");
    EXPECT_EQ(inventory->GetItemName(2), "Egg");
    EXPECT_EQ(inventory->GetItemName(14), "RevolvingChair");
    EXPECT_EQ(inventory->GetItemName(15), "") << "past the tray";
    ASSERT_EQ(TeaserInventoryManager::itemQuantities.size(), 13u);
    ASSERT_EQ(TeaserInventoryManager::itemPrices.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(TeaserInventoryManager::itemQuantities[i], i);
        EXPECT_EQ(TeaserInventoryManager::itemPrices[i], 100 + 10 * i);
    }
}

// Nothing stops a use at zero, so the egg goes from 0 to -1 while the ice bucket goes from 5 to 4.
// Comparing the whole text shows that no other record or field moved.
TEST_F(TeaserStock, AUseTakesOneOffEvenBelowZeroAndStoresOnlyTheCounts) {
    PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(ShippedOrderStock()));
    Build();
    TeaserInventoryManager::UseProp(0);  // the egg, at 0
    TeaserInventoryManager::UseProp(5);  // the ice bucket, at 5
    EXPECT_EQ(TeaserInventoryManager::itemQuantities[0], -1);
    std::vector<ObjectInfo> expected = ShippedOrderStock();
    expected[0].quantity = -1;
    expected[5].quantity = 4;
    EXPECT_EQ(Stored(), TeaserStockToJson(expected)) << "names, indexes and prices stay as stored";
}

// A stored count no play could have left reads as its nearest bound, with a warning naming the
// key, and a use holds at the bound instead of wrapping.
TEST_F(TeaserStock, CountsPastTheirRangeReadAtTheBoundAndAUseNeverWraps) {
    // The stored count, the count left after one use, and whether a warning is expected during the
    // read and the use.
    struct Case {
        int stored;
        int afterUse;
        bool warned;
    };
    // The bounds are 100000 and -100000. The largest int is read as 100000 and one use leaves
    // 99999, while the smallest is read as -100000 and stays there. A stored 100000 passes without
    // a warning, but a stored -100000 gives one.
    const std::vector<Case> cases = {
        {0, -1, false},          {-5, -6, false},           {100000, 99999, false},     {-99999, -100000, false},
        {-100000, -100000, true}, {2147483647, 99999, true}, {-2147483648, -100000, true},
    };
    PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(ShippedOrderStock()));
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<ObjectInfo> stock = ShippedOrderStock();
        stock[0].quantity = c.stored;
        PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(stock));
        // Cleared before the counts are read, so that warnings from an earlier case, or from
        // storing this one, are not counted.
        platform::Log::Clear();
        inventory->Start();  // the scene's start reads the stored counts
        TeaserInventoryManager::UseProp(0);
        EXPECT_EQ(TeaserInventoryManager::itemQuantities[0], c.afterUse);
        EXPECT_EQ(StoredStock().at(0).quantity, c.afterUse);
        bool warned = false;
        for (const auto& line : platform::Log::Lines())
            warned = warned || (line.level == platform::LogLevel::Warning &&
                                line.text.find("\"TeaserProgress\"") != std::string::npos);
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(TeaserStock, StoringKeepsTheOtherFieldsExactlyAsStored) {
    // Indexes that disagree with the positions, a null name and a price nothing else has.
    const std::string stored =
        R"([{"Name":"Egg","index":7,"quantity":2,"price":999},{"Name":null,"index":-3,"quantity":1,"price":0}])";
    PreferenceManager::SetTeaserPropsProgress(stored);
    Build();
    // Changes the second record, whose own index says -3: counts are matched to records by
    // position, not by the stored index.
    TeaserInventoryManager::itemQuantities[1] = 6;
    inventory->FillQuantitiesInJson();
    EXPECT_EQ(Stored(),
              R"([{"Name":"Egg","index":7,"quantity":2,"price":999},{"Name":null,"index":-3,"quantity":6,"price":0}])");
}

// The working counts always have 13 slots, however many records are stored. With one record, using
// prop 0 turns its 3 into 2, while using prop 12 changes only a working count and adds no record.
TEST_F(TeaserStock, AShortOrMissingListStillGivesEveryPropASlotAndStoresWhatHasARecord) {
    struct Case {
        const char* stored;
        const char* after;  // once the first and last props were used
    };
    const Case cases[] = {
        {R"([{"Name":"Egg","index":0,"quantity":3,"price":100}])",
         R"([{"Name":"Egg","index":0,"quantity":2,"price":100}])"},
        {"", ""},
        {"not a list", "not a list"},
    };
    for (const Case& c : cases) {
        PreferenceManager::SetTeaserPropsProgress(c.stored);
        Build();
        EXPECT_EQ(TeaserInventoryManager::itemQuantities.size(), 13u) << c.stored;
        TeaserInventoryManager::UseProp(0);
        TeaserInventoryManager::UseProp(12);
        EXPECT_EQ(Stored(), c.after) << "an unreadable list is kept for repair: " << c.stored;
        // Each case needs a fresh start of the manager, so the old rig is removed before the next
        // one is built.
        platform::Destroy(root);
        w->Frame();
    }
}

// The prize must reach the working counts as well as the stored list: 1 cake plus 3 gives 4, and a
// use stores 3. If only the list had changed, the use would write back 1 - 1 = 0 and lose the
// prize.
TEST_F(TeaserStock, APrizeMergedInTheSceneReachesTheWorkingCountsAndTheTrayLabels) {
    PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(ShippedOrderStock()));
    GlobalInventory* merge = nullptr;
    std::vector<platform::Text*> labels;
    BuildInTeaserScene([&] {
        merge = root->AddComponent<GlobalInventory>();
        for (int i = 0; i < 13; ++i) {
            GameObject* label = (*w)->CreateGameObject("Count" + std::to_string(i));
            label->transform().SetParent(&root->transform());
            labels.push_back(label->AddComponent<platform::Text>());
            // Label i shows stock position i, so the cake is read from label 1.
            ui->Quantity.push_back(labels.back());
        }
    });
    RewardItem cake;
    cake.name = RewardItemNames::Cake;
    cake.rewardQuantity = 3;
    merge->MergeRewardInInventory(cake, "FortuneWheel");
    EXPECT_EQ(TeaserInventoryManager::itemQuantities[1], 4);
    EXPECT_EQ(labels[1]->text, "4");
    TeaserInventoryManager::UseProp(1);
    EXPECT_EQ(StoredStock()[1].quantity, 3) << "the use keeps the merged count";
}

// The balance of 120 plus the prize of 30 must appear as 150 on a label whose panel is hidden, so
// the update cannot depend on the panel being open.
TEST_F(TeaserStock, ACoinPrizeInTheSceneShowsOnThePropStoresCoinLabel) {
    PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(ShippedOrderStock()));
    PreferenceManager::SetCurrentBalance(120);
    GlobalInventory* merge = nullptr;
    platform::Text* coins = nullptr;
    BuildInTeaserScene([&] {
        merge = root->AddComponent<GlobalInventory>();
        auto* store = ui->StorePanel->AddComponent<TeaserStoreManager>();
        coins = ui->StorePanel->AddComponent<platform::Text>();
        store->coinsValue = coins;
    });
    RewardItem prize;
    prize.name = RewardItemNames::Coin;
    prize.rewardQuantity = 30;
    merge->MergeRewardInInventory(prize, "FortuneWheel");
    EXPECT_EQ(coins->text, "150");
    EXPECT_FALSE(ui->StorePanel->activeSelf()) << "the panel itself stays hidden";
}

}  // namespace
