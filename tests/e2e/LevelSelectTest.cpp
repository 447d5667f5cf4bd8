// The chapter screen, its level tiles and the episode screen as the shipped menu holds them,
// over a fresh store and the ad network on this machine.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/hud/HUD.h"
#include "game_core/hud/Toast.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelData.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/loading/LoadingScreen.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/MainMenu.h"
#include "menus/StoreMenu.h"
#include "menus/levelselect/ButtonLocStateManagement.h"
#include "menus/levelselect/CarouselEventListenerNew.h"
#include "menus/levelselect/ChapterExpansionHandler.h"
#include "menus/levelselect/ChapterExpansionHandlerSingle.h"
#include "menus/levelselect/EpisodeManager.h"
#include "menus/levelselect/LevelScreen.h"
#include "menus/levelselect/LevelScreenUIHandler.h"
#include "menus/levelselect/SpecialLevelScreen.h"
#include "menus/uianim/StarsEffect.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/MediationHandler.h"
#include "support/RunnerProcess.h"
#include "support/SimulatedAds.h"
#include "support/TempDir.h"

namespace {

using platform::sdk::AdFormat;
using platform::sdk::AdNetwork;

// Fixture for the in-process tests. SetUp loads the shipped content into a world and plays through
// Splash. A test then writes its progress through PreferenceManager and calls OpenMenu, which
// loads the menu and fills ads, menu and screen. After that the test presses buttons, steps the
// world's time and reads back tiles, stored values, analytics events and toasts. Progress has to
// be stored before OpenMenu, because the tiles take their state from the store as the screen is
// entered.
class LevelSelect : public GameCoreFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the content, the world and the consent answer below
        // are built on the state it prepares.
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
        ConsentAnsweredEarlier();
        // Splash has to load before Menu: the MediationHandler that OpenMenu looks up comes from
        // this scene and lives on into the next.
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
    }
    void TearDown() override {
        // The world goes before the base fixture is torn down, so its objects are destroyed while
        // the state they were built over still stands.
        world.reset();
        GameCoreFixture::TearDown();
    }

    /// The menu over the store as the test left it (a player past the first play), its chapter
    /// screen entered as a player enters it: play, then the career button.
    void OpenMenu() {
        // These three values put the store past the first play, so the menu opens in its ordinary
        // form. They are written before the scene loads and leave level progress alone, which
        // belongs to the test.
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        PreferenceManager::FirstTimeMenuStatus(1);
        PreferenceManager::setIsOldValuesCopy(1);  // the first visit's copy of the older progress is done
        // Loading the scene anew lets a test call OpenMenu several times, each time with other
        // stored values. Tile pointers taken before the call belong to the replaced scene and must
        // be fetched again. An ASSERT here returns from OpenMenu alone, so a caller that must not
        // go on after a failure has to check HasFatalFailure.
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        world->StepFrames(2);
        ads = world->FindObjectOfType<MediationHandler>();
        ASSERT_NE(ads, nullptr) << "the first scene keeps the ad object";
        menu = world->FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->LevelScreenEP1.get(), nullptr);
        screen = menu->LevelScreenEP1.get();
        // The order matters: CareerButton sits on levelScreen, which the play button brings up.
        Press(menu->MenuFrontScreen->transform().Find("PlayButton")->gameObject());
        Press(menu->levelScreen->transform().Find("CareerButton")->gameObject());
        ASSERT_TRUE(screen->activeInHierarchy()) << "the career button opens the chapter screen";
        world->StepFrames(1);
    }
    // Resolves a path below the chapter screen, so it needs OpenMenu first. A path that leads
    // nowhere gives null instead of failing the test, and the callers decide what that means.
    GameObject* At(const std::string& path) const {
        Transform* t = screen->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    static std::string ChapterPath(int episode) {
        return "Chapters/Content/Chapter" + std::to_string(episode);
    }
    // Takes the episode first and the level second, the reverse of Tile. Episode 0 is valid and
    // holds the special tiles.
    GameObject* TileObject(int episode, int level) const {
        return At(ChapterPath(episode) + "/Viewport/Tiles/Level" + std::to_string(level));
    }
    // Takes the level first, so Tile(3, 2) is level 3 of chapter 2, while TileObject(2, 3) names
    // the same tile. The result is null when the object is absent or carries no LevelScreen; the
    // special tiles of chapter 0 are read through SpecialLevelScreen instead.
    LevelScreen* Tile(int level, int episode = 1) const {
        GameObject* o = TileObject(episode, level);
        return o ? o->GetComponent<LevelScreen>() : nullptr;
    }
    ChapterExpansionHandler* Chapter(int episode) const {
        GameObject* o = At(ChapterPath(episode));
        return o ? o->GetComponent<ChapterExpansionHandler>() : nullptr;
    }
    // Tests activeInHierarchy, so an overlay that is itself switched on still counts as hidden
    // while a parent, such as the whole chapter screen, is off.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

    // The order has to match the names array in Name, which is indexed by the enumerator's value:
    // Stars is 3 and gives "stars offer".
    enum class State { Played, Current, Video, Stars, Locked, Open };
    static const char* Name(State s) {
        static const char* const names[] = {"played", "current", "video offer", "stars offer", "locked", "open"};
        return names[static_cast<int>(s)];
    }
    /// What a tile shows.
    static State StateOf(const LevelScreen& tile) {
        // The first match wins, so a tile that shows both a lock and an offer reads as Locked.
        // That is why tests that care about a stray offer check the offer buttons separately. The
        // played sprite is looked at last, so a selected tile reads as Current whatever its
        // sprite.
        if (Shown(tile.lockOverlay)) return State::Locked;
        if (Shown(tile.unlockByRads)) return State::Video;
        if (Shown(tile.unlockByStarsBtn)) return State::Stars;
        if (Shown(tile.selection)) return State::Current;
        const auto* image = tile.GetComponent<platform::Image>();
        if (image && image->sprite.name == "LevelTilePlayed") return State::Played;
        return State::Open;
    }
    // Returns a value, so it cannot use ASSERT. A missing tile is reported by the EXPECT, and the
    // Open returned then merely keeps the test running without a null dereference.
    State StateOfTile(int level) const {
        LevelScreen* tile = Tile(level);
        EXPECT_NE(tile, nullptr) << "tile " << level;
        return tile ? StateOf(*tile) : State::Open;
    }

    /// Asks for a rewarded ad and waits until it is loaded.
    void LoadAd() {
        ads->LoadRewardedVideo();
        // Frames have to run for the load to complete. The loop ends as soon as the ad is ready,
        // runs no frame if one is ready already, and gives up after 120 frames so that a load
        // without fill fails the test rather than hanging it.
        for (int i = 0; i < 120 && !ads->IsRewardedAdReady(); ++i) world->RunFrame();
        ASSERT_TRUE(ads->IsRewardedAdReady());
    }
    /// Long enough for a video of the default profile to play out and report.
    void Watch() { world->Step(6.0); }
    // Goes through the Button component as a player's tap does, so it exercises the wiring of the
    // scene and not just the handler. The object must carry a Button. A null object fails the test
    // but returns from this helper alone.
    static void Press(GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->GetComponent<platform::Button>()->Click();
    }
    static void Press(const Ref<GameObject>& o) { Press(o.get()); }
    // Counts exact id matches, adding each comparison as 0 or 1. The events pile up over the whole
    // test, across several menus, so a test that wants the effect of one step compares with a
    // count taken before it.
    int Count(const std::string& eventId) const {
        int n = 0;
        for (const auto& e : platform::sdk::Analytics::Current().Events()) n += e.eventId == eventId;
        return n;
    }
    // Checks what the analytics report as spent, apart from the balance in the store: a payment
    // taken once but reported twice shows up here.
    int StarsResourceEvents() const {
        int n = 0;
        for (const auto& e : platform::sdk::Analytics::Current().Events())
            n += e.kind == platform::sdk::AnalyticsEventKind::Resource && e.currency == "Stars" && e.itemId == "LevelUnlock";
        return n;
    }
    // Gives an empty string when there is no toast, when it is no longer active or when it has no
    // text, so a comparison against a message is valid at any moment.
    std::string Toasted() const {
        const Toast* toast = Toast::current.get();
        return toast && toast->isActive() && toast->toast_Text ? toast->toast_Text->text : "";
    }

    // Declared before the world, so it is destroyed after it; members go in reverse order of
    // declaration.
    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    // These three point at objects the world owns. OpenMenu sets them again on each call, and menu
    // and screen are of no use once another scene has replaced the menu.
    MediationHandler* ads = nullptr;
    MainMenu* menu = nullptr;
    GameObject* screen = nullptr;
};

