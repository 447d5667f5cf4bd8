/*
 * Tests how GlobalInventory merges a prize into the stored progress, and how GiftSpawner places
 * gifts. Coins go to the balance, stun charges to their counter, and prop prizes into a teaser
 * stock kept as JSON text in the preferences. The stock tests compare that text exactly, so they
 * cover reading, adding and writing back together. The spawner tests share the same world fixture
 * but use no inventory.
 */
#include <gtest/gtest.h>

#include <set>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/rewards/GiftSpawner.h"
#include "menus/rewards/GlobalInventory.h"
#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace {

/// An inventory whose authored stock is Egg 3 (price 100) and Cake 1 (price 250).
class RewardMerge : public GameCoreFixture {
protected:
    // The world is held by pointer so that it starts after the base fixture is set up and ends
    // before the base is torn down. A plain member would be destroyed only after TearDown had
    // finished.
    void SetUp() override {
        GameCoreFixture::SetUp();
        w = std::make_unique<testing_support::TestWorld>();
    }
    void TearDown() override {
        w.reset();
        GameCoreFixture::TearDown();
    }
    // The object is inactive while the component is added, so Objects is filled before the
    // component wakes. Activating it and running a frame then performs the start that reads or
    // writes the stored stock. A second call adds another inventory to the same world, which is
    // how the tests imitate a later start.
    GlobalInventory* StartInventory() {
        GameObject* go = (*w)->CreateGameObject("Inventory");
        go->SetActive(false);
        auto* inventory = go->AddComponent<GlobalInventory>();
        inventory->Objects = {Record("Egg", 0, 3, 100), Record("Cake", 1, 1, 250)};
        go->SetActive(true);
        w->Frame();
        return inventory;
    }
    static ObjectInfo Record(const char* name, int index, int quantity, int price) {
        ObjectInfo o(index, quantity);
        o.Name = name;
        o.price = price;
        return o;
    }
    static RewardItem Prize(RewardItemNames name, int quantity) {
        RewardItem r;
        r.name = name;
        r.rewardQuantity = quantity;
        return r;
    }
    static std::string Stored() { return PreferenceManager::GetTeaserPropsProgress(); }
    // Compared as plain text: a changed key order, added spaces or another number format would
    // fail the tests even if the data were equal.
    static constexpr const char* kAuthored =
        R"([{"Name":"Egg","index":0,"quantity":3,"price":100},{"Name":"Cake","index":1,"quantity":1,"price":250}])";
    std::unique_ptr<testing_support::TestWorld> w;
};

// Prizes on stored counts at or past their bounds: each sum holds at the bound, with a warning
// naming the key, never wrapping.
TEST_F(RewardMerge, PrizesOnCountsAtTheirBoundsHoldThereAndSaySo) {
    // One prize merged into a prepared stored value. The key selects the store to prepare and
    // read, with Egg standing for a record inside the teaser stock rather than a preference key of
    // its own.
    struct Case {
        const char* key;
        int stored;
        RewardItemNames prize;
        int quantity;
        int after;
        bool warned;
    };
    // The limits differ by store. The balance may use the whole int range: 2147483597 + 50 lands
    // exactly on the maximum and gives no warning. A negative stun counter counts as 0, so -5 plus
    // 1 gives 1. Stock stays within 100000 either way: 99999 + 2 is cut to 100000, and -2147483648
    // is first raised to -100000, so adding 2 gives -99998. Each correction must be logged.
    const std::vector<Case> cases = {
        {"CURRENTBALANCE", 2147483647, RewardItemNames::Coin, 50, 2147483647, true},
        {"CURRENTBALANCE", 2147483597, RewardItemNames::Coin, 50, 2147483647, false},
        {"CURRENTBALANCE", -2147483648, RewardItemNames::Coin, 50, -2147483598, false},
        {"STUNCOUNTER", 2147483647, RewardItemNames::Stungun, 5, 2147483647, true},
        {"STUNCOUNTER", -5, RewardItemNames::Stungun, 1, 1, true},
        {"STUNCOUNTER", 3, RewardItemNames::Stungun, 1, 4, false},
        {"Egg", 2147483647, RewardItemNames::Egg, 2, 100000, true},
        {"Egg", 99999, RewardItemNames::Egg, 2, 100000, true},
        {"Egg", -2147483648, RewardItemNames::Egg, 2, -99998, true},
    };
    GlobalInventory* inventory = StartInventory();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.stored));
        const bool stock = std::string(c.key) == "Egg";
        if (std::string(c.key) == "CURRENTBALANCE") PreferenceManager::SetCurrentBalance(c.stored);
        else if (!stock) store().SetInt(c.key, c.stored);
        else PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson({Record("Egg", 0, c.stored, 100)}));
        // Cleared after the value is prepared, so only warnings from the merge itself are counted.
        platform::Log::Clear();
        inventory->MergeRewardInInventory(Prize(c.prize, c.quantity), "FortuneWheel");
        if (stock) {
            const auto stored = TeaserStockFromJson(Stored());
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->at(0).quantity, c.after);
        } else {
            EXPECT_EQ(store().GetInt(c.key), c.after);
        }
        bool warned = false;
        // The key is searched for with its quotes, so that it matches as a whole name. A stock
        // warning names the preference that holds the JSON text, not the prop.
        const std::string key = stock ? "\"TeaserProgress\"" : "\"" + std::string(c.key) + "\"";
        for (const auto& line : platform::Log::Lines())
            warned = warned || (line.level == platform::LogLevel::Warning && line.text.find(key) != std::string::npos);
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(RewardMerge, CoinsRaiseTheBalanceWithOneResourceEventNamingTheSource) {
    GlobalInventory* inventory = StartInventory();
    PreferenceManager::SetCurrentBalance(40);
    for (const char* source : {"DailyGifts", "FortuneWheel"}) {
        // Drops the events of the previous round, so the size check of 1 counts this merge alone.
        // The source string must come back as both item type and item id.
        platform::sdk::Analytics::ResetCurrent();
        const int before = PreferenceManager::GetCurrentBalance();
        inventory->MergeRewardInInventory(Prize(RewardItemNames::Coin, 100), source);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), before + 100);
        ASSERT_EQ(events().size(), 1u) << source;
        const auto& e = events()[0];
        EXPECT_EQ(e.kind, platform::sdk::AnalyticsEventKind::Resource);
        EXPECT_EQ(e.flow, platform::sdk::ResourceFlow::Source);
        EXPECT_EQ(e.currency, "金币");
        EXPECT_FLOAT_EQ(e.amount, 100);
        EXPECT_EQ(e.itemType, source);
        EXPECT_EQ(e.itemId, source);
    }
    EXPECT_EQ(Stored(), kAuthored) << "coins leave the teaser stock alone";
}

