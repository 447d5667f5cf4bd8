/*
 * Plays a level to its win, or to a catch followed by an escape or a failure, in a simulated
 * world, and checks what the player then sees and keeps. The fixtures build on LevelScene: a
 * helper stages the situation through the HUD or the teacher, the test steps frames, then reads
 * the HUD's screen copies, the preference store and the recorded analytics events. Order matters:
 * Build and PastLevelStart come first, and Catch comes before OpenRevive. A fatal assertion inside
 * a helper leaves only that helper, so tests that go on to use its result check HasFatalFailure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/hud/Toast.h"
#include "game_core/screens/LevelComplete.h"
#include "game_core/screens/LevelFail.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/screens/ReviveScreen.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/core/Register.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/inventory/InventoryList.h"
#include "player/inventory/InventoryManager.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "services/MediationHandler.h"
#include "support/LevelScene.h"
#include "support/TestWorld.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"

/// An ad interface whose rewarded video is ready when told; it keeps the last reward callback
/// and counts the videos shown and asked for.
class LevelEndAds : public MediationHandler {
    PL_COMPONENT(LevelEndAds, MediationHandler)

    bool ready = true;
    // Counts started videos, so a test can tell a press that showed a video from one that was
    // ignored.
    int shows = 0;
    int loads = 0;
    // The reward is held here and not run, so a test decides when the video counts as watched by
    // calling it. It is not cleared after a call, which lets a test report the same reward twice.
    // It is only meaningful once ShowRewardedVideo has run.
    RewardUserDelegate pending;
    bool IsInterstitialAdReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    bool IsRewardedAdReady() override { return ready; }
    void LoadInterstitial() override {}
    void LoadVideo() override {}
    void LoadRewardedVideo() override { ++loads; }
    void ShowInterstitial() override {}
    void ShowVideo() override {}
    void ShowRewardedVideo(RewardUserDelegate callback) override {
        ++shows;
        pending = std::move(callback);
    }
};
PL_REGISTER(LevelEndAds)

namespace {

using platform::sdk::AnalyticsEventKind;
using platform::sdk::ResourceFlow;

// Drops the height before measuring, so a difference between a marker's height and that of the
// character standing on it does not count: (0, 2, 0) and (3, 0, 4) are 5 apart.
float LevelEndFlatDistance(const Vector3& a, const Vector3& b) {
    return platform::Distance(Vector3{a.x, 0, a.z}, Vector3{b.x, 0, b.z});
}

/// The shipped level list and house: episode 1 has three levels; the HUD's two respawn points
/// for an escape are the house's Kitchen (5, 0, 7) and Bedroom (-6.5, 0, -3.5) points.
class LevelEnd : public LevelScene {
public:
    // Set in the constructor because it has to stand before Build runs. Tests that call TearDown
    // and SetUp again keep the same fixture object, so the constructor does not run again for
    // them.
    LevelEnd() { shippedHouse = true; }

    // Goes through the button's own Click, so the wiring from button to handler is tested too.
    // Tests that call a handler such as DoubleReward directly skip the button on purpose, to act
    // as a press that arrives while it is hidden.
    void Press(GameObject* object) {
        ASSERT_NE(object, nullptr);
        object->GetComponent<platform::Button>()->Click();
    }
    // Ids of the design events in the order they were recorded, with repeats kept so that
    // DesignCount can detect an event sent twice.
    std::vector<std::string> Design() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    int DesignCount(const std::string& id) {
        const std::vector<std::string> design = Design();
        return static_cast<int>(std::count(design.begin(), design.end(), id));
    }
    // Returns copies taken at the time of the call. A test that expects a further event has to
    // call it again, as the held vector does not grow.
    std::vector<platform::sdk::AnalyticsEvent> Resources() {
        std::vector<platform::sdk::AnalyticsEvent> out;
        for (const auto& e : events())
            if (e.kind == AnalyticsEventKind::Resource) out.push_back(e);
        return out;
    }
};

// --- level complete -----------------------------------------------------------------------

class LevelWin : public LevelEnd {
public:
    /// Builds `level` of `episode`, past its start, with a ready rewarded video, and wins it.
    void Win(int level, int episode = 1) {
        // The parameter hides the fixture's level() method, hence the explicit this-> on the next
        // line.
        Build(episode, level);
        ASSERT_NE(this->level(), nullptr);
        PastLevelStart();
        // The ad interface is added before the win screen opens and starts out ready, so the offer
        // to double the coins finds a video. A test that needs it unready cannot use Win and
        // stages these steps itself.
        ads = world().CreateGameObject("Ads")->AddComponent<LevelEndAds>();
        hud->ShowLevelWin();
        ASSERT_NE(hud->levelWinScreenCopy.get(), nullptr);
        screen = hud->levelWinScreenCopy->GetComponent<LevelComplete>();
        ASSERT_NE(screen, nullptr);
    }
    std::string Coins() { return screen->rewardTxt->text; }
    /// Every figure the coin counter shows, frame by frame, for `seconds`.
    std::vector<std::string> CoinFigures(double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (shown.empty() || shown.back() != Coins()) shown.push_back(Coins());
            Frames(1);
        }
        return shown;
    }
    // The figures expected from a counter that climbs by 3 and ends exactly on the target: 50
    // gives 0, 3, ... 48, 50, which is 18 figures, and 100 gives 0, 3, ... 99, 100, which is 35.
    // The target must not be a multiple of 3, or it would be listed twice, while CoinFigures drops
    // repeats.
    static std::vector<std::string> Counted(int to) {
        std::vector<std::string> out;
        for (int i = 0; i <= to; i += 3) out.push_back(std::to_string(i));
        out.push_back(std::to_string(to));
        return out;
    }

    // Both pointers are set by Win and belong to the level it built. After a TearDown and SetUp
    // they must not be used until Win has run again.
    LevelEndAds* ads = nullptr;
    LevelComplete* screen = nullptr;
};

TEST_F(LevelWin, AWinUnlocksTheNextLevelAndCreditsFiftyCoinsWhichAVideoDoublesOnlyOnce) {
    Win(1);
    EXPECT_EQ(store().GetInt("LevelLockedEP1"), 2) << "the next level is unlocked";
    EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 50);
    EXPECT_EQ(store().GetInt("Level1"), 2) << "the level to continue from";
    std::vector<platform::sdk::AnalyticsEvent> resources = Resources();
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].flow, ResourceFlow::Source);
    EXPECT_EQ(resources[0].currency, "金币");
    EXPECT_FLOAT_EQ(resources[0].amount, 50);
    EXPECT_EQ(resources[0].itemType, "LevelComplete");
    EXPECT_EQ(resources[0].itemId, "LevelComplete");

    // Checked before any frame has run: a ready video alone does not show the button at once.
    EXPECT_FALSE(screen->FreeCoinButton->activeSelf());
    EXPECT_EQ(CoinFigures(1.0), Counted(50)) << "0, 3, ... 48, then 50";
    EXPECT_TRUE(screen->FreeCoinButton->activeSelf()) << "offered half a second in, with a video ready";
    EXPECT_EQ(DesignCount("LevelComplete:RadForDoubleCoins:rAdAvailable"), 1);
    EXPECT_TRUE(screen->playerCharacter[0]->activeSelf()) << "the boy, the default character";
    EXPECT_FALSE(screen->playerCharacter[1]->activeSelf());
    EXPECT_FALSE(screen->lowerBtns->activeSelf());
    // Together with the second spent in CoinFigures this makes 2.6 s, just past the 2.5 s after
    // which the lower buttons appear.
    world().Step(1.6);
    EXPECT_TRUE(screen->lowerBtns->activeSelf());

    Press(screen->FreeCoinButton.get());
    ASSERT_EQ(ads->shows, 1);
    EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 50) << "nothing before the reward is earned";
    // Stands for the ad service reporting the video as watched. The balance goes from 50 to 100
    // here, both in the store and in the value PreferenceManager keeps in memory.
    ads->pending();
    EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 100);
    EXPECT_EQ(PreferenceManager::currentBalance, 100);
    resources = Resources();
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1].itemType, "LevelComplete_rAd");
    EXPECT_FLOAT_EQ(resources[1].amount, 50);
    EXPECT_FALSE(screen->FreeCoinButton->activeSelf());
    EXPECT_EQ(CoinFigures(2.0), Counted(100)) << "the counter starts again for 100";

    // A second doubling: a press that still reaches the button, and a reward reported twice.
    screen->DoubleReward();
    // No second video was shown, so this is still the callback of the first one, now run a second
    // time. The balance has to stay at 100 and no third resource event may appear.
    ads->pending();
    EXPECT_EQ(ads->shows, 1) << "no second video";
    EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 100);
    EXPECT_EQ(Resources().size(), 2u);
}

TEST_F(LevelWin, WithoutAReadyVideoTheDoubleButtonStaysHiddenAndAPressOnlyAsksForOne) {
    Build(1, 1);
    PastLevelStart();
    ads = world().CreateGameObject("Ads")->AddComponent<LevelEndAds>();
    // Has to be cleared before ShowLevelWin, because the screen decides about the offer half a
    // second after it opens.
    ads->ready = false;
    hud->ShowLevelWin();
    screen = hud->levelWinScreenCopy->GetComponent<LevelComplete>();
    world().Step(1.0);
    EXPECT_FALSE(screen->FreeCoinButton->activeSelf());
    EXPECT_EQ(DesignCount("LevelComplete:RadForDoubleCoins:rAdNotAvailable"), 1);
    // Called directly, since the button is hidden. With no video to show, the press leads to one
    // load request and leaves the balance at the 50 coins of the win.
    screen->DoubleReward();
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(ads->loads, 1);
    EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 50);
}

TEST_F(LevelWin, OnlyTheHighestUnlockedLevelUnlocksTheNextAndTheLastLevelOfTheEpisodeHasNoNext) {
    struct Case {
        const char* what;
        int episode;
        int level;
        int unlockedBefore;
        int unlockedAfter;
        bool nextPressable;
    };
    // The two unlock numbers are the episode's index before and after the win. Winning level 1 at
    // index 1 moves it to 2, while replaying level 1 at index 3 leaves it at 3. Winning the last
    // level still moves the index one past the end, 14 to 15, although Next is then unavailable.
    const std::vector<Case> cases = {
        {"first win of level 1", 1, 1, 1, 2, true},
        {"a replay of level 1", 1, 1, 3, 3, true},
        {"level 14, the last of the episode", 1, 14, 14, 15, false},
        {"first win of level 1 of episode 2", 2, 1, 1, 2, true},
        {"level 5, the last of episode 2", 2, 5, 5, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a newly set up fixture, so the 50 coins expected below are those of this
        // win and not a running total. The first pass discards the setup made by gtest, and the
        // last one is left for gtest to tear down.
        TearDown();
        SetUp();
        PreferenceManager::setLevelLockingIndexEP(c.episode, c.unlockedBefore);
        Win(c.level, c.episode);
        if (HasFatalFailure()) return;
        const std::string ep = std::to_string(c.episode);
        EXPECT_EQ(store().GetInt("LevelLockedEP" + ep), c.unlockedAfter);
        // The level to continue from follows the level just won, even on a replay: after level 1
        // it is 2, although level 3 is already unlocked.
        EXPECT_EQ(store().GetInt("Level" + ep), c.level + 1);
        EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 50);
        if (c.episode != 1) {
            EXPECT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 1) << "another episode's progress stays";
        }
        ASSERT_NE(screen->nextBtn.get(), nullptr);
        EXPECT_EQ(screen->nextBtn->interactable, c.nextPressable);
        // 200 frames are about 3.3 s. The parent of the lower buttons is checked first, because
        // Next can only be active in the hierarchy when its parent is, and a hidden parent would
        // make the "Next is hidden" cases pass for the wrong reason.
        Frames(200);  // the lower buttons show 2.5 s in
        ASSERT_NE(screen->lowerBtns.get(), nullptr);
        EXPECT_TRUE(screen->lowerBtns->activeInHierarchy());
        EXPECT_EQ(screen->nextBtn->gameObject().activeInHierarchy(), c.nextPressable)
            << "Next is hidden after the last level of the episode";
        if (!c.nextPressable) {
            // Calls the handler past the hidden button: it must neither advance the current level
            // nor close the win screen.
            screen->OnNextPressed();
            EXPECT_EQ(Constant::CurrLevel, c.level) << "no level after the last";
            EXPECT_NE(hud->levelWinScreenCopy.get(), nullptr);
        }
    }
}

TEST_F(LevelWin, WinningALevelTwoOpensTheOnlineMatchOnceWhileEpisodeOneStandsAtLevelTwo) {
    struct Case {
        const char* what;
        int episode;
        int level;
        int episodeOneUnlocked;
        bool alreadyOpen;
        bool opens;
    };
    // The match opens when three things hold together: the level won is a level 2 of either
    // episode, episode 1 stands at index 2 before the win, and the match is not open yet. The last
    // three rows each break one of them.
    const std::vector<Case> cases = {
        {"level 2 of episode 1", 1, 2, 2, false, true},
        {"level 2 of episode 2", 2, 2, 2, false, true},
        {"level 2 of episode 2 with episode 1 further on", 2, 2, 5, false, false},
        {"level 2 of episode 2 once it is open", 2, 2, 2, true, false},
        {"level 3 of episode 2", 2, 3, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        PreferenceManager::setLevelLockingIndexEP(1, c.episodeOneUnlocked);
        // Puts the episode being won at the level being won, so this is a first win and not a
        // replay. For episode 1 the line above has already set the index.
        if (c.episode != 1) PreferenceManager::setLevelLockingIndexEP(c.episode, c.level);
        if (c.alreadyOpen) PreferenceManager::SetMultiplayerUnlocked(1);
        Win(c.level, c.episode);
        if (HasFatalFailure()) return;
        const Toast* toast = Toast::current.get();
        // The toast may be absent, hidden or without a text object, and each of these counts as
        // not announced. The exact text is compared so that another message is not taken for this
        // one.
        const bool toasted = toast && toast->isActive() && toast->toast_Text &&
                             toast->toast_Text->text == "Multiplayer has been unlocked.";
        EXPECT_EQ(toasted, c.opens);
        // An already open match stays open without being announced again, so the stored state and
        // the toast are checked separately.
        EXPECT_EQ(PreferenceManager::GetMultiplayerUnlocked(), c.opens || c.alreadyOpen);
    }
}

// --- catch, revive and fail ---------------------------------------------------------------

/// Level 2 past the teacher's intro, staged as the chase tests stage it: she stands in the open
/// hall at (-3, 0, -5) facing east and the pupil appears six units ahead of her.
class Revive : public LevelEnd {
public:
    void SetUp() override {
        LevelEnd::SetUp();
        Build(1, 2);
        ASSERT_NE(level(), nullptr);
        PastLevelStart();
        // Waits up to 40 simulated seconds for the cutaway to end. If it does not, the fatal
        // failure in SetUp makes gtest skip the test body.
        for (int i = 0; i < 400 && navigator().isCameraEnlarged; ++i) world().Step(0.1);
        ASSERT_FALSE(navigator().isCameraEnlarged) << "the intro cutaway ended";
    }
    NeighbourController& teacher() { return *hub->neighbourController; }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    PlayerController& pupil() { return *hub->playerController; }

    /// Sets her off after the pupil and runs until she has caught him: the first time she sees
    /// him, later she is alerted to him while she walks her routine.
    void Catch(bool seen) {
        if (seen) {
            // A turn of 90 degrees about the vertical axis points her along +x, so the pupil
            // placed at x = 3 is straight ahead of her at x = -3. He is put there only after she
            // has stood for 1.1 s, and has to be noticed within 60 frames.
            teacher().NavAgent->Warp({-3, 0, -5});
            teacher().transform().SetRotation(Quat::Euler(0, 90, 0));
            world().Step(1.1);
            pupil().transform().SetPosition({3, 0, -5});
            for (int i = 0; i < 60 && !teacher().isAlert; ++i) Frames(1);
        } else {
            // Within her stopping distance, so the first step of the chase is the catch.
            Vector3 ahead = teacher().transform().forward();
            // Flattened and normalised again, so he stands exactly 0.8 units away along the floor
            // even if her forward direction tilts.
            ahead.y = 0;
            pupil().transform().SetPosition(teacher().transform().position() + platform::Normalized(ahead) * 0.8f);
            Frames(1);
            // Alerts her directly, so this catch does not depend on her seeing him wherever her
            // routine has taken her.
            teacher().alert->Alert(&pupil().gameObject());
        }
        ASSERT_TRUE(teacher().isAlert) << "she is after him";
        // The alert ends with the catch, within 5 s at most. As an ended alert alone would not
        // prove a catch, the pupil's controls must also be switched off.
        for (int i = 0; i < 300 && teacher().isAlert; ++i) Frames(1);
        ASSERT_FALSE(teacher().isAlert) << "she caught him";
        ASSERT_FALSE(pupil().controller3DExample->isActive);
    }
    /// Runs past the 4 s before the revive screen opens.
    ReviveScreen* OpenRevive() {
        for (int i = 0; i < 300 && !hud->revivePopupCopy; ++i) Frames(1);
        return hud->revivePopupCopy ? hud->revivePopupCopy->GetComponent<ReviveScreen>() : nullptr;
    }
    /// Puts one hammer from the stock of two into the pupil's hands.
    void CarryAStockHammer() {
        InventoryItem hammer;
        hammer.itemName = ItemName::HAMMER;
        hammer.itemNameInResources = "Hammer";
        // The item list has to exist before the hammer is taken from the stock. Taking it lowers
        // the stock from 2 to 1, the figure the later checks start from.
        world().CreateGameObject("Catalog")->AddComponent<InventoryList>()->inventoryItems = {hammer};
        Frames(1);
        PreferenceManager::SetItemCountInStock(ItemName::HAMMER, 2);
        ASSERT_TRUE(hub->inventoryManager->GetItemFromStock(ItemName::HAMMER));
        ASSERT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 1);
    }
};

TEST_F(Revive, AnEscapeResumesPlayFromTheFartherPointAndASecondCatchLeftToTimeOutFailsTheLevel) {
    CarryAStockHammer();
    if (HasFatalFailure()) return;
    Catch(true);
    if (HasFatalFailure()) return;
    ReviveScreen* revive = OpenRevive();
    ASSERT_NE(revive, nullptr) << "the revive screen opened after the catch";
    EXPECT_EQ(DesignCount("Gameplay:PlayerCaught:EscapeScreen:Show"), 1);
    ASSERT_NE(revive->freeEscape.get(), nullptr);
    EXPECT_TRUE(revive->freeEscape->activeSelf());
    ASSERT_NE(revive->pointForEnemyRespawn.get(), nullptr);
    ASSERT_NE(revive->pointForEnemyRespawn2.get(), nullptr);
    // Well inside the roughly 5.15 s after which the screen times out, so the press below still
    // counts as an escape.
    world().Step(2.0);

    const Vector3 at = pupil().transform().position();
    const Vector3 kitchen = revive->pointForEnemyRespawn->transform().position();
    const Vector3 bedroom = revive->pointForEnemyRespawn2->transform().position();
    // Works out the expected point independently, from where the pupil stands before the press.
    // The strict comparison gives a tie to the second point, the same rule as in
    // ReviveScreen::FartherPoint.
    const Vector3 farther =
        platform::Distance(at, kitchen) > platform::Distance(at, bedroom) ? kitchen : bedroom;
    Press(revive->freeEscape.get());
    EXPECT_EQ(DesignCount("Gameplay:EscapeScreen:FreeEscape"), 1);
    // Checked before any frame has run: the press itself moves the teacher, whereas the screen is
    // only expected to be gone one frame later.
    EXPECT_LT(LevelEndFlatDistance(teacher().transform().position(), farther), 0.01f) << "at the farther point";
    Frames(1);
    EXPECT_EQ(hud->revivePopupCopy.get(), nullptr) << "the screen is gone";
    EXPECT_TRUE(pupil().controller3DExample->isActive) << "he moves again";
    EXPECT_TRUE(pupil().playerModelController->gameObject().activeSelf());
    EXPECT_FALSE(pupil().controller3DExample->isSprinting);
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(pupil().joyStick->activeSelf());
    EXPECT_TRUE(teacher().NavAgent->enabled());
    EXPECT_LT(navigator().remainingTimeToMoveToPlayer, 5000) << "the walk-to-player countdown starts again";
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 1) << "the level goes on: nothing returned";
    world().Step(3.0);
    EXPECT_GT(LevelEndFlatDistance(teacher().transform().position(), farther), 0.5f) << "she walks on from there";
    EXPECT_EQ(DesignCount("Gameplay:EscapeScreen:TimeUp:LevelFailed"), 0);

    // The second catch, left to run out: 0.1 s, then 101 steps of 0.05 s.
    Catch(false);
    if (HasFatalFailure()) return;
    revive = OpenRevive();
    ASSERT_NE(revive, nullptr);
    int steps = 0;
    float fill = revive->reviveFiller->fillAmount();
    EXPECT_FLOAT_EQ(fill, 1);
    int frames = 0;
    // One step lasts 0.05 s, or three frames, so two steps cannot fall into one frame and each
    // drop of the fill counts as one. The limit of 600 frames keeps a countdown that never ends
    // from hanging the test.
    for (; frames < 600 && DesignCount("Gameplay:EscapeScreen:TimeUp:LevelFailed") == 0; ++frames) {
        Frames(1);
        // Tested before the fill is read, because the filler belongs to the popup and must not be
        // touched once that is gone.
        if (!hud->revivePopupCopy || !hud->revivePopupCopy->activeSelf()) break;
        if (revive->reviveFiller->fillAmount() < fill) {
            ++steps;
            fill = revive->reviveFiller->fillAmount();
        }
    }
    EXPECT_EQ(DesignCount("Gameplay:EscapeScreen:TimeUp:LevelFailed"), 1);
    EXPECT_EQ(steps, 101);
    EXPECT_NEAR(frames / 60.0, 0.1 + 101 * 0.05, 2.0 / 60) << "about 5.15 s";
    EXPECT_FALSE(hud->revivePopupCopy->activeSelf()) << "the revive screen is hidden";
    Frames(1);  // a delay of 0 runs on the next frame
    ASSERT_NE(hud->levelFailScreenCopy.get(), nullptr) << "failed at once in single play";
    EXPECT_EQ(hud->levelFailScreenCopy->transform().parent(), &Object("HUD/LevelFailedParentCanvas")->transform());
    LevelFail* fail = hud->levelFailScreenCopy->GetComponent<LevelFail>();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->prankFailPopup->activeSelf());
    EXPECT_FALSE(fail->prankDetectedPopup->activeSelf());
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 2) << "the carried hammer is back in the stock";
    // A repeated failure must not hand the hammer back again: the stock stays at 2 and does not
    // become 3.
    hud->LevelFailed(0, LevelFailCase::PrankFailed);
    world().Step(1.0);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::HAMMER), 2) << "returned once";
}

TEST_F(LevelEnd, TheFailScreenShowsThePopupOfTheReasonTheHudPassedOn) {
    struct Case {
        LevelFailCase reason;
        bool failShown;
    };
    for (const Case& c : {Case{LevelFailCase::PrankFailed, true}, Case{LevelFailCase::PrankDetected, false}}) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        TearDown();
        SetUp();
        Build(1, 2);
        PastLevelStart();
        ASSERT_NE(LevelFailCaseManager::instance.get(), nullptr);
        // The manager the level uses and the global instance must be the same object, otherwise
        // the reason read from the instance below would say nothing about this level.
        ASSERT_EQ(hub->levelFail.get(), LevelFailCaseManager::instance.get());
        hud->LevelFailed(0, c.reason);
        Frames(1);
        ASSERT_NE(hud->levelFailScreenCopy.get(), nullptr);
        EXPECT_EQ(LevelFailCaseManager::instance->levelFailCase, c.reason);
        LevelFail* fail = hud->levelFailScreenCopy->GetComponent<LevelFail>();
        ASSERT_NE(fail, nullptr);
        // Exactly one of the two popups may be visible, so both are checked in each case.
        EXPECT_EQ(fail->prankFailPopup->activeSelf(), c.failShown);
        EXPECT_EQ(fail->prankDetectedPopup->activeSelf(), !c.failShown);
    }
}

// Needs no level: FartherPoint is called on the class, with two bare objects as points.
TEST(ReviveScreenPoints, TheTeacherGoesToTheFartherPointAndATiePicksTheSecond) {
    struct Case {
        const char* what;
        Vector3 pupil;
        bool first;
    };
    testing_support::TestWorld world;
    GameObject* first = world->CreateGameObject("First");
    GameObject* second = world->CreateGameObject("Second");
    first->transform().SetPosition({-5, 0, 0});
    second->transform().SetPosition({5, 0, 0});
    // The points lie at x = -5 and x = 5. A pupil at x = 4 is 9 from the first and 1 from the
    // second, so the first is chosen. At (0, 0, 3) both are about 5.83 away, and the tie goes to
    // the second.
    const std::vector<Case> cases = {
        {"nearer the second", {4, 0, 0}, true},
        {"nearer the first", {-4, 0, 0}, false},
        {"as far from both", {0, 0, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReviveScreen::FartherPoint(c.pupil, first, second), c.first ? first : second);
    }
    EXPECT_EQ(ReviveScreen::FartherPoint({0, 0, 0}, nullptr, second), second) << "a missing point leaves the other";
}

}  // namespace