// --- tile states ---------------------------------------------------------------------------------

TEST_F(LevelSelect, AFreshStoreOpensTileOneAndLocksTheRestWithNoOfferOnTileTwo) {
    // An untouched store has episode 1 at 1. By the general rule the tile after the current one
    // carries an offer, so tile 2 would have one here; it is the exception, and the two checks on
    // its buttons below make sure that the offer is really absent and not just covered by the
    // lock.
    OpenMenu();
    EXPECT_EQ(StateOfTile(1), State::Current);
    EXPECT_EQ(StateOfTile(2), State::Locked) << "level 2 opens only by winning level 1";
    EXPECT_FALSE(Shown(Tile(2)->unlockByStarsBtn));
    EXPECT_FALSE(Shown(Tile(2)->unlockByRads));
    for (int level = 3; level <= 14; ++level) EXPECT_EQ(StateOfTile(level), State::Locked) << level;
    EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(3, 1), 10) << "a locked tile sets its video count";
    EXPECT_EQ(Tile(3)->unlockByRadsCountText->text, "10");
}

TEST_F(LevelSelect, TheLevelAfterTheOpenOnesOffersTheVideoWithAnAdAndTheStarsWithout) {
    // The stored index is the highest open level. With 2, tile 1 is below it and played, tile 2 is
    // equal and current, tile 3 is one above and gets the offer, and tile 4 onwards stays locked.
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    OpenMenu();
    EXPECT_EQ(StateOfTile(1), State::Played);
    EXPECT_EQ(StateOfTile(2), State::Current);
    EXPECT_EQ(StateOfTile(3), State::Stars) << "no ad is loaded yet";
    EXPECT_EQ(StateOfTile(4), State::Locked);
    LoadAd();
    EXPECT_EQ(StateOfTile(3), State::Video) << "the ad-available notice brings the video offer";
    EXPECT_FALSE(Shown(Tile(4)->unlockByRads)) << "only the next tile listens";
    // Switching the screen off and on covers the second way to the video offer: the tile chooses
    // it on entry because an ad is ready, with no ad-available notice arriving in between.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(StateOfTile(3), State::Video) << "entered with an ad ready";
}

TEST_F(LevelSelect, WinningLevelOneOpensTileTwo) {
    OpenMenu();
    EXPECT_EQ(StateOfTile(2), State::Locked);
    // Plays level 1 in the real gameplay scene instead of writing the progress by hand, so the
    // check covers the path from the win to the store and from there to the tiles.
    LevelEntry::ChooseLevel(1, 1);
    ASSERT_TRUE(world->LoadSceneNow("GamePlay"));
    LevelEntry::RunFirstFrameAndContinue(*world);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    ASSERT_NE(GameManager::Instance->mhud.get(), nullptr);
    GameManager::Instance->mhud->ShowLevelWin();
    world->StepFrames(2);
    // The gameplay scene has replaced the menu, so the menu is opened again and the tile pointers
    // are looked up afresh. Progress is now 2, which also moves the offer to tile 3.
    OpenMenu();
    EXPECT_EQ(StateOfTile(1), State::Played);
    EXPECT_EQ(StateOfTile(2), State::Current);
    EXPECT_EQ(StateOfTile(3), State::Stars);
}

TEST_F(LevelSelect, LabelsMarkThePlayedLevelsAndBoldenTheCurrentOne) {
    // With 3 stored, levels 1 and 2 are played, 3 is current and 4 is not open, so one setup
    // covers each of the three label states.
    PreferenceManager::setLevelLockingIndexEP(1, 3);
    OpenMenu();
    const auto label = [&](int level) { return TileObject(1, level)->GetComponent<ButtonLocStateManagement>(); };
    for (int level : {1, 2}) {
        EXPECT_TRUE(label(level)->unlockedState->gameObject().activeSelf()) << level;
        EXPECT_EQ(label(level)->label->fontStyle, platform::FontStyle::Normal);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        EXPECT_EQ(label(level)->label->color, (Color{0, 0, 0, 1}));
    }
    EXPECT_FALSE(label(3)->unlockedState->gameObject().activeSelf());
    EXPECT_EQ(label(3)->label->fontStyle, platform::FontStyle::Bold);
    EXPECT_FALSE(label(4)->unlockedState->gameObject().activeSelf()) << "a locked level changes nothing";
}

// --- unlock for stars ----------------------------------------------------------------------------

struct StarsCase {
    int stars;
    // Whether the balance covers the price of 12.
    bool opens;
};

class LevelSelectStars : public LevelSelect, public ::testing::WithParamInterface<StarsCase> {};