TEST_F(RewardMerge, StunChargesAddToTheCounterSilently) {
    GlobalInventory* inventory = StartInventory();
    const int before = PreferenceManager::GetStunCounter();
    inventory->MergeRewardInInventory(Prize(RewardItemNames::Stungun, 2), "FortuneWheel");
    EXPECT_EQ(PreferenceManager::GetStunCounter(), before + 2);
    // Unlike coins, stun charges are not reported as a resource, so the event list stays empty.
    EXPECT_TRUE(events().empty());
}

TEST_F(RewardMerge, TheFirstStartStoresTheAuthoredStockAndALaterOneKeepsWhatIsStored) {
    StartInventory();
    EXPECT_EQ(Stored(), kAuthored);
    const std::string earned = R"([{"Name":"Egg","index":0,"quantity":9,"price":100}])";
    // The earned text differs from the authored stock in quantity, 9 against 3, and lacks the Cake
    // record. A start that wrote the defaults again or merged them in would show in the
    // comparison.
    PreferenceManager::SetTeaserPropsProgress(earned);
    StartInventory();
    EXPECT_EQ(Stored(), earned);
}

TEST_F(RewardMerge, APropPrizeAddsToItsNamedRecordOnly) {
    GlobalInventory* inventory = StartInventory();
    // Cake goes from 1 to 1 + 3 = 4 while Egg keeps its 3. The prize finds its record by name, and
    // a prize with no matching record adds none.
    inventory->MergeRewardInInventory(Prize(RewardItemNames::Cake, 3), "DailyGifts");
    EXPECT_EQ(Stored(),
              R"([{"Name":"Egg","index":0,"quantity":3,"price":100},{"Name":"Cake","index":1,"quantity":4,"price":250}])");
    inventory->MergeRewardInInventory(Prize(RewardItemNames::Rat, 5), "DailyGifts");
    EXPECT_EQ(inventory->Objects[1].quantity, 4) << "no Rat record: nothing changes";
    EXPECT_TRUE(events().empty());
}

TEST_F(RewardMerge, APrizeBeforeAnyStoredStockStartsFromTheAuthoredDefaults) {
    GlobalInventory* inventory = StartInventory();
    // The 50 must not leak into the result. With no stock stored, the merge begins at the authored
    // 3 and stores 3 + 2 = 5; starting from the working copy would give 52.
    inventory->Objects[0].quantity = 50;  // a stale working copy
    PreferenceManager::SetTeaserPropsProgress("");
    inventory->MergeRewardInInventory(Prize(RewardItemNames::Egg, 2), "FortuneWheel");
    EXPECT_EQ(Stored(),
              R"([{"Name":"Egg","index":0,"quantity":5,"price":100},{"Name":"Cake","index":1,"quantity":1,"price":250}])");
}

