/*
 * Runs the shipped scenes in a simulated world, from the splash through the menu and loading
 * screen into gameplay, and checks what each step leaves behind. The shared fixture opens the
 * content, loads the splash and then advances frames until a condition holds, so all waiting is in
 * simulated time. Reaching the loading screen takes a fixed order: preferences first, then the
 * menu, then the episode, then the level press. Cases about a single component build a bare world
 * without content, fill its fields while its object is inactive and then activate it. Preferences,
 * Constant and the singleton instances are static, so tests set and read them directly rather than
 * through the world.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/loading/DestroyUnusedObjects.h"
#include "game_core/loading/LoadingScreen.h"
#include "game_core/loading/LowMemory.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/UtilityMethods.h"
#include "menus/MainMenu.h"
#include "menus/MenuHeadeHandler.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "teacher/senses/EnemyAI.h"

namespace {

using platform::sdk::AnalyticsEventKind;
using platform::sdk::ProgressionStatus;

/// The shipped scenes from the splash on, over a fresh install.
class SceneRoad : public GameCoreFixture {
protected:
    // The consent answer has to be in place before the splash is made, because analytics are
    // expected to be running before the first frame. LoadSceneNow makes the scene at once, so a
    // test starts with the splash present and no frame run.
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        auto content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world_ = std::make_unique<platform::World>(content, platform::WorldSettings{});
        ConsentAnsweredEarlier();
        ASSERT_TRUE(world_->LoadSceneNow("Splash"));
    }
    // The reverse of SetUp: the world and its objects are destroyed while what the base fixture
    // set up still stands.
    void TearDown() override {
        world_.reset();
        GameCoreFixture::TearDown();
    }
    platform::World& world() { return *world_; }

    /// Runs frames until `done` holds; false when it did not within `seconds` of unscaled time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        // The deadline is on unscaled time because the time scale drops to 0 behind the loading
        // screen. A deadline on scaled time would never arrive there and the loop would not end.
        const double end = world().unscaledTime() + seconds;
        // The condition is tested before the first frame, so one that already holds costs no time.
        // A wait of 10 s begun at 3 s gives up at the first check past 13 s.
        while (!done()) {
            if (world().unscaledTime() > end) return false;
            world().RunFrame();
        }
        return true;
    }
    // Looks through everything recorded so far, so a match means sent at least once, at some
    // earlier point; it says nothing of order or count.
    bool DesignEventSent(const std::string& id) {
        return std::any_of(events().begin(), events().end(), [&](const platform::sdk::AnalyticsEvent& e) {
            return e.kind == AnalyticsEventKind::Design && e.eventId == id;
        });
    }
    /// From the splash to the loading screen of `level` of episode 1, by the menu's level tile,
    /// with the story and the character choice behind the player and `level` unlocked (once the
    /// menu has started: its one-time migration of the older progress key runs then).
    LoadingScreen* EnterLoadingScreen(int level) {
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        PreferenceManager::FirstTimeMenuStatus(1);
        // A leg of the trip that fails returns null, so callers assert on the result before they
        // touch the screen.
        if (!RunUntil([&] { return world().activeScene() == "Menu"; })) return nullptr;
        // Two frames let the menu's start code run, so the unlock written next comes after the
        // migration and is not lost to it.
        world().StepFrames(2);
        PreferenceManager::setLevelLockingIndexEP(1, level);
        MainMenu* menu = world().FindObjectOfType<MainMenu>();
        if (!menu) return nullptr;
        // The press below carries a level number alone, so the episode has to be registered first.
        // For level 2 the pair ends up as currentEpisode 1 and CurrLevel 2.
        menu->EpisodeIndexRegister(1);
        menu->BtnPressed(level);
        if (!RunUntil([&] { return world().activeScene() == "LoadingScene"; })) return nullptr;
        return world().FindObjectOfType<LoadingScreen>();
    }

    // Owned here and rebuilt for each test. Raw pointers into it, such as the returned
    // LoadingScreen, are good for as long as their object lives in this world.
    std::unique_ptr<platform::World> world_;
};

TEST_F(SceneRoad, TheSplashSendsItsEventAndLoadsTheMenuHalfASecondLater) {
    EXPECT_TRUE(platform::sdk::Analytics::Current().IsInitialized())
        << "a consenting player's analytics start as the splash scene is made";
    world().RunFrame();
    EXPECT_TRUE(DesignEventSent("Splash"));
    ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "Menu"; }));
    // One record is the splash from SetUp, the other the menu, so the splash asked for exactly one
    // load.
    ASSERT_EQ(world().sceneLoads().size(), 2u);
    // The time check below allows 2.5/60 s, about 0.042 s. Both the request and the end of the
    // load fall on frames, so the sum can run late by a frame or two.
    const platform::SceneLoadRecord& menu = world().sceneLoads().back();
    EXPECT_TRUE(menu.async);
    // Asked for at 0.5 s; the background load takes its own time after that.
    EXPECT_NEAR(menu.time, 0.5 + world().settings().asyncLoadSeconds, 2.5 / 60);
    EXPECT_NE(world().Find("LowMemory"), nullptr) << "kept across scenes";
    EXPECT_NE(world().Find("SoundManager"), nullptr);
    EXPECT_EQ(world().targetFrameRate(), 60);
}

// Follows one screen through its stages in order: offer, typing, load, freeze, Continue. Each wait
// begins where the one before left the world, so the stages cannot be reordered.
TEST_F(SceneRoad, EpisodeOneLevelTwoStandsFrozenBehindContinueAndContinueCountsThePlay) {
    LoadingScreen* screen = EnterLoadingScreen(2);
    ASSERT_NE(screen, nullptr);
    // The Ref turns false when the screen is destroyed, which the raw pointer cannot show. It is
    // asked twice: after the scene change, when the screen must still live, and after Continue,
    // when it must be gone.
    Ref<LoadingScreen> live(screen);
    EXPECT_EQ(Constant::currentEpisode, 1);
    EXPECT_EQ(Constant::CurrLevel, 2);

    // Recommended items on a fresh stock: the first slot empty, no item twice.
    EXPECT_EQ(screen->itemsToBuy,
              (std::vector<ItemName>{ItemName::NONE, ItemName::GLOVES, ItemName::LOCKPICK, ItemName::HAMMER}));
    // Slot 0 holds NONE, so its button is hidden; slots 1 to 3 each hold an item and keep theirs.
    EXPECT_FALSE(screen->buyButtons[0]->activeSelf());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(screen->buyButtons[static_cast<std::size_t>(i)]->activeSelf()) << i;
    EXPECT_FALSE(screen->priceTexts[1]->text.empty());

    // The objective is typed over 4 s.
    const std::string objective = Constant::Levels::levelObjectivesEP1[1];
    // Waits out two of the four seconds, so the text must be partly there: not empty, yet shorter
    // than the whole objective.
    const double entered = world().time();
    ASSERT_TRUE(RunUntil([&] { return world().time() >= entered + 2; }));
    const std::string half = screen->objectiveText->text;
    EXPECT_FALSE(half.empty());
    EXPECT_LT(half.size(), objective.size());
    // rfind with position 0 can match at the very start or not at all, so a result of 0 means the
    // objective begins with the typed part.
    EXPECT_EQ(objective.rfind(half, 0), 0u) << "typed from its start";

    // The load starts at 80 %, not before.
    ASSERT_TRUE(RunUntil([&] { return screen->percentage >= 79; }));
    // No operation at 79 and one at 80 pin the start of the load to that last step.
    EXPECT_EQ(screen->asyncOperation, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->percentage >= 80; }));
    ASSERT_NE(screen->asyncOperation, nullptr);
    EXPECT_EQ(screen->asyncOperation->scene(), "GamePlay");
    EXPECT_EQ(screen->objectiveText->text, objective);

    // Frozen from the frame the gameplay scene is active, though the bar still runs.
    ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "GamePlay"; }));
    ASSERT_TRUE(live) << "the screen stays over the gameplay scene";
    // The bar is short of 100 when the time scale reaches 0 and still gets to 100 later, so its
    // progress must not depend on scaled time.
    EXPECT_LT(screen->percentage, 100);
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_FALSE(screen->Continue->activeSelf());
    // Sampled once the freeze has begun; the same value after Continue appears shows that the
    // level has not advanced.
    const double frozenAt = world().time();
    ASSERT_NE(GameManager::Instance, nullptr);
    const auto started = std::find_if(events().begin(), events().end(), [](const platform::sdk::AnalyticsEvent& e) {
        return e.kind == AnalyticsEventKind::Progression && e.status == ProgressionStatus::Start;
    });
    ASSERT_NE(started, events().end()) << "the level was built behind the screen";
    // The event counts levels from one, so level 2 is "Mission2", while the objective list and the
    // play counts hold the same level at index 1.
    EXPECT_EQ(started->progression02, "Episode1");
    EXPECT_EQ(started->progression03, "Mission2");

    // Continue at 100 % and half a second on.
    ASSERT_TRUE(RunUntil([&] { return screen->Continue->activeSelf(); }));
    EXPECT_EQ(screen->percentage, 100);
    EXPECT_EQ(screen->progressText->text, "100%");
    EXPECT_FALSE(screen->PercentageProgress->activeSelf());
    EXPECT_FALSE(screen->ProgressBoundary->activeSelf());
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_EQ(world().time(), frozenAt) << "no scaled time passed in the level before Continue";

    EnemyAI* memory = GameManager::Instance->enemyAI.get();
    ASSERT_NE(memory, nullptr);
    // Read just before the click, so the test depends on the increase and not on the starting
    // count.
    const int before = memory->levelPlayIterations[1];
    // No frame runs between the click and the checks, so the event, the count, the time scale and
    // the removal of the screen all have to happen inside the click handler.
    screen->Continue->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(DesignEventSent("ObjectiveScreen:PlayTap"));
    EXPECT_EQ(memory->levelPlayIterations[1], before + 1);
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_FALSE(live) << "Continue removes the screen";
}

// The level behind the screen freezes the game as soon as its scene is active, a second before
// Continue comes: every objective of every episode stands whole on the screen by then, however
// its letters fall on the frames.
TEST_F(SceneRoad, EveryObjectiveIsTypedWholeBeforeContinueComes) {
    // Lets the splash's own load of the menu finish, so that it cannot land among the scene loads
    // of the loop.
    ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "Menu"; }));
    std::vector<std::string> typed;
    const auto listener = Pranklore_5::UtilityMethods::typed.AddListener([&](const std::string& t) { typed.push_back(t); });
    // Episode 0 has an objective list as well. The pointer is dereferenced at once, so an id added
    // here needs a list.
    for (const int episode : {1, 2, 3, 0}) {
        const std::vector<std::string>& objectives = *Constant::Levels::ObjectivesOfEpisode(episode);
        // Levels count from one and the list from zero: level 1 is checked against objectives[0].
        for (std::size_t level = 1; level <= objectives.size(); ++level) {
            SCOPED_TRACE("episode " + std::to_string(episode) + " level " + std::to_string(level));
            // Stands in for the menu's level press. Both values must be set before the scene
            // loads, since the screen takes its objective from them.
            Constant::currentEpisode = episode;
            Constant::CurrLevel = static_cast<int>(level);
            // Emptied for each level, so an equal text typed for an earlier level cannot pass for
            // this one.
            typed.clear();
            platform::SceneManager::LoadScene("LoadingScene");
            ASSERT_TRUE(RunUntil([&] { return world().activeScene() == "LoadingScene"; }));
            LoadingScreen* screen = world().FindObjectOfType<LoadingScreen>();
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(RunUntil([&] { return screen->Continue->activeSelf(); }));
            const std::string& objective = objectives[level - 1];
            EXPECT_EQ(screen->objectiveText->text, objective);
            EXPECT_NE(std::find(typed.begin(), typed.end(), objective), typed.end()) << "the typing ended";
            // Continue puts the time scale back to 1 and removes this screen, so the next round
            // starts with time running and one screen to find.
            screen->Continue->GetComponent<platform::Button>()->Click();
            world().RunFrame();
        }
    }
    // The listener holds the local vector by reference and the event outlives the test, so it has
    // to come off before the vector goes out of scope.
    Pranklore_5::UtilityMethods::typed.RemoveListener(listener);
}

TEST_F(SceneRoad, BuyingEveryOfferedItemHidesTheRecommendationPanel) {
    LoadingScreen* screen = EnterLoadingScreen(2);
    ASSERT_NE(screen, nullptr);
    // The store panel that does the buying is there on the first trip too.
    ASSERT_NE(StoreMenu::Instance, nullptr);
    // With no coins the first purchase must be refused. The slot stays on offer, and the store is
    // told which tab to open.
    PreferenceManager::SetCurrentBalance(0);
    screen->buyButtons[1]->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(DesignEventSent("ObjectiveScreen:NotEnoughCoins:GLOVES"));
    EXPECT_TRUE(screen->buyButtons[1]->activeSelf()) << "still on offer";
    EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_COINS_MENU);

    PreferenceManager::SetCurrentBalance(10000);
    for (int i = 1; i < 4; ++i) {
        // Checked before each purchase: the panel has to stay while an item is left and go with
        // the last one.
        ASSERT_TRUE(screen->recommendedItemsPanel->activeSelf()) << i;
        screen->buyButtons[static_cast<std::size_t>(i)]->GetComponent<platform::Button>()->Click();
        EXPECT_FALSE(screen->buyButtons[static_cast<std::size_t>(i)]->activeSelf()) << i;
    }
    EXPECT_TRUE(DesignEventSent("ObjectiveScreen:ItemPurchase:HAMMER"));
    // Exactly one of each: the refused purchase of the gloves must not have added to the stock.
    for (ItemName item : {ItemName::GLOVES, ItemName::LOCKPICK, ItemName::HAMMER})
        EXPECT_EQ(PreferenceManager::GetItemCount(item), 1) << platform::EnumName(item);
    EXPECT_LT(PreferenceManager::currentBalance, 10000);
    EXPECT_EQ(screen->headerStrip->coinsText->text, std::to_string(PreferenceManager::currentBalance));
    EXPECT_FALSE(screen->recommendedItemsPanel->activeSelf());
}

/// A loading screen built in code, for the slot choice.
class RecommendationSlots : public GameCoreFixture {};

TEST_F(RecommendationSlots, SlotsSkipStockedAndOfferedItemsAndTheDrinkAlwaysComes) {
    platform::World world(nullptr, {});
    PreferenceManager::SetItemCountInStock(ItemName::HAMMER, 1);
    GameObject* object = world.CreateGameObject("Screen");
    // Slots are chosen on activation, so the object is switched off before the component is added
    // and its lists are filled.
    object->SetActive(false);
    auto* screen = object->AddComponent<LoadingScreen>();
    screen->isFake = true;
    // Slot 1 has no candidates of its own here, so each expected row begins with NONE.
    struct Case {
        const char* what;
        std::vector<ItemName> slot2, slot3, slot4;
        std::vector<ItemName> offered;
    };
    // In the second case slot 2 takes GLOVES, slot 3 passes over them as already offered and takes
    // LOCKPICK, and slot 4 has nothing else to try and stays NONE. In the third the drink fills
    // slots 2 and 3 although it is stocked, while slot 4 skips the stocked HAMMER for MOUSETRAP.
    const std::vector<Case> cases{
        {"every candidate in stock", {ItemName::HAMMER}, {}, {},
         {ItemName::NONE, ItemName::NONE, ItemName::NONE, ItemName::NONE}},
        {"an item offered once", {ItemName::GLOVES}, {ItemName::GLOVES, ItemName::LOCKPICK}, {ItemName::GLOVES},
         {ItemName::NONE, ItemName::GLOVES, ItemName::LOCKPICK, ItemName::NONE}},
        {"the drink whatever the stock and the other slots", {ItemName::ENERGY_DRINK}, {ItemName::ENERGY_DRINK},
         {ItemName::HAMMER, ItemName::MOUSETRAP}, {ItemName::NONE, ItemName::ENERGY_DRINK, ItemName::ENERGY_DRINK, ItemName::MOUSETRAP}},
    };
    // Stocked on purpose: an ordinary item with a count of 3 would be passed over.
    PreferenceManager::SetItemCountInStock(ItemName::ENERGY_DRINK, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One component serves all the cases, so the offers of the case before are wiped; they
        // would otherwise stand beside the new choice.
        screen->itemsToBuy.assign(4, ItemName::NONE);
        screen->itemsforSlot2 = c.slot2;
        screen->itemsforSlot3 = c.slot3;
        screen->itemsforSlot4 = c.slot4;
        object->SetActive(true);
        EXPECT_EQ(screen->itemsToBuy, c.offered);
        object->SetActive(false);
    }
}

TEST_F(SceneRoad, ThePlatformsLowMemoryNotificationFreesTheTemplatesNothingIsCopyingInEveryLaterScene) {
    LoadingScreen* screen = EnterLoadingScreen(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(world().Find("LowMemory"), nullptr) << "the splash's object came along";
    // Read on purpose, so there is surely a parsed template to free.
    ASSERT_NE(world().content().LoadTemplate("GamePlay/HUD"), nullptr);
    ASSERT_GT(world().content().parsedTemplateCount(), 0u);

    world().SendLowMemory();
    EXPECT_GT(world().content().parsedTemplateCount(), 0u) << "freed at the end of the frame, not mid-copy";
    world().RunFrame();
    EXPECT_EQ(world().content().parsedTemplateCount(), 0u);
    EXPECT_NE(world().Instantiate("GamePlay/HUD"), nullptr) << "a freed template is read again when next copied";

    // The handler stays registered once: one notification, one unload.
    platform::Log::Clear();
    // The log was just emptied, so a second registration made on the way through the scenes would
    // show as a count of 2.
    world().SendLowMemory();
    world().RunFrame();
    EXPECT_EQ(platform::Log::Count("unused assets"), 1u);
    // Gone with its object, it hears no more.
    platform::Destroy(world().Find("LowMemory"));
    // The frame lets the destruction take effect before the next notification. The template read
    // after it then stays, which gives the count of 1.
    world().RunFrame();
    world().content().LoadTemplate("GamePlay/HUD");
    world().SendLowMemory();
    world().RunFrame();
    EXPECT_EQ(world().content().parsedTemplateCount(), 1u);
}

TEST(SceneObjects, DestroyUnusedObjectsRemovesItsListWhenCreated) {
    platform::World world(nullptr, {});
    GameObject* unused = world.CreateGameObject("Unused");
    GameObject* kept = world.CreateGameObject("Kept");
    Ref<GameObject> unusedRef(unused), keptRef(kept);
    GameObject* holder = world.CreateGameObject("Holder");
    holder->SetActive(false);
    auto* remover = holder->AddComponent<DestroyUnusedObjects>();
    // The second entry is an empty reference, which the removal has to pass over.
    remover->unUsedObjects = {unusedRef, Ref<GameObject>()};
    holder->SetActive(true);
    // No frame has run, so the listed object must be gone by the time SetActive returns.
    EXPECT_FALSE(unusedRef);
    EXPECT_TRUE(keptRef);
}

}  // namespace