// 11 and 12 sit on either side of the price. 40 would pay for three unlocks, so a second charge
// could go through unnoticed by any balance check in the tile: it would leave 16 where the test
// wants 28.
INSTANTIATE_TEST_SUITE_P(Balances, LevelSelectStars,
                         ::testing::Values(StarsCase{11, false}, StarsCase{12, true}, StarsCase{40, true}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_P(LevelSelectStars, TwelveStarsOpenTheTileOnceHoweverOftenItIsPressed) {
    const StarsCase c = GetParam();
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    // With an argument this sets the balance; without one, as further down, it reads it.
    PreferenceManager::CurrentStarsBalance(c.stars);
    OpenMenu();
    LevelScreen* tile = Tile(3);
    ASSERT_EQ(StateOf(*tile), State::Stars);
    Press(tile->unlockByStarsBtn);
    // Calls the handler directly because a successful first press has already hidden the button.
    // The second call has to find the payment made and take nothing more.
    tile->UnlockByStars();  // a second press in the same frame, as a double tap lands
    if (!c.opens) {
        EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), c.stars) << "nothing is taken";
        EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::NOT_ENOUGH_STARS_MENU);
        // Without enough stars nothing changes between the two presses, so each is refused and
        // reported, which makes 2.
        EXPECT_EQ(Count("Menu:UnlockLevelByStars:NotEnoughStars:Ep1lvl3"), 2);
        // Waits beyond the 1 s after which a paid opening shows, so an unlock wrongly started by a
        // refused press would have come through by the time the index is read.
        world->Step(1.5);
        EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 2);
        return;
    }
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), c.stars - 12);
    EXPECT_EQ(StarsResourceEvents(), 1);
    EXPECT_EQ(Count("Menu:UnlockLevelByStars:Success:Ep1lvl3"), 1);
    EXPECT_FALSE(Shown(tile->unlockByStarsBtn));
    EXPECT_TRUE(Shown(tile->starsEffect->gameObject())) << "the stars fly";

    // Leaving the chapter screen and coming back before the opening shows offers nothing to pay.
    screen->SetActive(false);
    // Entering the screen again makes the tile choose its state anew. The level is paid for but
    // its opening has not shown yet, so this is the moment at which the price could be asked a
    // second time.
    screen->SetActive(true);
    tile->UnlockByStars();
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), c.stars - 12);

    // The two steps bracket the 1 s delay: at 0.5 s the payment and the online match are stored
    // but no toast has come, and at 1.1 s the toast is up and the tiles have moved on.
    world->Step(0.5);
    EXPECT_TRUE(PreferenceManager::GetMultiplayerUnlocked()) << "stored with the payment";
    EXPECT_NE(Toasted(), "Multiplayer has been unlocked.") << "the opening shows after 1 s";
    world->Step(0.6);
    EXPECT_EQ(Toasted(), "Multiplayer has been unlocked.");
    EXPECT_TRUE(PreferenceManager::GetMultiplayerUnlocked());
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 3) << "one level, not two";
    EXPECT_EQ(StateOfTile(2), State::Played);
    EXPECT_EQ(StateOfTile(3), State::Current);
    // Which offer tile 4 shows depends on whether an ad finished loading in the time stepped
    // above, so the expected state is derived from the ad's readiness and not fixed.
    EXPECT_EQ(StateOfTile(4), ads->IsRewardedAdReady() ? State::Video : State::Stars) << "the next tile offers";
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), c.stars - 12);
    EXPECT_EQ(StarsResourceEvents(), 1);
}

TEST_F(LevelSelect, PaidStarsKeepTheLevelOpenWhenTheMenuClosesBeforeItShows) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    PreferenceManager::CurrentStarsBalance(12);
    OpenMenu();
    Tile(3)->UnlockByStars();
    // Replaces the menu while the opening is still pending, so nothing on the tile can finish it.
    // From here the test reads the store alone: what was paid for has to have been written
    // together with the payment.
    ASSERT_TRUE(world->LoadSceneNow("Menu"));  // within the 1 s
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 0);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 3);
    EXPECT_TRUE(PreferenceManager::GetMultiplayerUnlocked()) << "the online match it opens too";
}

// --- unlock by videos ----------------------------------------------------------------------------

TEST_F(LevelSelect, TenWatchedVideosOpenTheTileAndNotOneFewer) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    OpenMenu();
    LevelScreen* tile = Tile(3);
    // Each round uses up its ad, hence the LoadAd at the top. In the round with watched at 2 the
    // tile shows 8 before the video and the store holds 7 after it. The last round starts at 1 and
    // opens the level, so the checks on a closed level are left out there and follow after the
    // loop.
    for (int watched = 0; watched < 10; ++watched) {
        LoadAd();
        ASSERT_EQ(StateOf(*tile), State::Video) << watched;
        EXPECT_EQ(tile->unlockByRadsCountText->text, std::to_string(10 - watched));
        Press(tile->unlockByRads);
        Watch();
        if (watched < 9) {
            EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 2) << "after " << watched + 1 << " videos";
            EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(3, 1), 9 - watched);
        }
    }
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 3);
    EXPECT_EQ(StateOfTile(3), State::Current);
    EXPECT_EQ(Count("Menu:UnlockLevelByRads:DisplayedRad:Ep1lvl3"), 10);
    EXPECT_EQ(Count("Menu:UnlockLevelByRads:Success:Ep1lvl3"), 1);
    // Level 4 has become the next tile to unlock and begins with a full count of its own.
    EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(4, 1), 10) << "videos for one level help no other";

    // The button of an opened level shows no more videos.
    const int displays = Count("Menu:UnlockLevelByRads:DisplayRad:Ep1lvl3");
    // The handler is called directly since the opened tile no longer shows the button. The count
    // taken before the call makes this independent of how many videos the loop displayed.
    tile->WatchRadToUnlockLevel();
    EXPECT_EQ(Count("Menu:UnlockLevelByRads:DisplayRad:Ep1lvl3"), displays);
}

TEST_F(LevelSelect, BetweenVideosTheStarsOfferShowsUntilTheNextAdIsAvailable) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    OpenMenu();
    LoadAd();
    // Scripted after LoadAd, so the ad already in hand is unaffected and the 3 s delay falls on
    // the one requested next. By 5.5 s the first video has paid and the new ad is still on its
    // way, which leaves the stars offer; another 3 s lets it arrive.
    AdNetwork::Current().ScriptLoad(AdFormat::Rewarded, {3.0, true, ""});  // the next ad is slow to come
    Press(Tile(3)->unlockByRads);
    world->Step(5.5);
    EXPECT_EQ(StateOfTile(3), State::Stars);
    EXPECT_EQ(Tile(3)->unlockByRadsCountText->text, "9");
    world->Step(3.0);
    EXPECT_EQ(StateOfTile(3), State::Video);
}

// Another screen may have asked for the next ad while the video played: the offer stands again
// as the reward comes, since no notice of that ad's arrival follows.
TEST_F(LevelSelect, AnAdReadyAsTheVideoPaysShowsTheVideoOfferAgainAtOnce) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    OpenMenu();
    LoadAd();
    Press(Tile(3)->unlockByRads);
    // The first second brings the video on screen, so the request that follows is for the next ad.
    // It is ready a second later, before the running video has paid.
    world->Step(1.0);
    ads->LoadRewardedVideo();
    world->Step(1.0);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    Watch();
    // Makes sure that the offer seen below belongs to the time after the reward and is not the one
    // from before the press.
    EXPECT_EQ(Count("Menu:UnlockLevelByRads:DisplayedRad:Ep1lvl3"), 1);
    EXPECT_EQ(StateOfTile(3), State::Video);
    EXPECT_EQ(Tile(3)->unlockByRadsCountText->text, "9");
}

// Runs the same tile through each ad outcome of the shared reward cases. The fill and pays fields
// say what to expect: whether an ad arrives at all, and whether the video counts.
class LevelSelectVideo : public LevelSelect, public ::testing::WithParamInterface<testsupport::RewardCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectVideo, ::testing::ValuesIn(testsupport::RewardCases()),
                         [](const auto& info) {
                             std::string name;
                             // Test names in GoogleTest may hold only letters, digits and
                             // underscores, so every other character of the case name becomes an
                             // underscore.
                             for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
                             return name;
                         });

