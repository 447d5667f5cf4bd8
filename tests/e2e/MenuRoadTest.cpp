/*
 * Plays the shipped game from its splash into the menu and on to the level, match and teaser
 * scenes, by clicking buttons, pressing the back key and letting time run. A test first writes the
 * preferences it needs, then calls Enter, which must come before any click because SetUp builds
 * the world without loading a scene. Results are read from what is shown, from the stored
 * preferences, from the world's list of scene loads and from the recorded analytics events. Tests
 * with a table of cases call TearDown and SetUp themselves where a case needs a new start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/Toast.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/PlayerSelection.h"
#include "menus/StoreMenu.h"
#include "menus/store/StoreScript.h"
#include "menus/wheel/FortuneWheel.h"
#include "platform/Engine.h"
#include "platform/core/QualitySettings.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/inventory/InventoryMenuCell.h"
#include "player/inventory/StockInventoyMenu.h"
#include "services/MediationHandler.h"

namespace {

using platform::sdk::AnalyticsEventKind;

/// The shipped game from the splash to its menu, over a fresh install unless a test prepares
/// the store first (Enter).
class ShippedMenuRoad : public GameCoreFixture {
protected:
    // Stops short of loading a scene: the splash and the menu act on the stored values as they
    // open, so tests need the gap before Enter to prepare the store.
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
    }
    void TearDown() override {
        world.reset();
        GameCoreFixture::TearDown();
    }
    /// From the splash into the menu, a few frames in.
    MainMenu* Enter() {
        // The result is null if the splash can't be loaded or the menu doesn't follow within
        // RunUntil's default 10 s, which is why tests assert on it before they click.
        ConsentAnsweredEarlier();
        if (!world->LoadSceneNow("Splash")) return nullptr;
        if (!RunUntil([&] { return world->activeScene() == "Menu"; })) return nullptr;
        world->StepFrames(3);
        return world->FindObjectOfType<MainMenu>();
    }
    /// A player past the first play and the character choice.
    void ReturningPlayer() {
        // These are the two values the first play and the first character choice leave behind, as
        // the fresh-store test shows. With them set, the menu opens on its front screen.
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        PreferenceManager::FirstTimeMenuStatus(1);
    }
    // Tests the condition before running a frame, so one that already holds costs no time, and
    // returns false once the limit has passed. The limit counts unscaled time, so it also ends the
    // wait in a scene that has stopped the time scale.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = world->unscaledTime() + seconds;
        while (!done()) {
            if (world->unscaledTime() > end) return false;
            world->RunFrame();
        }
        return true;
    }
    // Relies on Find passing over hidden objects, so an object that exists but is switched off
    // counts as not shown.
    bool Shown(const std::string& path) { return world->Find(path) != nullptr; }
    // Runs one frame after the press. Tests that count frames have to include it, and a test that
    // must look at the screen before that frame clicks the button directly.
    void Click(const std::string& path) {
        GameObject* object = world->Find(path);
        ASSERT_NE(object, nullptr) << path << " is not shown";
        object->GetComponent<platform::Button>()->Click();
        world->RunFrame();
    }
    // The key goes through the input system like a real press, and the frames that follow let the
    // menu read it and act.
    void BackKey() {
        world->GetOrAddSystem<platform::InputSystem>().PressKey(platform::KeyCode::Escape);
        world->StepFrames(2);
    }
    // Adds up the comparisons as 0 or 1, counting design events whose id matches in full; a longer
    // id that merely begins the same way isn't counted.
    int DesignCount(const std::string& id) {
        int n = 0;
        for (const auto& e : events()) n += e.kind == AnalyticsEventKind::Design && e.eventId == id;
        return n;
    }
    // The figure on the screen, which may differ from the stored balance: during the fee animation
    // it runs down while the coins stay.
    std::string MenuCoins() { return world->Find(kFront + "/Coins")->GetComponent<platform::Text>()->text; }
    // Reads the world's history of loads, so it also counts a scene that has been entered and left
    // again. A new world starts a new history.
    std::size_t LoadsOf(const std::string& scene) {
        std::size_t n = 0;
        for (const auto& load : world->sceneLoads()) n += load.scene == scene;
        return n;
    }

    // The paths build on one another, so their order matters: each must be defined before the one
    // that uses it.
    static inline const std::string kCanvas = "MainMenu/Canvas";
    static inline const std::string kFront = kCanvas + "/MenuFrontScreen";
    static inline const std::string kChapters = kCanvas + "/LevelScreenEP1";
    static inline const std::string kTiles = kChapters + "/Chapters/Content/Chapter1/Viewport/Tiles";

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
};

TEST_F(ShippedMenuRoad, AFreshStoreShowsTheStoryOnceWhoseEndStartsLevelOneThenTheCharacterChoiceOnce) {
    // The store is left untouched here, which makes this visit the very first play.
    ASSERT_NE(Enter(), nullptr);
    EXPECT_TRUE(Shown("StoryBoard/Pages")) << "the very first play";
    EXPECT_FALSE(Shown("PlayerSelection")) << "not on the first play";
    EXPECT_TRUE(Shown("StoryBoard/NextButton"));
    EXPECT_FALSE(Shown("StoryBoard/ContinueButton"));
    // Two presses lead from the first page to the third and last, where the continue button takes
    // the place of the next button.
    Click("StoryBoard/NextButton");
    Click("StoryBoard/NextButton");
    EXPECT_FALSE(Shown("StoryBoard/NextButton")) << "the last page";
    ASSERT_TRUE(Shown("StoryBoard/ContinueButton"));
    world->Step(4);  // about 3 s, each letter rounded up to whole frames
    EXPECT_EQ(world->Find("StoryBoard/Caption")->GetComponent<platform::Text>()->text,
              "Tonight I sneak into her house and get even!")
        << "the last page's line";
    Click("StoryBoard/ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return world->activeScene() == "LoadingScene"; }));
    EXPECT_FALSE(PreferenceManager::GetIsGamePlayedFirstTime());
    EXPECT_EQ(Constant::currentEpisode, 1);
    EXPECT_EQ(Constant::CurrLevel, 1);
    EXPECT_EQ(PreferenceManager::getCurrentLevelEp1(), 1);
    EXPECT_EQ(world->Find("StoryBoard"), nullptr) << "the story is removed once it has led into the level";

    // Home from the level: the next menu visit opens the character choice, once.
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    world->StepFrames(3);
    EXPECT_FALSE(Shown("StoryBoard/Pages"));
    ASSERT_TRUE(Shown("PlayerSelection"));
    EXPECT_FALSE(Shown(kCanvas));
    // The status is stored as soon as the choice is shown, not when it is closed, so leaving it by
    // the back button can't bring it up again.
    EXPECT_EQ(PreferenceManager::FirstTimeMenuStatus(), 1);
    Click("PlayerSelection/UpperStrip/BackButton");
    EXPECT_TRUE(Shown(kFront));

    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    world->StepFrames(3);
    EXPECT_FALSE(Shown("PlayerSelection"));
    EXPECT_FALSE(Shown("StoryBoard/Pages"));
    EXPECT_TRUE(Shown(kFront));
    // Counted over all three menu visits: one showing in total means that neither the first nor
    // the last opened the choice.
    EXPECT_EQ(DesignCount("MainMenu:PlayerSelectionScreen:Show"), 1);
}

TEST_F(ShippedMenuRoad, TheFirstTileIsOpenTheSecondLockedUntilLevelOneIsWon) {
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    Click(kFront + "/PlayButton");
    Click(kCanvas + "/LevelScreen/CareerButton");
    ASSERT_TRUE(Shown(kTiles + "/Level2"));
    EXPECT_FALSE(Shown(kCanvas + "/LevelScreen"));
    EXPECT_TRUE(Shown(kChapters + "/Chapters/Content/Chapter2/Header/Name")) << "every chapter is open";
    EXPECT_TRUE(world->Find(kChapters + "/Chapters/Content/Chapter3/Header")->GetComponent<platform::Button>()->interactable);

    // A locked tile can still be pressed. After three frames the menu must still be active, and
    // the load history must show that the loading screen wasn't even requested.
    Click(kTiles + "/Level2");
    world->StepFrames(3);
    EXPECT_EQ(world->activeScene(), "Menu") << "level 2 is locked on a fresh store";
    EXPECT_EQ(LoadsOf("LoadingScene"), 0u);

    PreferenceManager::setLevelLockingIndexEP(1, 2);  // what winning level 1 stores
    // Pressed without the helper, because the helper's extra frame could already bring in the
    // loading scene, and the objective screen has to be seen before that.
    world->Find(kTiles + "/Level2")->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(Shown(kCanvas + "/ObjectiveScreen")) << "while the loading screen loads";
    ASSERT_TRUE(RunUntil([&] { return world->activeScene() == "LoadingScene"; }));
    EXPECT_EQ(Constant::CurrLevel, 2);
    EXPECT_EQ(PreferenceManager::getCurrentLevelEp1(), 2) << "the first level started from a visit is stored";
    EXPECT_EQ(PreferenceManager::GetLastEpisodePlayed(), 1);
    EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::single);
}

TEST_F(ShippedMenuRoad, TheOlderProgressKeyIsCopiedOnceIntoEpisodeOnesProgress) {
    ReturningPlayer();
    // Written under the older key before the menu opens, as the copy happens on the way in.
    store().SetInt("LevelLocked1", 4);
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 4);
    EXPECT_EQ(PreferenceManager::getIsOldValuesCopy(), 1);
    // A value other than 4 is needed here: if the second visit copied the older key again, the
    // progress would fall from 6 back to 4.
    PreferenceManager::setLevelLockingIndexEP(1, 6);
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    world->StepFrames(2);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 6) << "copied once only";
}

TEST_F(ShippedMenuRoad, TheBackKeyLeavesTheChapterScreenForTheFrontScreenClosesPopupsAndAsksBeforeQuitting) {
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    Click(kFront + "/PlayButton");
    Click(kCanvas + "/LevelScreen/CareerButton");
    ASSERT_TRUE(Shown(kChapters));
    BackKey();
    EXPECT_FALSE(Shown(kChapters));
    EXPECT_TRUE(Shown(kFront));
    EXPECT_FALSE(Shown(kCanvas + "/LevelScreen")) << "not the mode screen the on-screen back button returns to";

    Click(kFront + "/SettingsButton");
    ASSERT_TRUE(Shown(kCanvas + "/SettingPopUp"));
    BackKey();
    EXPECT_FALSE(Shown(kCanvas + "/SettingPopUp"));

    // With nothing open the key brings up the quit question, and the same key takes it away again,
    // so pressing it repeatedly switches between the two.
    BackKey();
    EXPECT_TRUE(Shown(kCanvas + "/GameClosePanel")) << "nothing open: the quit confirmation";
    BackKey();
    EXPECT_FALSE(Shown(kCanvas + "/GameClosePanel"));

    Click(kFront + "/CharacterButton");
    ASSERT_TRUE(Shown("PlayerSelection"));
    // The helper runs two frames after the key. If the menu also took the press once the character
    // choice had closed, the quit panel would be up by the time it is checked.
    BackKey();
    EXPECT_FALSE(Shown("PlayerSelection"));
    EXPECT_FALSE(Shown(kCanvas + "/GameClosePanel")) << "one press, one action: the character choice took it";
}

TEST_F(ShippedMenuRoad, TheQuitConfirmationsNoKeepsTheGameAndItsYesClosesItSavingTheCloseTime) {
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    // The same panel is opened twice: No must leave the game running, and only then is Yes
    // pressed, which ends the application.
    BackKey();
    Click(kCanvas + "/GameClosePanel/NoButton");
    EXPECT_FALSE(Shown(kCanvas + "/GameClosePanel"));
    EXPECT_FALSE(world->hasQuit());

    BackKey();
    ASSERT_TRUE(Shown(kCanvas + "/GameClosePanel"));
    ASSERT_EQ(PreferenceManager::Last_Game_Close_Time(), "");
    Click(kCanvas + "/GameClosePanel/YesButton");
    EXPECT_TRUE(world->hasQuit()) << "Yes closes the application";
    EXPECT_NE(PreferenceManager::Last_Game_Close_Time(), "") << "what the game keeps on quitting is kept";
}

TEST_F(ShippedMenuRoad, TheChosenGirlGivesTheMenuButtonsHerLooksAndAStoredIndexOfNoCharacterTheBoys) {
    ReturningPlayer();
    PreferenceManager::CurrentCharacterIndex(1);
    ASSERT_NE(Enter(), nullptr);
    // Looks the button up on each call, because the menu is loaded a second time below and the
    // earlier objects are gone.
    auto sprite = [&](const std::string& button) {
        return world->Find(kFront + "/" + button)->GetComponent<platform::Image>()->sprite.name;
    };
    EXPECT_EQ(sprite("CharacterButton"), "CharacterGirl");
    EXPECT_EQ(sprite("MultiplayerButton"), "MultiplayerGirl");
    EXPECT_EQ(world->Find(kFront + "/CharacterButton")->GetComponent<platform::Button>()->spriteState.pressedSprite.name,
              "CharacterGirlPressed");

    // An index of 4 matches no character. The menu must fall back to the boy's pictures and say so
    // in the log, which is cleared first so that the message has to come from this load.
    PreferenceManager::CurrentCharacterIndex(4);
    platform::Log::Clear();
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    world->StepFrames(2);
    EXPECT_EQ(sprite("CharacterButton"), "CharacterBoy");
    EXPECT_EQ(sprite("MultiplayerButton"), "MultiplayerBoy");
    EXPECT_TRUE(platform::Log::Contains("the stored character index 4"));
}

TEST_F(ShippedMenuRoad, AnOnlineMatchWithTooFewCoinsOpensNothingAndTakesTheNextPress) {
    ReturningPlayer();
    PreferenceManager::SetMultiplayerUnlocked(1);
    // A balance of 49 is not enough for a match. The test doesn't wait for a rewarded video
    // either; with one ready, a player short of the fee is offered the free-entry popup.
    PreferenceManager::SetCurrentBalance(49);
    MainMenu* menu = Enter();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(kFront + "/MultiplayerButton/Lock")) << "unlocked";
    Click(kFront + "/MultiplayerButton");
    // The flag blocks further presses while an entry is running, so a refusal has to leave it
    // down; otherwise the second press would be swallowed and the event counted once.
    EXPECT_FALSE(menu->MultiplayerAlreadyPressed);
    Click(kFront + "/MultiplayerButton");
    EXPECT_EQ(DesignCount("Menu:Multiplayer:UserHasLessCoins"), 2) << "the second press is taken";
    // Time enough for a connectivity probe to go out, had one been scheduled; the first is due 1 s
    // after an accepted press.
    world->Step(3);
    EXPECT_TRUE(platform::sdk::WebProbe::Requests().empty()) << "no probe without the fee";
    EXPECT_EQ(PreferenceManager::currentBalance, 49);
}

TEST_F(ShippedMenuRoad, ALockedOnlineMatchIgnoresThePress) {
    ReturningPlayer();
    // Plenty of coins, so that the lock alone can be the reason the press is ignored.
    PreferenceManager::SetCurrentBalance(500);
    ASSERT_NE(Enter(), nullptr);
    EXPECT_TRUE(Shown(kFront + "/MultiplayerButton/Lock"));
    Click(kFront + "/MultiplayerButton");
    EXPECT_EQ(DesignCount("Menu:Multiplayer:Tap:1"), 0);
}

/// How the two connectivity probes of one online-match entry answer.
struct ProbeCase {
    const char* name;
    std::vector<bool> answers;
};

TEST_F(ShippedMenuRoad, TheFeeAnimationCountsDownWithoutTakingCoinsAndTheProbesDecideTheEntry) {
    // The order matters: the online case leaves the menu for the match scene, so it must come
    // last. The first two return to the menu and share one world.
    const std::vector<ProbeCase> cases = {
        {"offline twice", {false, false}},
        {"the second probe answers", {false, true}},
        {"online", {true}},
    };
    ReturningPlayer();
    PreferenceManager::SetMultiplayerUnlocked(1);
    // The shown figure runs from 80 down to 80 - 49 = 31, which is fifty figures counting both
    // ends.
    PreferenceManager::SetCurrentBalance(80);
    MainMenu* menu = Enter();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(kFront + "/MultiplayerButton/UnlockEffect")) << "the first visit after the unlock";
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t asked = 0;
        platform::sdk::WebProbe::Reset();
        // Answers the probes in turn from the case's list and counts them. A probe beyond the end
        // of the list is told "offline", so an extra one can't turn a failing entry into a
        // success.
        platform::sdk::WebProbe::SetResponder([&](std::string_view) {
            const bool ok = asked < c.answers.size() && c.answers[asked];
            ++asked;
            return platform::sdk::WebResult{ok, ok ? "" : "offline"};
        });
        platform::Log::Clear();
        Click(kFront + "/MultiplayerButton");
        EXPECT_TRUE(menu->MultiplayerAlreadyPressed);
        EXPECT_FALSE(Shown(kFront + "/MultiplayerButton/UnlockEffect"));
        // Far enough to be past the coin pictures and into the count, but not through it, so the
        // figure lies below 80 and not below 31.
        world->StepFrames(20);
        const int shown = std::stoi(MenuCoins());
        EXPECT_LT(shown, 80) << "counting down";
        EXPECT_GE(shown, 31);
        Click(kFront + "/MultiplayerButton");  // ignored while the entry runs
        // Three coin pictures, then fifty figures, a frame each: done before the first probe at 1 s.
        world->StepFrames(32);
        EXPECT_EQ(MenuCoins(), "31") << "the last figure shown is the balance minus 49";
        EXPECT_EQ(PreferenceManager::currentBalance, 80) << "the fee is taken when a match is found";
        EXPECT_TRUE(Shown(kCanvas + "/WaitingBG"));
        // Runs past both probes, so the entry has either reached the match or given up by the time
        // the results are read.
        world->Step(3);
        if (c.answers.size() == 1 && c.answers[0]) {
            // One probe that answers enters the match's scene (whose connection probes again);
            // the fee waits for a match to be found. This is the last case: the menu is gone.
            EXPECT_GE(asked, 1u);
            EXPECT_EQ(world->activeScene(), "GamePlayMulti");
            EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::multi);
            EXPECT_EQ(PreferenceManager::currentBalance, 80);
            break;
        }
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_EQ(world->activeScene(), "Menu");
        EXPECT_FALSE(Shown(kCanvas + "/WaitingBG"));
        // Giving up must undo the whole attempt: flag down, cover gone and the full 80 shown
        // again. The next case presses the same button and depends on this.
        EXPECT_FALSE(menu->MultiplayerAlreadyPressed) << "the player can press again";
        EXPECT_EQ(MenuCoins(), "80");
        EXPECT_EQ(PreferenceManager::currentBalance, 80);
        EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::single);
        // When the second probe answers, the menu does note that the connection is there, yet the
        // error panel below appears just as it does offline.
        if (c.answers.back()) {
            EXPECT_TRUE(menu->isInternetAvailable);
        }
        EXPECT_TRUE(Shown(kCanvas + "/ErrorPanel")) << "two probes: the entry ends whatever the second found";
        EXPECT_EQ(world->Find(kCanvas + "/ErrorPanel/ErrorText")->GetComponent<platform::Text>()->text,
                  "Internet Not Available");
        // Closes the panel so that the next case starts from the plain front screen.
        Click(kCanvas + "/ErrorPanel/OkButton");
    }
    // The button is pressed twice in each of the three cases, six presses in all; the three made
    // while an entry was running must leave no event.
    EXPECT_EQ(DesignCount("Menu:Multiplayer:Tap:1"), 3) << "one entry per press that was taken";
}

TEST_F(ShippedMenuRoad, TheTeaserButtonCoversTheMenuAndLoadsTheTeaserSceneForFree) {
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    const int balance = PreferenceManager::currentBalance;
    Click(kFront + "/TeaserButton");
    EXPECT_TRUE(Shown(kCanvas + "/WaitingBG"));
    // Two seconds instead of the usual ten: there is no probe or fee to wait for, so the scene has
    // to follow the press quickly.
    ASSERT_TRUE(RunUntil([&] { return world->activeScene() == "GamePlayTeaserMode"; }, 2));
    EXPECT_EQ(DesignCount("MainMenu:TeaserMode:Tap"), 1);
    EXPECT_EQ(DesignCount("MainMenu:TeaserMode:LoadTeaserScene:Free"), 1);
    EXPECT_FALSE(platform::Log::Contains("is not in this build"));
    EXPECT_EQ(PreferenceManager::currentBalance, balance) << "no fee";
}

TEST_F(ShippedMenuRoad, AWatchedFreeCoinsVideoAddsExactlyFiftyCoinsOnce) {
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    auto* ads = world->FindObjectOfType<MediationHandler>();
    ASSERT_NE(ads, nullptr);
    // With no video loaded the button opens the not-available popup instead of the confirmation,
    // so the test waits for one first.
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedAdReady(); }));
    Click(kFront + "/FreeCoinsButton");
    ASSERT_TRUE(Shown(kCanvas + "/RadConfirmationPopUp"));
    Click(kCanvas + "/RadConfirmationPopUp/WatchButton");
    EXPECT_FALSE(Shown(kCanvas + "/RadConfirmationPopUp"));
    // Covers the video's whole run and the payout after it.
    world->Step(8);
    // Checked both in the balance held in memory and through the getter, so the two can't drift
    // apart unnoticed.
    EXPECT_EQ(PreferenceManager::currentBalance, 50);
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 50);
    EXPECT_TRUE(PreferenceManager::getFreeCoinsReceived());
    EXPECT_EQ(MenuCoins(), "50");
    // The balance alone wouldn't show a payout reported twice, so the resource events for the
    // video are counted too: one event, for 50 coins.
    int coinEvents = 0;
    for (const auto& e : events())
        if (e.kind == AnalyticsEventKind::Resource && e.itemId == "RewardedVid") {
            ++coinEvents;
            EXPECT_EQ(e.amount, 50.0f);
            EXPECT_EQ(e.currency, "金币");
        }
    EXPECT_EQ(coinEvents, 1);
}

TEST_F(ShippedMenuRoad, TheStoreButtonOpensTheCoinStoreWhosePurchasesRefreshTheMenusBalance) {
    ReturningPlayer();
    PreferenceManager::SetCurrentBalance(1000);
    MainMenu* menu = Enter();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->store, nullptr);
    EXPECT_EQ(MenuCoins(), "1000");
    Click(kFront + "/StoreButton");
    ASSERT_TRUE(Shown("StunGunStore/StorePopUp"));
    EXPECT_EQ(DesignCount("Menu:InventoryTap"), 1);
    // The balance is changed directly and the purchase event raised by hand, with no purchase
    // made. The new figure can then reach the screen only through the menu's listener on that
    // event.
    PreferenceManager::SetCurrentBalance(400);
    menu->store->onStorePurchase.Invoke();
    EXPECT_EQ(MenuCoins(), "400") << "a purchase refreshes the menu";
    ASSERT_TRUE(world->LoadSceneNow("LoadingScene"));
    world->StepFrames(1);
    EXPECT_EQ(world->FindObjectOfType<MainMenu>(), nullptr);
}

TEST_F(ShippedMenuRoad, TheStoreButtonOpensTheCoinStoreAgainAfterEachClose) {
    ReturningPlayer();
    PreferenceManager::SetCurrentBalance(1000);
    ASSERT_NE(Enter(), nullptr);
    const int stun = PreferenceManager::GetStunCounter();
    // The expected counter grows with the visit, so the third opening must stand three above the
    // start. A pack that sold on the first opening only would fail on the second.
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("opening " + std::to_string(visit));
        Click(kFront + "/StoreButton");
        ASSERT_TRUE(Shown("StunGunStore/StorePopUp"));
        Click("StunGunStore/StorePopUp/Pack0");
        EXPECT_EQ(PreferenceManager::GetStunCounter(), stun + visit) << "a one-charge pack sells on every opening";
        Click("StunGunStore/StorePopUp/CloseButton");
        EXPECT_FALSE(Shown("StunGunStore/StorePopUp"));
        EXPECT_TRUE(Shown(kFront));
    }
    EXPECT_EQ(DesignCount("Menu:InventoryTap"), 3);
}

TEST_F(ShippedMenuRoad, ANewPlayerBuysItemStockOnTheMenusItemsGridWithCoinsFromTheStoresFreebie) {
    ReturningPlayer();
    MainMenu* menu = Enter();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(PreferenceManager::currentBalance, 0) << "a new player";
    const std::string grid = kCanvas + "/ItemsStoreCanvas";
    EXPECT_FALSE(Shown(grid));
    Click(kFront + "/ItemsButton");
    ASSERT_TRUE(Shown(grid));
    EXPECT_EQ(DesignCount("Menu:InventoryTap"), 1);
    world->StepFrames(2);  // the cells are made and set up
    ASSERT_NE(menu->stockInventoryMenu, nullptr);
    InventoryMenuCell* trap = nullptr;
    InventoryMenuCell* energy = nullptr;
    int cells = 0;
    // One pass counts the cells and picks out the two the test needs: a trap the player has to
    // buy, and the energy drink.
    for (InventoryMenuCell* cell : world->FindObjectsOfType<InventoryMenuCell>()) {
        ++cells;
        if (cell->cellItem == ItemName::MOUSETRAP) trap = cell;
        if (cell->cellItem == ItemName::ENERGY_DRINK) energy = cell;
    }
    EXPECT_EQ(cells, 8);
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(trap->itemName->text, "Mouse trap");
    EXPECT_EQ(trap->itemPrice->text, "100");
    EXPECT_EQ(trap->previousItemQuantity->text, "0");
    // The background follows the stock: red at zero, green once the purchase further down has
    // raised it to one.
    EXPECT_EQ(trap->itemAmountBG->sprite, trap->redImage);
    EXPECT_FALSE(energy->cellBtn->gameObject().activeInHierarchy()) << "energy is unlimited: nothing to buy";

    // No coins: the store's not-enough-coins popup, whose videos pay for the trap.
    trap->cellBtn->Click();
    world->RunFrame();
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::MOUSETRAP), 0);
    const std::string popup = "StoreMenu/StoreTabsMenu/NotEnoughCoinsPopup";
    ASSERT_TRUE(Shown(popup));
    auto* ads = world->FindObjectOfType<MediationHandler>();
    ASSERT_NE(ads, nullptr);
    // Two videos at 50 coins each make exactly the trap's price of 100. The wait for each is
    // allowed 30 s, since the second has to become ready after the first was used.
    for (int video = 1; video <= 2; ++video) {
        ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedAdReady(); }, 30));
        Click(popup + "/FreeCoinsButton");
        world->Step(8);
        EXPECT_EQ(PreferenceManager::currentBalance, 50 * video);
    }
    EXPECT_EQ(world->Find(grid + "/Header/Coins")->GetComponent<platform::Text>()->text, "100")
        << "the store's purchase refreshed the grid's balance";
    Click(popup + "/CloseButton");
    // The tabs menu behind the popup is closed if it is still open, so that the grid is in front
    // again for the purchase.
    if (Shown("StoreMenu/StoreTabsMenu")) Click("StoreMenu/StoreTabsMenu/UpperStrip/CloseButton");

    // The same press as before, now with exactly 100 coins: stock goes from 0 to 1 and the balance
    // from 100 to 0. Spending the last coin must be allowed.
    trap->cellBtn->Click();
    world->RunFrame();
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::MOUSETRAP), 1);
    EXPECT_EQ(PreferenceManager::currentBalance, 0);
    EXPECT_EQ(trap->previousItemQuantity->text, "1");
    EXPECT_EQ(trap->itemAmountBG->sprite, trap->greenImage);
    EXPECT_EQ(world->Find(grid + "/Header/Coins")->GetComponent<platform::Text>()->text, "0");
    EXPECT_EQ(MenuCoins(), "0") << "every balance in the menu follows";
    EXPECT_EQ(DesignCount("Inventory:PurchaseSuccess:MOUSETRAP"), 1);

    // A stock change made elsewhere shows once the store refreshes the menu.
    PreferenceManager::SetItemCountInStock(ItemName::MOUSETRAP, 3);
    StoreMenu::Instance->UpdateStats();
    EXPECT_EQ(trap->previousItemQuantity->text, "3");

    // The grid lies above the front screen, so one press must close it and stop there, without
    // reaching the quit question.
    BackKey();
    EXPECT_FALSE(Shown(grid)) << "the back key closes the grid first";
    EXPECT_TRUE(Shown(kFront));
    EXPECT_FALSE(Shown(kCanvas + "/GameClosePanel"));
}

// The stun-gun store's "More coins" popup comes back on every press of a visit, whichever of
// its two buttons closed it the time before.
TEST_F(ShippedMenuRoad, TheStunGunStoresMoreCoinsPopupOpensAgainAfterEachOfItsButtons) {
    struct Case {
        const char* what;
        const char* button;
        bool opensCoinsTab;
    };
    const Case cases[] = {
        {"Ok", "StunGunStore/BuyMoreCoinsPopup/OkButton", false},
        {"the store's coins tab", "StunGunStore/BuyMoreCoinsPopup/StoreButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world and event list for each button, so the store openings counted at the end
        // belong to this case alone.
        TearDown();
        SetUp();
        ReturningPlayer();
        ASSERT_NE(Enter(), nullptr);
        Click(kFront + "/StoreButton");
        ASSERT_TRUE(Shown("StunGunStore/StorePopUp"));
        // Three rounds within one visit: a popup that opened just once, or stayed marked as open
        // after one of its buttons, would fail in the second.
        for (int cycle = 1; cycle <= 3; ++cycle) {
            SCOPED_TRACE("opening " + std::to_string(cycle));
            Click("StunGunStore/StorePopUp/MoreCoinsButton");
            ASSERT_TRUE(Shown("StunGunStore/BuyMoreCoinsPopup"));
            Click(c.button);
            EXPECT_FALSE(Shown("StunGunStore/BuyMoreCoinsPopup"));
            // This button leads on into the coin store, which has to be closed before the packs
            // are reachable again; Ok goes straight back to them.
            if (c.opensCoinsTab) {
                EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::COINS_MENU);
                EXPECT_TRUE(Shown("StoreMenu/StoreTabsMenu/TabsPanel/CoinsMenu"));
                Click("StoreMenu/StoreTabsMenu/UpperStrip/CloseButton");
                EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu"));
            }
            EXPECT_TRUE(Shown("StunGunStore/StorePopUp")) << "back at the packs";
        }
        // The coins tab opens the store once a round, so three times, while Ok must not open it at
        // all.
        EXPECT_EQ(DesignCount("Store:Show"), c.opensCoinsTab ? 3 : 0);
    }
}

// The teaser scene gets the wheel without the menu's button: the wheel opens only from the gift
// box, which drops in once a rewarded video is ready.
TEST_F(ShippedMenuRoad, TheTeaserOpensTheWheelOnlyFromItsGiftBox) {
    ReturningPlayer();
    PreferenceManager::SetTeaserModeFirstEntry(0);
    ASSERT_NE(Enter(), nullptr);
    Click(kFront + "/TeaserButton");
    ASSERT_TRUE(RunUntil([&] { return world->activeScene() == Constant::SCENE::GAMEPLAY_TEASERMODE; }));
    world->StepFrames(2);
    auto* wheel = world->FindObjectOfType<FortuneWheel>(true);
    ASSERT_NE(wheel, nullptr);
    // Goes through the buttons of all live objects and the calls wired to them in the scene, so a
    // leftover button that opens the wheel is found wherever it sits. Destroyed objects may still
    // be in the list and are skipped.
    for (const auto& object : world->objects()) {
        if (object->IsDestroyed()) continue;
        for (platform::Button* button : object->GetComponents<platform::Button>())
            for (const platform::PersistentCall& call : button->onClick.persistentCalls())
                EXPECT_NE(call.method, "ShowFortuneWheel") << object->name() << " opens the wheel without the gift box";
    }
    EXPECT_FALSE(wheel->fortuneWheelPopup->activeSelf());
    GameObject* box = wheel->giftBoxInTeaserMode.get();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->activeInHierarchy(); })) << "the gift box drops in with a video ready";
    // Gives the box a second to finish dropping in before it is tapped.
    world->Step(1);
    // The box isn't a menu button, so it gets a tap through the input system, with the box named
    // as the target.
    world->GetOrAddSystem<platform::InputSystem>().Tap({0, 0}, box);
    world->StepFrames(2);
    EXPECT_TRUE(wheel->fortuneWheelPopup->activeSelf());
    EXPECT_EQ(DesignCount("TeaserMode:FortuneWheel:Tap"), 1);
    // The wheel reports under a different id in each place; a count of 0 here shows that it was
    // opened by way of the teaser and not the menu.
    EXPECT_EQ(DesignCount("MainMenu:FortuneWheel:Tap"), 0);
}

TEST_F(ShippedMenuRoad, TheSettingsToggleVerticalSyncAndTheLinksOpenThePrivacyPageAndTheStorePage) {
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    Click(kFront + "/SettingsButton");
    // Reads the button's colour afresh on each call: red stands for off, with a sync count of 0,
    // and green for on, with a count of 1.
    auto colour = [&] {
        return world->Find(kCanvas + "/SettingPopUp/VSyncButton")->GetComponent<platform::Image>()->color;
    };
    EXPECT_EQ(colour(), (Color{1, 0, 0, 1})) << "off at start";
    Click(kCanvas + "/SettingPopUp/VSyncButton");
    EXPECT_EQ(platform::QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(colour(), (Color{0, 1, 0, 1}));
    Click(kCanvas + "/SettingPopUp/VSyncButton");
    EXPECT_EQ(platform::QualitySettings::vSyncCount(), 0);

    Click(kCanvas + "/SettingPopUp/PrivacyButton");
    Click(kCanvas + "/PrivacyPolicyPopUp/OkButton");
    // Checks just the start of the logged line, so the page's address can change without breaking
    // the test.
    EXPECT_TRUE(platform::Log::Contains("Open link 'https://"));
    EXPECT_FALSE(Shown(kCanvas + "/PrivacyPolicyPopUp"));
    Click(kFront + "/RateUsButton");
    EXPECT_TRUE(platform::Log::Contains("Open link 'market://details?id=com.pranklore.game'"));
    EXPECT_EQ(DesignCount("MainMenu:PrivacyPolicyOkPressed"), 1);
}

TEST_F(ShippedMenuRoad, WithoutAVideoTheFreeCoinsButtonSaysSoAndAsksForOne) {
    // Must be in place before Enter, so that the ad requests of this run are answered with no
    // fill, half a second after they are made.
    platform::sdk::AdDeviceProfile noFill;
    noFill.load = platform::sdk::AdLoadAnswer{0.5, false, "No fill"};
    platform::sdk::AdNetwork::Current().SetProfile(noFill);
    ReturningPlayer();
    ASSERT_NE(Enter(), nullptr);
    Click(kFront + "/FreeCoinsButton");
    EXPECT_TRUE(Shown(kCanvas + "/VideoNotAvailablePopUp"));
    EXPECT_FALSE(Shown(kCanvas + "/RadConfirmationPopUp"));
    EXPECT_EQ(DesignCount("Menu:GetFreeCoins:VideoNotAvailable"), 1);
    EXPECT_EQ(PreferenceManager::currentBalance, 0);
}

TEST_F(ShippedMenuRoad, APlayerShortOfTheFeeEntersTheOnlineMatchForAWatchedVideoWithoutPaying) {
    ReturningPlayer();
    PreferenceManager::SetMultiplayerUnlocked(1);
    // Below the fee, with a video ready, the press leads to the offer of a free entry. In the test
    // with 49 coins and no wait for a video, nothing opens.
    PreferenceManager::SetCurrentBalance(30);
    ASSERT_NE(Enter(), nullptr);
    auto* ads = world->FindObjectOfType<MediationHandler>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedAdReady(); }));
    Click(kFront + "/MultiplayerButton");
    ASSERT_TRUE(Shown(kCanvas + "/FreeMultiplayerPopup")) << "short of the fee, with a video ready";
    EXPECT_EQ(DesignCount("Menu:Multiplayer:FreeEntryMultiplayer:Show"), 1);
    Click(kCanvas + "/FreeMultiplayerPopup/WatchButton");
    EXPECT_TRUE(Shown(kCanvas + "/WaitingBG"));
    world->Step(8);
    EXPECT_EQ(DesignCount("Menu:Multiplayer:FreeEntryMultiplayer:ReceivedFreeEntry"), 1);
    EXPECT_TRUE(CentralVariables::WatchRewardedVideoToPlay) << "the match takes no fee";
    // The 30 coins are untouched: the watched video stands in for the fee, and the flag above
    // carries that to the match.
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 30);
    EXPECT_EQ(LoadsOf(Constant::SCENE::MULTIPLAYER), 1u);
}

// Short of the fee with a video ready, the free-entry popup also leads to the match's coins
// popup: a watched video there pays 50 coins and goes into the match's own scene, not the
// single-play one; its cancel closes it.
TEST_F(ShippedMenuRoad, TheFreeEntryPopupLeadsToTheMatchsCoinsPopupWhoseVideoEntersTheMatchScene) {
    struct Case {
        const char* what;
        const char* button;
        bool paid;
    };
    const Case cases[] = {
        {"a watched video", "StunGunStore/MatchCoinsPopup/VideoButton", true},
        {"cancel", "StunGunStore/MatchCoinsPopup/CancelButton", false},
    };
    // Each case needs its own run, since a watched video leaves the menu for the match and uses up
    // the video that was ready.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ReturningPlayer();
        PreferenceManager::SetMultiplayerUnlocked(1);
        PreferenceManager::SetCurrentBalance(30);
        MainMenu* menu = Enter();
        ASSERT_NE(menu, nullptr);
        auto* ads = world->FindObjectOfType<MediationHandler>();
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedAdReady(); }));
        Click(kFront + "/MultiplayerButton");
        ASSERT_TRUE(Shown(kCanvas + "/FreeMultiplayerPopup"));
        Click(kCanvas + "/FreeMultiplayerPopup/CoinsButton");
        EXPECT_FALSE(Shown(kCanvas + "/FreeMultiplayerPopup"));
        ASSERT_TRUE(Shown("StunGunStore/MatchCoinsPopup"));
        EXPECT_EQ(DesignCount("Menu:Multiplayer:NotEnoughCoins:Show"), 1);
        Click(c.button);
        // Waits just as long after a cancel, so a match that was still going to load would be
        // caught by the count below.
        world->Step(8);
        // The load history is checked for both outcomes: the video gives one load of the match
        // scene, cancel gives none, and the single-play scene must not appear either way.
        EXPECT_EQ(LoadsOf(Constant::SCENE::MULTIPLAYER), c.paid ? 1u : 0u);
        EXPECT_EQ(LoadsOf(Constant::SCENE::GAME_PLAYEpisode4), 0u) << "never the single-play scene";
        if (c.paid) {
            EXPECT_EQ(DesignCount("Menu:Multiplayer:NotEnoughCoins:WatchedrAd"), 1);
            EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::multi);
            EXPECT_EQ(world->activeScene(), Constant::SCENE::MULTIPLAYER);
        } else {
            EXPECT_FALSE(Shown("StunGunStore/MatchCoinsPopup"));
            EXPECT_EQ(DesignCount("Menu:Multiplayer:NotEnoughCoins:Cancel"), 1);
            EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 30);
        }
    }
}

}  // namespace