TEST_F(RewardMerge, AnUnreadableStoredStockIsKeptAsItWas) {
    GlobalInventory* inventory = StartInventory();
    // Each text fails in its own way: cut off in the middle, an object instead of a list, a list
    // entry that is no object, a name that is a number, and a quantity given as text, as a
    // fraction or beyond the int range. None may be replaced by defaults, since that would lose
    // the player's stored progress. An error naming the key is expected instead.
    for (const char* text : {"[{\"Name\":\"Cake\",\"quantity\":4", "{\"Name\":\"Cake\"}", "[3]",
                             R"([{"Name":7,"quantity":4}])", R"([{"Name":"Cake","quantity":"4"}])",
                             R"([{"Name":"Cake","quantity":4.5}])", R"([{"Name":"Cake","quantity":99999999999}])"}) {
        PreferenceManager::SetTeaserPropsProgress(text);
        platform::Log::Clear();
        inventory->MergeRewardInInventory(Prize(RewardItemNames::Cake, 3), "DailyGifts");
        EXPECT_EQ(Stored(), text);
        bool logged = false;
        for (const auto& line : platform::Log::Lines())
            logged |= line.level == platform::LogLevel::Error && line.text.find("TeaserProgress") != std::string::npos;
        EXPECT_TRUE(logged) << text;
        StartInventory();
        EXPECT_EQ(Stored(), text) << "a start does not overwrite it either";
    }
}

TEST_F(RewardMerge, TheStoredFormReadsBackWithNullNamesAndMissingKeys) {
    // A null name reads as empty and a missing quantity as 0, while a negative quantity is kept as
    // it stands. Writing turns an empty name back into null, so the form survives a round trip.
    const auto stock = TeaserStockFromJson(R"([{"Name":null,"index":2,"quantity":-1,"price":0},{"Name":"Egg"}])");
    ASSERT_TRUE(stock);
    ASSERT_EQ(stock->size(), 2u);
    EXPECT_EQ((*stock)[0].Name, "");
    EXPECT_EQ((*stock)[0].quantity, -1);
    EXPECT_EQ((*stock)[1].quantity, 0);
    EXPECT_EQ(TeaserStockToJson({ObjectInfo(2, 7)}), R"([{"Name":null,"index":2,"quantity":7,"price":0}])");
}

TEST_F(RewardMerge, GiftsFillOneToAllSpawnPointsFromTheFirst) {
    auto& world = **w;
    w->content->AddTemplate("Gifts/Prank", R"({"object": {"name": "Prank"}})");
    w->content->AddTemplate("Gifts/Real", R"({"object": {"name": "Real"}})");
    // Skips destroyed objects because the world's list can still hold them, and counting those
    // would mix the gifts of one round into the next.
    auto named = [&](const std::string& name) {
        std::vector<GameObject*> out;
        for (const auto& g : world.objects())
            if (g && !g->IsDestroyed() && g->name() == name) out.push_back(g.get());
        return out;
    };
    std::vector<Ref<GameObject>> points;
    for (int i = 0; i < 3; ++i) {
        GameObject* p = world.CreateGameObject("Point" + std::to_string(i));
        // Points stand at x = 0, 10 and 20, so a gift's x tells which point it took.
        p->transform().SetPosition({static_cast<float>(i * 10), 0, 0});
        points.push_back(p);
    }
    std::set<std::size_t> counts;
    int prank = 0, total = 0;
    // Each seed gives a repeatable draw. Sixty of them are run so that every gift count and both
    // kinds turn up in the checks after the loop.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        platform::Random::InitState(seed);
        GameObject* go = world.CreateGameObject("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<GiftSpawner>();
        spawner->giftSpawnPoints = points;
        spawner->prankGifts = {TemplateRef{"Gifts/Prank"}};
        spawner->realGifts = {TemplateRef{"Gifts/Real"}};
        go->SetActive(true);
        w->Frame();
        std::vector<float> xs;
        // The comma keeps both actions in the loop body: the position is recorded and the prank
        // count raised for each clone.
        for (GameObject* g : named("Prank(Clone)")) xs.push_back(g->transform().position().x), ++prank;
        for (GameObject* g : named("Real(Clone)")) xs.push_back(g->transform().position().x);
        std::sort(xs.begin(), xs.end());
        ASSERT_FALSE(xs.empty());
        // The sorted positions must be 0, 10, 20 without a gap, so two gifts have to stand on the
        // first two points. Two gifts on one point would fail as well.
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], static_cast<float>(i * 10));
        counts.insert(xs.size());
        total += static_cast<int>(xs.size());
        // Clears the round's gifts and spawner, so that the next seed counts only its own.
        for (GameObject* g : named("Prank(Clone)")) world.Destroy(g);
        for (GameObject* g : named("Real(Clone)")) world.Destroy(g);
        world.Destroy(go);
    }
    // The set proves that one, two and three gifts each occurred at least once. The two prank
    // checks prove that neither kind was drawn exclusively.
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_GT(prank, 0);
    EXPECT_LT(prank, total);
}

TEST_F(RewardMerge, ASpawnerWithoutPointsOrTemplatesPlacesNothing) {
    GameObject* go = (*w)->CreateGameObject("Spawner");
    auto* spawner = go->AddComponent<GiftSpawner>();
    // The first call has neither points nor templates, the second has one point but still no
    // templates. The final count of 2 is the spawner and the point, so neither call created
    // anything.
    spawner->SpawnGifts();
    spawner->giftSpawnPoints = {(*w)->CreateGameObject("Point")};
    spawner->SpawnGifts();
    EXPECT_EQ((*w)->objects().size(), 2u);
}

}  // namespace