TEST_P(LevelSelectVideo, AVideoCountsOnlyWhenItWasWatched) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    // With one video left, a single reward decides between open and closed, so a video that counts
    // wrongly shows in the level index as well as in the counter.
    PreferenceManager::SetRadForUnlockLevel(3, 1, 1);  // one video left
    testsupport::ScriptRewardCase(GetParam());
    OpenMenu();
    ads->LoadRewardedVideo();
    world->Step(1.0);
    ASSERT_EQ(ads->IsRewardedAdReady(), GetParam().fill);
    // Calls the handler and not the button, because in the cases without fill the tile does not
    // show the video button.
    Tile(3)->WatchRadToUnlockLevel();
    world->Step(3.0);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), GetParam().pays ? 3 : 2);
    EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(3, 1), GetParam().pays ? 0 : 1);
}

/// Chapters 2 and 3 open their tiles early by their own episode's progress and video counts.
class LevelSelectLaterChapter : public LevelSelect, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Chapters, LevelSelectLaterChapter, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Chapter" + std::to_string(info.param); });

// Unlocks two levels in a row in a later chapter, level 3 for stars and level 4 with a video. Both
// use the episode's own index and counters, and episode 1 is read at the end of each half to see
// that it has not moved.
TEST_P(LevelSelectLaterChapter, ItsTilesOpenForStarsAndForVideosByItsOwnCounters) {
    const int episode = GetParam();
    PreferenceManager::setLevelLockingIndexEP(episode, 2);
    PreferenceManager::CurrentStarsBalance(12);
    // Stored ahead of time while level 4 is still locked. The count has to survive until the tile
    // becomes the next one to unlock: if it were reset to ten then, the single video below would
    // not open the level.
    PreferenceManager::SetRadForUnlockLevel(4, episode, 1);  // one video left for level 4
    OpenMenu();
    LevelScreen* three = Tile(3, episode);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(StateOf(*three), State::Stars) << "no ad yet";
    EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(3, episode), 10) << "seen next to unlock, it counts ten videos";
    Press(three->unlockByStarsBtn);
    // Past the 1 s of the opening, so tile 4 is now the next one. The 12 stars are spent, which
    // leaves the video as its way open.
    world->Step(1.2);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(episode), 3);
    EXPECT_EQ(PreferenceManager::CurrentStarsBalance(), 0);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 1) << "another episode's progress stays";
    EXPECT_FALSE(PreferenceManager::GetMultiplayerUnlocked()) << "only episode 1 opens the online match";

    LevelScreen* four = Tile(4, episode);
    ASSERT_NE(four, nullptr);
    LoadAd();
    ASSERT_EQ(StateOf(*four), State::Video);
    Press(four->unlockByRads);
    Watch();
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(episode), 4) << "the stored last video opens it";
    EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(4, episode), 0);
    // The counters are kept by level and episode together. One kept by level alone would read 0
    // here after the video above.
    EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(4, 1), 10) << "episode 1's own count of its level 4 stays";
}

TEST_F(LevelSelect, TheSpecialTileOpensForOneVideoAndSaysWhenNoAdIsThere) {
    OpenMenu();
    // Chapter 0 carries SpecialLevelScreen tiles, so the object is fetched and read directly.
    // Unlike tile 2 of chapter 1, this one has an offer on a fresh store, and it costs one video
    // instead of ten.
    auto* special = TileObject(0, 2)->GetComponent<SpecialLevelScreen>();
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(Shown(special->unlockByRads)) << "offered whatever the ad readiness";
    EXPECT_FALSE(Shown(special->lockOverlay));
    EXPECT_TRUE(Shown(TileObject(0, 3)->GetComponent<SpecialLevelScreen>()->lockOverlay));
    EXPECT_EQ(special->unlockByRadsCountText->text, "1");

    // The scripted answer is a miss after 0.2 s, so the press meets no ad. It must say so at once
    // and leave the progress at 1 even after the second that follows.
    AdNetwork::Current().ScriptLoad(AdFormat::Rewarded, {0.2, false, "No fill"});
    Press(special->unlockByRads);
    EXPECT_EQ(Toasted(), "Ad not available.");
    world->Step(1.0);
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(0), 1);

    LoadAd();
    Press(special->unlockByRads);
    Watch();
    EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(0), 2);
    EXPECT_TRUE(Shown(special->selection)) << "tile 2 is current";
    EXPECT_TRUE(Shown(TileObject(0, 3)->GetComponent<SpecialLevelScreen>()->unlockByRads));
}

// --- the tile's press ----------------------------------------------------------------------------

TEST_F(LevelSelect, AnOpenTileStartsItsLevelThroughTheLoadingScreenAndALockedOneDoesNothing) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    OpenMenu();
    // Presses the tile itself, not the offer on it. Tile 3 shows an offer at this progress and
    // still counts as closed for starting a level.
    Press(TileObject(1, 3));
    world->StepFrames(2);
    EXPECT_EQ(world->FindObjectOfType<LoadingScreen>(), nullptr) << "a locked tile starts nothing";
    // Runs the same number of frames as the locked press above, so the absence of a loading screen
    // there means a refusal and not a wait that was too short.
    Press(TileObject(1, 2));
    world->StepFrames(2);
    EXPECT_EQ(Constant::currentEpisode, 1);
    EXPECT_EQ(Constant::CurrLevel, 2);
    EXPECT_NE(world->FindObjectOfType<LoadingScreen>(), nullptr);
}

/// A tile of each chapter, once open, starts its own episode's level: the loading screen types
/// that episode's objective and the gameplay scene behind it builds a level of that episode's list.
class LevelSelectChapter : public LevelSelect, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Chapters, LevelSelectChapter, ::testing::Values(1, 2, 3, 0),
                         [](const ::testing::TestParamInfo<int>& info) { return "Chapter" + std::to_string(info.param); });

// Follows one press from the tile to the built level: episode and level are chosen, the loading
// screen types the objective, Continue appears, and the object that is built has to carry one of
// the names listed for that level. Each chapter runs it separately, so a tile that starts another
// episode's level is caught.
TEST_P(LevelSelectChapter, ItsOpenTileStartsItsEpisodesLevelThroughTheLoadingScreen) {
    const int episode = GetParam();
    const int level = 2;
    PreferenceManager::setLevelLockingIndexEP(episode, level);
    OpenMenu();
    Press(TileObject(episode, level));
    world->StepFrames(2);
    EXPECT_EQ(Constant::currentEpisode, episode);
    EXPECT_EQ(Constant::CurrLevel, level);
    // Episode 0 is remembered as 4, the others under their own number.
    EXPECT_EQ(PreferenceManager::GetLastEpisodePlayed(), episode == 0 ? 4 : episode);
    LoadingScreen* loading = world->FindObjectOfType<LoadingScreen>();
    ASSERT_NE(loading, nullptr) << "the press goes through the loading screen";
    const std::vector<std::string>* objectives = Constant::Levels::ObjectivesOfEpisode(episode);
    ASSERT_NE(objectives, nullptr);
    ASSERT_NE(loading->Continue.get(), nullptr);
    // Loading takes as many frames as it takes, so the loop waits for the button and not for a
    // time. The limit of 1200 frames turns a load that does not finish into a failure.
    for (int i = 0; i < 1200 && !loading->Continue->activeInHierarchy(); ++i) world->RunFrame();
    ASSERT_TRUE(loading->Continue->activeInHierarchy()) << "the gameplay scene loads behind the screen";
    ASSERT_NE(loading->objectiveText.get(), nullptr);
    // The typing runs on scaled time, which stops once the level stands ready behind Continue,
    // so a long objective may stand there short of its last letters.
    const std::string& objective = (*objectives)[static_cast<std::size_t>(level - 1)];
    const std::string& typed = loading->objectiveText->text;
    // Needed beside the prefix check below, since an empty string is a prefix of any text. An
    // objective of 40 letters has to show at least 21.
    EXPECT_GT(typed.size(), objective.size() / 2) << typed;
    // A search from the back limited to position 0 finds the text only at the very start, so this
    // tests that the typed part is a prefix of the objective.
    EXPECT_EQ(objective.rfind(typed, 0), 0u) << "the episode's objective is typed: " << typed;
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    LevelSpawner* spawner = GameManager::Instance->levelSpawner.get();
    ASSERT_NE(spawner, nullptr);
    const std::vector<LevelsList>& list = spawner->getLevels();
    // An episode may list fewer levels than its chapter has tiles. The test then stops here,
    // before Continue, and before the index level - 1 would run past the list.
    if (list.size() < static_cast<std::size_t>(level)) GTEST_SKIP() << "episode " << episode << " lists no level " << level;
    Press(loading->Continue);
    world->StepFrames(2);
    ASSERT_NE(spawner->currentLevelObject.get(), nullptr) << "the level is built";
    const std::string built = spawner->currentLevelObject->gameObject().name();
    bool listed = false;
    // A level can have several variants and which one is built is not fixed, so any listed name is
    // accepted. The instantiated object carries the prefab's name with "(Clone)" after it.
    for (const std::string& name : list[static_cast<std::size_t>(level - 1)].levelNames) listed = listed || built == name + "(Clone)";
    EXPECT_TRUE(listed) << built << " is not a variant of episode " << episode << " level " << level;
}

// --- stored values out of range ------------------------------------------------------------------

TEST_F(LevelSelect, ProgressStoredBelowOneStillOpensLevelOne) {
    // A value below one has to be treated as 1, giving the same tiles as a fresh store, and leave
    // a line in the log that names the stored value.
    PreferenceManager::setLevelLockingIndexEP(1, -4);
    OpenMenu();
    EXPECT_EQ(StateOfTile(1), State::Current);
    EXPECT_EQ(StateOfTile(2), State::Locked);
    EXPECT_TRUE(platform::Log::Contains("LevelLockedEP1 holds -4"));
}

TEST_F(LevelSelect, ProgressStoredHugeShowsEveryTilePlayed) {
    // The largest int. A comparison that adds one to the stored value, as for finding the next
    // tile, would overflow here.
    PreferenceManager::setLevelLockingIndexEP(1, 2147483647);
    OpenMenu();
    for (int level : {1, 14}) EXPECT_EQ(StateOfTile(level), State::Played) << level;
}

TEST_F(LevelSelect, AVideoCountStoredOutOfRangeStartsTheUnlockOver) {
    for (int stored : {-3, 1000}) {
        // Both values are written again in each round, because the round before has left the
        // counter at 9.
        PreferenceManager::setLevelLockingIndexEP(1, 2);
        PreferenceManager::SetRadForUnlockLevel(3, 1, stored);
        OpenMenu();
        // Below and above the range alike, the count starts again at ten, and the video watched
        // next brings it to 9 as in an ordinary unlock.
        EXPECT_EQ(Tile(3)->unlockByRadsCountText->text, "10") << stored;
        LoadAd();
        Press(Tile(3)->unlockByRads);
        Watch();
        EXPECT_EQ(PreferenceManager::GetRadForUnlockLevel(3, 1), 9) << stored;
    }
}

TEST_F(LevelSelect, TheLastEpisodeStoredOutOfRangeHighlightsTheFirst) {
    struct Case {
        int stored;
        int shown;
    };
    // A valid value counts from one, so 4 lights entry 3 and 2 lights entry 1. The values 0 and 5
    // lie just outside the range and the last is the smallest int, written as a subtraction
    // because 2147483648 does not fit an int. All three fall back to entry 0.
    for (const Case c : {Case{4, 3}, Case{2, 1}, Case{0, 0}, Case{5, 0}, Case{-2147483647 - 1, 0}}) {
        // The log gathers over the rounds, so it is cleared for the check below to see this
        // round's message alone.
        platform::Log::Clear();
        PreferenceManager::setLevelLockingIndexEP(1, 4);  // 3 levels beyond the first
        PreferenceManager::SetLastEpisodePlayed(c.stored);
        OpenMenu();
        auto* handler = screen->GetComponent<LevelScreenUIHandler>();
        ASSERT_EQ(handler->chapterSelections.size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(handler->chapterSelections[k]->activeSelf(), k == c.shown) << c.stored << " entry " << k;
        // Entry 0 stands for the fallback only because no case stores 1, which would light it
        // without a message. Adding such a case means changing this condition.
        EXPECT_EQ(platform::Log::Contains("LastEpPlayed holds"), c.shown == 0) << c.stored;
    }
}

// --- the accordion ---------------------------------------------------------------------------------

TEST_F(LevelSelect, TheAccordionOpensOneChapterAtATimeAndScrollsToIt) {
    // Opens chapter 2 with chapter 1 open, then closes it again. The flags, arrows and background
    // sprites are read right after the press, the sizes and positions after a second, since those
    // are animated.
    OpenMenu();
    ChapterExpansionHandler* one = Chapter(1);
    ChapterExpansionHandler* two = Chapter(2);
    ASSERT_TRUE(one && two);
    GameObject* contentObject = At("Chapters/Content");
    EXPECT_FALSE(one->isCompressed) << "episode 1 opens first";
    EXPECT_TRUE(two->isCompressed);

    Press(At(ChapterPath(2) + "/Header"));
    EXPECT_EQ(Count("MainMenu:LevelScreen:ChapterPressed:2"), 1);
    EXPECT_FALSE(two->isCompressed);
    EXPECT_FALSE(two->toggleCompress);
    EXPECT_TRUE(one->isCompressed) << "the open neighbour closes";
    EXPECT_TRUE(one->toggleCompress);
    EXPECT_TRUE(one->closedArrow->activeSelf());
    EXPECT_FALSE(two->closedArrow->activeSelf());
    EXPECT_EQ(two->chapBG->overrideSprite.name, "ChapterOpened");
    EXPECT_EQ(one->chapBG->overrideSprite.name, "ChapterClosed");
    world->Step(1.0);
    EXPECT_NEAR(contentObject->transform().localPosition().x, -206.55f, 0.01f);
    EXPECT_NEAR(two->outline->sizeDelta.x, two->outlineOpenRect.x, 0.01f);
    // The viewport's open and closed widths are kept as positive numbers and applied as a negative
    // sizeDelta, hence the sign.
    EXPECT_NEAR(two->viewPort->sizeDelta.x, -two->viewportOpen, 0.01f);
    EXPECT_NEAR(one->outline->sizeDelta.x, one->outlineClosedRect.x, 0.01f);
    EXPECT_NEAR(one->viewPort->sizeDelta.x, -one->viewportClosed, 0.01f);
    EXPECT_NEAR(two->outline->transform().localPosition().x, two->outlineOpenPos.x, 0.01f);
    EXPECT_NEAR(two->transform().localPosition().x, two->otherChapCompressPos, 0.5f) << "every chapter before it is closed";
    EXPECT_NEAR(Chapter(3)->transform().localPosition().x, Chapter(3)->otherChapExpandPos, 0.5f) << "beside the open one";
    EXPECT_TRUE(Shown(screen->GetComponent<LevelScreenUIHandler>()->scrollBar));

    // The same header closes its chapter when it is already open. No other chapter opens in its
    // place, so the content scrolls back to 0 and the panels that had made room return.
    Press(At(ChapterPath(2) + "/Header"));
    EXPECT_TRUE(two->isCompressed);
    world->Step(1.0);
    EXPECT_NEAR(contentObject->transform().localPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(two->outline->sizeDelta.x, two->outlineClosedRect.x, 0.01f);
    auto* handler = screen->GetComponent<LevelScreenUIHandler>();
    EXPECT_FALSE(Shown(handler->scrollBar)) << "nothing is open";
    // The panel at the end takes part in the accordion like a chapter and has to come back to its
    // closed place too.
    EXPECT_NEAR(handler->comingsoon->transform().localPosition().x, handler->comingsoon->otherChapCompressPos, 0.5f);
    EXPECT_NEAR(Chapter(3)->transform().localPosition().x, Chapter(3)->otherChapCompressPos, 0.5f);
}

TEST_F(LevelSelect, AProgressedPlayerEntersWithEveryChapterClosed) {
    PreferenceManager::setLevelLockingIndexEP(1, 3);
    PreferenceManager::setLevelLockingIndexEP(2, 2);  // three levels beyond the first ones
    OpenMenu();
    // Levels beyond the first are added up over the episodes, here 2 from episode 1 and 1 from
    // episode 2. The sum of 3 closes all four chapters, episode 0's included.
    for (int episode : {1, 2, 3, 0}) {
        EXPECT_TRUE(Chapter(episode)->isCompressed) << episode;
        EXPECT_TRUE(Chapter(episode)->toggleCompress) << episode;
    }
}

TEST_F(LevelSelect, TwoLevelsBeyondTheFirstLeaveTheChaptersAsTheyAre) {
    // Index 3 means two levels beyond the first, one short of what the test above uses, so chapter
    // 1 is still open on entry.
    PreferenceManager::setLevelLockingIndexEP(1, 3);
    OpenMenu();
    EXPECT_FALSE(Chapter(1)->isCompressed);
}

TEST_F(LevelSelect, TheChainedPanelsMoveTheOnesAfterThemOutOfTheWayAndBack) {
    OpenMenu();
    // The chain is placed in the world of the open menu because its panels also scroll the menu's
    // own chapter view, which is checked below.
    GameObject* chain = world->Instantiate("Samples/ChapterChain");
    ASSERT_NE(chain, nullptr);
    world->StepFrames(1);
    const auto panel = [&](int k) {
        return chain->transform().Find("Chapter" + std::to_string(k))->gameObject().GetComponent<ChapterExpansionHandlerSingle>();
    };
    ChapterExpansionHandlerSingle* one = panel(1);
    ChapterExpansionHandlerSingle* two = panel(2);
    ChapterExpansionHandlerSingle* three = panel(3);
    two->ChapterCompression(2);
    world->Step(1.0);
    EXPECT_FALSE(two->isCompressed);
    EXPECT_TRUE(one->isCompressed) << "the open panel before it closes";
    EXPECT_NEAR(three->transform().localPosition().x, three->otherChapExpandPos, 0.01f);
    EXPECT_NEAR(At("Chapters/Content")->transform().localPosition().x, -206.55f, 0.01f)
        << "chapter 2 scrolls the menu's chapter view";
    two->ChapterCompression(2);
    world->Step(1.0);
    EXPECT_TRUE(two->isCompressed);
    // Closing panel 2 draws the next one back by the same distance by which the opening had pushed
    // it away.
    EXPECT_NEAR(three->transform().localPosition().x, three->otherChapExpandPos - 869.58795f, 0.01f);

    // A chain authored into a loop is walked once.
    three->nextChapter = one->GetComponent<platform::RectTransform>();
    // Panel 3 now points back to panel 1, so following the links to their end would not finish.
    // The call has to stop after one round, and panel 1, closed since panel 2 opened, has to end
    // up open.
    one->ChapterCompression(1);
    world->Step(1.0);
    EXPECT_FALSE(one->isCompressed);
}

// --- the episode carousel and the episode screen ---------------------------------------------------

class EpisodeScreen : public LevelSelect {
protected:
    // Reaches the carousel by opening the chapter screen and going back one step, then collects
    // the objects the tests use. Values the carousel reads on entry, such as the last played
    // episode, have to be stored before this call.
    void Open() {
        OpenMenu();
        // A failed ASSERT in OpenMenu ends that function alone, so without this check the next
        // line could use a menu that was not found.
        if (HasFatalFailure()) return;
        // The carousel stands on the mode screen, before the chapter screen.
        menu->OnBackBtnPress();
        ASSERT_TRUE(menu->levelScreen->activeInHierarchy());
        episodes = &menu->levelScreen->transform().Find("EpisodeScreen")->gameObject();
        world->StepFrames(1);
        carousel = episodes->GetComponentInChildren<CarouselEventListenerNew>();
        // Passing true includes inactive objects, so the manager is found even while its part of
        // the screen is hidden.
        manager = episodes->GetComponentInChildren<EpisodeManager>(true);
        ASSERT_TRUE(carousel && manager);
    }
    void Card(int k) { carousel->transform().Find("Episode" + std::to_string(k))->gameObject().GetComponent<platform::Button>()->Click(); }
    // Gives the overlay's index when exactly one is lit. None or several both give -2, which
    // equals no expected index, so a leftover highlight fails the test just as a missing one does.
    int Highlighted() const {
        int on = -1, count = 0;
        for (std::size_t k = 0; k < carousel->episodeSelectedOverlay.size(); ++k)
            if (carousel->episodeSelectedOverlay[k]->enabled()) on = static_cast<int>(k), ++count;
        return count == 1 ? on : -2;
    }
    GameObject* episodes = nullptr;
    CarouselEventListenerNew* carousel = nullptr;
    EpisodeManager* manager = nullptr;
};

TEST_F(EpisodeScreen, TheRememberedCardStandsInFrontAndCardOneEntersEpisodeOneFromThere) {
    // Remembered cards count from one and the overlays from zero, so 3 lights overlay 2.
    PreferenceManager::setLastPlayedEP(3);
    Open();
    EXPECT_EQ(carousel->i, 2);
    EXPECT_EQ(Highlighted(), 2);
    world->Step(1.2);
    EXPECT_EQ(carousel->episode3->transform().localPosition(), carousel->arrayPos[0]) << "card 3 in slot 0";
    EXPECT_EQ(carousel->episode1->transform().localPosition(), carousel->arrayPos[2]);

    Card(1);
    EXPECT_EQ(carousel->i, 1) << "card 1 from slot 2 turns right once";
    EXPECT_EQ(Count("EpisodeSelectionMenu:Episode1:Selected"), 0);
    world->Step(1.2);
    EXPECT_EQ(carousel->episode1->transform().localPosition(), carousel->arrayPos[1]);
    EXPECT_NEAR(carousel->episode1Overlay->color.a, carousel->arrayColorAlpha[1], 0.021f);
    // Set to another episode first, so that the 1 expected below must come from the press.
    Constant::currentEpisode = 3;
    Card(1);
    EXPECT_EQ(Count("EpisodeSelectionMenu:Episode1:Selected"), 1);
    EXPECT_EQ(Constant::currentEpisode, 1);
    EXPECT_EQ(PreferenceManager::getLastPlayedEP(), 1);
    EXPECT_EQ(Highlighted(), 0);
}

TEST_F(EpisodeScreen, OtherCardsInFrontAreOnlyRemembered) {
    struct Case {
        int card, remembered, highlight;
    };
    Open();
    // Pressing one of these cards stores a number and lights an overlay but enters nothing. The
    // stored number is one higher than the lit overlay: 4 goes with overlay 3, and 2 with overlay
    // 1.
    for (const Case c : {Case{2, 4, 3}, Case{4, 2, 1}}) {
        carousel->i = c.card == 2 ? 3 : 1;
        Card(c.card);
        EXPECT_EQ(PreferenceManager::getLastPlayedEP(), c.remembered) << c.card;
        EXPECT_EQ(Highlighted(), c.highlight) << c.card;
    }
    EXPECT_EQ(Count("EpisodeSelectionMenu:Episode1:Selected"), 0);
}

TEST_F(EpisodeScreen, ASwipeTurnsTheCarouselOnlyPastAHundredPixels) {
    Open();
    auto& input = world->GetOrAddSystem<platform::InputSystem>();
    struct Case {
        float dx;
        int i;
    };
    // The cases run in order on the same carousel, so each result builds on the one before. A move
    // of exactly 100 either way does nothing, 101 gives 1, -101 returns to 0, and -150 from there
    // wraps round to 3.
    for (const Case c : {Case{100, 0}, Case{-100, 0}, Case{101, 1}, Case{-101, 0}, Case{-150, 3}}) {
        input.PointerDown({400, 300});
        // The press has to be seen in a frame of its own before the pointer moves; otherwise there
        // is no starting point to measure the swipe from.
        world->StepFrames(2);
        input.PointerMove({400 + c.dx, 300});
        input.PointerUp();
        world->StepFrames(3);
        EXPECT_EQ(carousel->i, c.i) << c.dx;
    }
}

TEST_F(EpisodeScreen, TheCarouselTurnsToCardTwoFromAnywhere) {
    Open();
    // The four starts include 3, the value wanted at the end, so the case in which nothing is left
    // to turn is covered too.
    for (int start : {0, 1, 2, 3}) {
        carousel->i = start;
        carousel->RotateToEpisode2();
        world->Step(1.0);
        EXPECT_EQ(carousel->i, 3) << start;
    }
}

TEST_F(EpisodeScreen, ACarouselPositionStoredOutOfRangeStartsAtCardOne) {
    // There are four cards, so 9 names none. The carousel starts as if card 1 were remembered and
    // logs the value it found.
    PreferenceManager::setLastPlayedEP(9);
    Open();
    EXPECT_EQ(carousel->i, 0);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_TRUE(platform::Log::Contains("LastPlayedEP holds 9"));
}

TEST_F(EpisodeScreen, TheHarderGroupsOpenWithEpisodeOnesProgress) {
    struct Case {
        int unlocked;
        bool medium, hard;
    };
    PreferenceManager::SetCurrentBalance(75);
    Open();
    EXPECT_EQ(manager->CoinsValueInEpisodeScreen->text, "75");
    // The values stand on the two thresholds: 5 opens neither group, 6 opens the medium one, 11
    // opens both. Progress is written while the screen is open, so each press has to read the
    // store again.
    for (const Case c : {Case{5, false, false}, Case{6, true, false}, Case{11, true, true}}) {
        PreferenceManager::setLevelLockingIndexEP(1, c.unlocked);
        manager->ShowMediumEpisodes();
        EXPECT_EQ(manager->episodes[1]->activeSelf(), c.medium) << c.unlocked;
        // A refused press must leave the group menu in place, so the player is not left on an
        // empty screen.
        EXPECT_EQ(manager->episodeMenu->activeSelf(), !c.medium) << c.unlocked;
        // Called even when the group did not open. Going back then has to be harmless and end at
        // the group menu.
        manager->BackButtonMediumEpisodes();
        manager->ShowHardEpisodes();
        EXPECT_EQ(manager->episodes[2]->activeSelf(), c.hard) << c.unlocked;
        manager->BackButtonHardEpisodes();
        EXPECT_TRUE(manager->episodeMenu->activeSelf());
    }
    manager->ShowEasyEpisodes();
    EXPECT_TRUE(manager->episodes[0]->activeSelf());
    EXPECT_FALSE(manager->episodes[3]->activeSelf());
    EXPECT_EQ(EpisodeManager::Instance.get(), manager);
}

// --- played through the runner ------------------------------------------------------------------

/// The chapter screen reached as the player reaches it, from the store the demo leaves (level 1
/// won, so level 3 is the tile to open next): the menu's play button, then the career button.
class LevelSelectRun : public ::testing::Test {
protected:
    // Full path from the scene's root, as the input script needs it. The offer buttons are
    // addressed by adding their names to it.
    static constexpr const char* kTile = "MainMenu/Canvas/LevelScreenEP1/Chapters/Content/Chapter1/Viewport/Tiles/Level3";
    // A run of the demo makes the store, so it holds what the game itself writes and not values
    // set by hand. A failed run ends the test here.
    void SetUp() override {
        const testsupport::RunResult demo = testsupport::PlayDemoInto(store());
        ASSERT_EQ(demo.code, 0) << demo.out;
    }
    std::filesystem::path store() const { return temp.path() / "prefs.db"; }
    // Starts with a space so that it can be joined straight onto a command.
    std::string Save() const { return " --save " + store().string(); }
    /// Plays `steps` (the entries of an input script) after the way to the chapter screen.
    testsupport::RunResult PlayFromTheChapterScreen(const std::string& steps, int seconds, const std::string& more = "") {
        const std::filesystem::path script = temp.path() / "chapter.json";
        // The fixed part ends in a comma, so steps must hold at least one entry and must not end
        // in a comma itself, or the script is not valid JSON.
        testsupport::WriteBytes(script, R"([
          {"waitFor": "MainMenu/Canvas/MenuFrontScreen/PlayButton"}, {"wait": 0.5},
          {"click": "MainMenu/Canvas/MenuFrontScreen/PlayButton"}, {"wait": 0.5},
          {"click": "MainMenu/Canvas/LevelScreen/CareerButton"},)" + steps + "]");
        // The seconds have to cover the waits in the script as well as the way to the menu; the
        // tests look for "script    not ended" to notice a run that was too short.
        return testsupport::Runner("play --seconds " + std::to_string(seconds) + " --script " + script.string() + Save() +
                                   more);
    }
    // Returns the tool's output as printed, with the type after a tab and a newline at the end,
    // such as "3\tInt\n". For a missing key the output contains "no key".
    std::string Stored(const std::string& key) const {
        return testsupport::Runner("prefs" + Save() + " get " + key).out;
    }
    /// A visit to the menu from the store: its match button takes the player into the match.
    void ExpectTheMatchButtonLeadsIntoTheMatch() {
        const std::filesystem::path script = temp.path() / "match.json";
        testsupport::WriteBytes(script, R"([
          {"waitFor": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 1.0},
          {"click": "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}, {"wait": 2.0}])");
        const testsupport::RunResult next = testsupport::Runner("play --seconds 8 --script " + script.string() + Save());
        ASSERT_EQ(next.code, 0) << next.out;
        EXPECT_NE(next.out.find("design    Menu:Multiplayer:Tap:"), std::string::npos) << next.out;
        EXPECT_NE(next.out.find("scene     GamePlayMulti"), std::string::npos) << next.out;
    }
    // Counts places where the text occurs, so a longer id that begins with the same text is
    // counted as well. DisplayRad and DisplayedRad differ before their ends and do not mix.
    static int Count(const testsupport::RunResult& r, const std::string& line) {
        int n = 0;
        for (std::size_t at = r.out.find(line); at != std::string::npos; at = r.out.find(line, at + 1)) ++n;
        return n;
    }
    testsupport::TempDir temp;
};

// Twelve stars paid on level 3's tile (it offers them while no ad is ready) open the online match
// with the level, though the tile is pressed at once and the menu left before the opening shows.
TEST_F(LevelSelectRun, StarsPaidForLevelThreeOpenTheOnlineMatchThoughTheMenuIsLeftAtOnce) {
    ASSERT_EQ(testsupport::Runner("prefs" + Save() + " set CURRENTSTARSBALANCE 12 --int").code, 0);
    // The no-fill device keeps ads away, so the tile offers stars. The tile itself is clicked 0.6
    // s after the payment, inside the 1 s before the opening shows, and that click has to start
    // the level.
    const testsupport::RunResult r = PlayFromTheChapterScreen(std::string(R"(
      {"waitFor": ")") + kTile + R"(/UnlockByStars"}, {"wait": 0.5}, {"click": ")" + kTile + R"(/UnlockByStars"},
      {"wait": 0.6}, {"click": ")" + kTile + R"("}, {"wait": 3.0})", 10, " --device " + std::string(PRANKLORE_CONTENT_DIR) + "/devices/no_fill.json");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
    const std::size_t paid = r.out.find("design    Menu:UnlockLevelByStars:Success:Ep1lvl3");
    ASSERT_NE(paid, std::string::npos) << r.out;
    // The search begins at the payment, so a loading scene from earlier in the run cannot satisfy
    // it.
    ASSERT_NE(r.out.find("scene     LoadingScene", paid), std::string::npos) << "the level starts:\n" << r.out;
    EXPECT_EQ(Stored("CURRENTSTARSBALANCE"), "0\tInt\n");
    EXPECT_EQ(Stored("LevelLockedEP1"), "3\tInt\n");
    EXPECT_EQ(Stored("MultiplayerUnlockedFirstTime"), "1\tInt\n") << r.out;

    // The next visit to the menu: its match button takes the player into the match.
    ExpectTheMatchButtonLeadsIntoTheMatch();
}

// A store that reached level 3 without the online match (as a level paid for in a menu left at
// once used to leave it) has it open at the next visit to the menu.
TEST_F(LevelSelectRun, AStoreAtLevelThreeWithoutTheOnlineMatchHasItOpenInTheMenu) {
    ASSERT_EQ(testsupport::Runner("prefs" + Save() + " set LevelLockedEP1 3 --int").code, 0);
    // Shows that the key is absent before the visit, so the 1 read at the end must have been
    // written by the menu.
    ASSERT_NE(Stored("MultiplayerUnlockedFirstTime").find("no key"), std::string::npos);
    ExpectTheMatchButtonLeadsIntoTheMatch();
    EXPECT_EQ(Stored("MultiplayerUnlockedFirstTime"), "1\tInt\n");
}

// A double tap on the video offer plays one video; after it the offer stands again whenever an
// ad is ready, and each later press plays a video and counts it.
TEST_F(LevelSelectRun, ADoubleTapOnTheVideoOfferPlaysOneVideoAndTheOfferComesBack) {
    const std::string offer = std::string(kTile) + "/UnlockByRads";
    // Four clicks, of which the second follows 0.05 s after the first and has to be ignored. The
    // waits of 10 and 20 s leave time for the video to end and the next ad to load. All waits
    // together come to about 40 s, within the 45 s of the run.
    const testsupport::RunResult r = PlayFromTheChapterScreen(R"(
      {"waitFor": ")" + offer + R"("}, {"wait": 1.0}, {"click": ")" + offer + R"("}, {"wait": 0.05},
      {"click": ")" + offer + R"("}, {"wait": 10.0}, {"click": ")" + offer + R"("}, {"wait": 20.0},
      {"click": ")" + offer + R"("}, {"wait": 8.0})", 45);
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
    // Each click has to find its button, which makes this the check that the offer was there again
    // for the later presses.
    EXPECT_EQ(r.out.find("no object at " + offer), std::string::npos) << "the offer came back:\n" << r.out;
    EXPECT_EQ(Count(r, "design    Menu:UnlockLevelByRads:DisplayRad:Ep1lvl3"), 3) << "one video per press that shows one:\n"
                                                                                  << r.out;
    EXPECT_EQ(Count(r, "design    Admob:rAd:ShowCall"), 3) << r.out;
    EXPECT_EQ(Count(r, "design    Menu:UnlockLevelByRads:DisplayedRad:Ep1lvl3"), 3) << r.out;
    // Three counted videos from ten leave 7; a double tap counted twice would leave 6.
    EXPECT_EQ(Stored("radUnlockForLevel3ep1"), "7\tInt\n");
    // No ad is asked for while the first video plays.
    const std::size_t shown = r.out.find("design    Admob:rAd:ShowCall");
    const std::size_t paid = r.out.find("design    Menu:UnlockLevelByRads:DisplayedRad:Ep1lvl3", shown);
    ASSERT_NE(paid, std::string::npos) << r.out;
    // Looks at the stretch of output from the first video's show call to its reward.
    EXPECT_EQ(r.out.substr(shown, paid - shown).find("design    Admob:rAd:Request"), std::string::npos) << r.out;
}

}  // namespace
