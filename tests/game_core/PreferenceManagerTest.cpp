/*
 * Checks the saved-preference accessors against the store beneath them: a test writes through PM
 * and looks at the raw key and value, or plants a raw value and reads it through PM. Many tests
 * are tables of rows run by one loop, so a new accessor usually needs just a new row. Results also
 * hang on static state, namely the current episode and level, the game type and in-memory copies
 * such as `currentBalance`, so tests set what their calls depend on. Where a row counts entries,
 * the store is emptied first.
 */
#include <functional>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/state/TutorialType.h"
#include "player/items/ItemKinds.h"

namespace {

using PM = PreferenceManager;
using Pranklore_5::TutorialType;

// Adds nothing to its base and only gives the suite its name; what the tests use bare, such as
// `store()` and `clock_`, comes from GameCoreFixture.
class PreferenceManagerTest : public GameCoreFixture {};

TEST_F(PreferenceManagerTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    struct Case {
        const char* what;
        // One return type serves ints, bools and the float energy: a bool arrives as 1 or 0, so
        // the expected 1 for "first play" means true.
        std::function<double()> read;
        double expected;
    };
    // Not const, because the rows for each episode are appended below. The reads are wrapped in
    // functions, so nothing is read until the checking loop runs.
    std::vector<Case> cases = {
        {"coins", [] { return PM::GetCurrentBalance(); }, 0},
        {"cached coins", [] { return PM::currentBalance; }, 0},
        {"stars", [] { return PM::CurrentStarsBalance(); }, 0},
        {"energy", [] { return PM::Player_Energy(); }, 100},
        {"character", [] { return PM::CurrentCharacterIndex(); }, 0},
        {"stun charges", [] { return PM::GetStunCounter(); }, 2},
        {"stun working copy", [] { return PM::stunCounter; }, 2},
        {"spin count", [] { return PM::GetSpinCount(); }, -1},
        {"menu counter", [] { return PM::mainMenuCounter(); }, -1},
        {"privacy accepted", [] { return PM::GetIsPrivacyPolicyAccepted(); }, 1},
        {"privacy shown", [] { return PM::GetIsPrivacyPolicyShown(); }, 0},
        {"first play", [] { return PM::GetIsGamePlayedFirstTime(); }, 1},
        {"first teaser entry", [] { return PM::GetTeaserModeFirstEntry(); }, 1},
        {"invisible counter", [] { return PM::GetInvisibleCounter(); }, 100},
        {"key tutorial", [] { return PM::getKeyTutorialValue(); }, 1},
        {"door unlock tutorial", [] { return PM::getDoorUnlockTutorial(); }, 0},
        {"episode 0 videos", [] { return PM::GetEp0RadCount(); }, 3},
        {"episode 3 videos", [] { return PM::GetEp3RadCount(); }, 3},
        {"last episode", [] { return PM::GetLastEpisodePlayed(); }, 1},
        {"carousel", [] { return PM::getLastPlayedEP(); }, 1},
        {"episode 1 level", [] { return PM::getCurrentLevelEp1(); }, 1},
        {"older unlocked level", [] { return PM::getLevelLockingIndex(); }, 1},
        {"old values copied", [] { return PM::getIsOldValuesCopy(); }, 0},
        {"all tutorials", [] { return PM::AllTutorialsPerformed(); }, 0},
        {"energy tutorial", [] { return PM::IsEnergyTutorialPlayed(); }, 0},
        {"stun tutorial", [] { return PM::getStunGunTutorial(); }, 0},
        {"daily index", [] { return PM::GetLatestDailyRewardIndex(); }, 0},
        {"free coins", [] { return PM::getFreeCoinsReceived(); }, 0},
        {"rated", [] { return PM::getHasRated(); }, 0},
        {"online unlocked", [] { return PM::GetMultiplayerUnlocked(); }, 0},
        {"online matches", [] { return PM::getPlayedMultiplayer(); }, 0},
        {"online wins", [] { return PM::getMultiplayerWinCount(); }, 0},
        {"bot tutorial levels", [] { return PM::getIsTutorialLevelsWithBot(); }, 3},
        {"menu status", [] { return PM::FirstTimeMenuStatus(); }, 0},
        {"cake stock", [] { return PM::GetItemCount(ItemName::CAKE); }, 0},
        {"lab collider", [] { return PM::getLabColliderChecked(); }, 0},
        {"paint spray", [] { return PM::paintSpray; }, 0},
        {"pin placement", [] { return PM::pinPlacement; }, 0},
    };
    // Adds two rows for each of the six episodes. The lambdas copy `episode`, as they run after
    // this loop has ended.
    for (int episode : {0, 1, 2, 3, 4, 5}) {
        cases.push_back({"unlocked level", [episode] { return PM::getLevelLockingIndexEP(episode); }, 1});
        cases.push_back({"current level", [episode] {
                             // The episode is set as the row is read, because getCurrentLevel
                             // picks its key at the call. Set outside the lambda, it would be
                             // overwritten before the reads, and all six rows would test the same
                             // episode.
                             Constant::currentEpisode = episode;
                             return PM::getCurrentLevel();
                         },
                         1});
    }
    // The fixed rows need a low episode: getDoorUnlockTutorial, for one, reads 1 in episodes 4 and
    // 5 even with 0 stored. The appended rows change the episode again, which does no harm as they
    // run after the fixed ones.
    Constant::currentEpisode = 1;
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;

    struct TextCase {
        const char* what;
        std::function<std::string()> read;
        std::string expected;
    };
    // The date defaults come in two kinds: the daily reward and bonus read as the word "Now",
    // while GetDateTime gives the time of the fixture's clock.
    const std::vector<TextCase> texts = {
        {"daily reward", PM::GetDailyRewardDateTime, "Now"},
        {"daily bonus", PM::GetSubscriptionDailyRewardDateTime, "Now"},
        {"close time", [] { return PM::Last_Game_Close_Time(); }, ""},
        {"open time", [] { return PM::Last_Game_Open_Time(); }, ""},
        {"date time", PM::GetDateTime, "2026-05-17 09:30:00"},
        {"doors", PM::GetDoorsUsedForPlayerEnterance, ""},
        {"windows", PM::GetWindowsUsedForPlayerEnterance, ""},
        {"teaser props", PM::GetTeaserPropsProgress, ""},
        {"observed items", PM::GetTrackOfEnemyObservedItem, ""},
        {"level plays", PM::GetTrackOfLevelPlayIterations, ""},
        {"bot key field", [] { return PM::TutorialLevelsWithBot; }, "TutorialLevelsWithBot"},
    };
    for (const TextCase& c : texts) EXPECT_EQ(c.read(), c.expected) << c.what;

    // The streamed message is evaluated only if the check fails, so Entries()[0] is not touched
    // while the store is empty.
    EXPECT_TRUE(store().Entries().empty()) << "a getter wrote " << store().Entries()[0].key;
}

TEST_F(PreferenceManagerTest, TheDateTimeDefaultFollowsTheClockUntilSomethingIsStored) {
    // 61 s after 09:30:00 is 09:31:01, so both the minutes and the seconds have to move.
    clock_.Advance(61);
    EXPECT_EQ(PM::GetDateTime(), "2026-05-17 09:31:01");
    PM::SetDataTime("2020-01-01 00:00:00");
    EXPECT_EQ(PM::GetDateTime(), "2020-01-01 00:00:00");
}

// Each plain accessor reads and writes its own key, as an int, and stores negatives unchanged.
TEST_F(PreferenceManagerTest, PlainIntegerAccessorsUseTheirExactKeys) {
    // Both numbers end up in keys built at the call: setCurrentLevel writes "Level2" and the coins
    // row writes "2Level3coins".
    Constant::currentEpisode = 2;
    Constant::CurrLevel = 3;
    struct Case {
        std::string key;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    // The keys are spelled out because saved values are found by them: a renamed key would leave a
    // player's old value unread. ItemName has no name for the value 0, so its stock key falls back
    // to the number, "0:itemCount", and is not the same entry as "NONE:itemCount".
    const std::vector<Case> cases = {
        {"CURRENTBALANCE", PM::GetCurrentBalance, PM::SetCurrentBalance},
        {"CURRENTSTARSBALANCE", [] { return PM::CurrentStarsBalance(); }, [](int v) { PM::CurrentStarsBalance(v); }},
        {"CAKE:itemCount", [] { return PM::GetItemCount(ItemName::CAKE); },
         [](int v) { PM::SetItemCountInStock(ItemName::CAKE, v); }},
        {"NONE:itemCount", [] { return PM::GetItemCount(ItemName::NONE); },
         [](int v) { PM::SetItemCountInStock(ItemName::NONE, v); }},
        {"SNOW_BUCKET:itemCount", [] { return PM::GetItemCount(ItemName::SNOW_BUCKET); },
         [](int v) { PM::SetItemCountInStock(ItemName::SNOW_BUCKET, v); }},
        {"0:itemCount", [] { return PM::GetItemCount(static_cast<ItemName>(0)); },
         [](int v) { PM::SetItemCountInStock(static_cast<ItemName>(0), v); }},
        {"INVISIBLECOUNTER", PM::GetInvisibleCounter, PM::SetInvisibleCounter},
        {"CURRENTPLAYERINDEX", [] { return PM::CurrentCharacterIndex(); }, [](int v) { PM::CurrentCharacterIndex(v); }},
        {"Level2", PM::getCurrentLevel, PM::setCurrentLevel},
        {"LevelLockedEP4", [] { return PM::getLevelLockingIndexEP(4); }, [](int v) { PM::setLevelLockingIndexEP(4, v); }},
        {"LevelLockedEP0", [] { return PM::getLevelLockingIndexEP(0); }, [](int v) { PM::setLevelLockingIndexEP(0, v); }},
        {"radUnlockForLevel7ep2", [] { return PM::GetRadForUnlockLevel(7, 2); },
         [](int v) { PM::SetRadForUnlockLevel(7, 2, v); }},
        {"radUnlockForLevel12ep0", [] { return PM::GetRadForUnlockLevel(12, 0); },
         [](int v) { PM::SetRadForUnlockLevel(12, 0, v); }},
        {"LastEpPlayed", PM::GetLastEpisodePlayed, PM::SetLastEpisodePlayed},
        {"LastPlayedEP", PM::getLastPlayedEP, PM::setLastPlayedEP},
        {"2Level3coins", PM::GetCoinsGivenOnLevel, PM::SetCoinsGivenOnLevel},
        {"ForwardTutorial", PM::getForwardTutorialValue, PM::setForwardTutorialValue},
        {"BackwardTutorial", PM::getBackwardTutorialValue, PM::setBackwardTutorialValue},
        {"RotateTutorial", PM::getRotateTutorialValue, PM::setRotateTutorialValue},
        {"CollectTutorial", PM::getCollectTutorial, PM::setCollectTutorial},
        {"KEYTUTORIAL", PM::getKeyTutorialValue, PM::setKeyTutorialValue},
        {"DOORUNLOCK", PM::getDoorUnlockTutorial, PM::setDoorUnlockTutorial},
        {"FirstTimeMenuForPS", [] { return PM::FirstTimeMenuStatus(); }, [](int v) { PM::FirstTimeMenuStatus(v); }},
        {"FirstTimeGiftPopUpShown", [] { return PM::GetFunctionStatus("FirstTimeGiftPopUpShown"); },
         [](int v) { PM::SetFunctionPerformed("FirstTimeGiftPopUpShown", v); }},
        {"RevolvingChairTutorial", [] { return PM::GetFunctionStatus("RevolvingChairTutorial"); },
         [](int v) { PM::SetFunctionPerformed("RevolvingChairTutorial", v); }},
        {"NextDayRewardWithVideo", PM::GetNextDayRewardWithVideo, PM::SetNextDayRewardWithVideo},
        {"DailyRewardIndex", PM::GetLatestDailyRewardIndex, PM::SetLatestDailyRewardIndex},
    };
    for (const Case& c : cases) {
        // Emptying the store for each row turns the count of 1 below into proof that the setter
        // wrote its own key and nothing else.
        store().DeleteAll();
        c.set(7);
        ASSERT_EQ(store().Entries().size(), 1u) << c.key;
        EXPECT_EQ(store().Entries()[0].key, c.key);
        // The fallback -999 is a value no row stores, so a missing entry cannot pass for a stored
        // one.
        EXPECT_EQ(store().GetInt(c.key, -999), 7) << c.key;
        EXPECT_EQ(c.get(), 7) << c.key;
        // Item counts are left out because their getter does not return negatives: a stored -4
        // would read as 0.
        if (c.key.find("itemCount") == std::string::npos) {
            c.set(-4);
            EXPECT_EQ(c.get(), -4) << c.key;
        }
    }
}

TEST_F(PreferenceManagerTest, TextAndFloatAccessorsUseTheirExactKeysAndTypes) {
    struct Case {
        std::string key;
        std::function<std::string()> get;
        std::function<void(std::string_view)> set;
    };
    // Last_Game_Close_Time and Last_Game_Open_Time each name both a getter and a setter, so a
    // lambda has to choose the overload; the others have separate names and go in directly. The
    // key "lasttGameOpenTime" has a double t, and saved data depends on that spelling.
    const std::vector<Case> cases = {
        {"lastGameCloseTime", [] { return PM::Last_Game_Close_Time(); },
         [](std::string_view v) { PM::Last_Game_Close_Time(v); }},
        {"lasttGameOpenTime", [] { return PM::Last_Game_Open_Time(); },
         [](std::string_view v) { PM::Last_Game_Open_Time(v); }},
        {"DailyReward", PM::GetDailyRewardDateTime, PM::SetDailyRewardDataTime},
        {"SubscriptionDailyReward", PM::GetSubscriptionDailyRewardDateTime, PM::SetSubscriptionDailyRewardDataTime},
        {"DateTime", PM::GetDateTime, PM::SetDataTime},
        {"PlayerEnteranceDoors", PM::GetDoorsUsedForPlayerEnterance, PM::SetDoorsUsedForPlayerEnterance},
        {"PlayerEnteranceWindows", PM::GetWindowsUsedForPlayerEnterance, PM::SetWindowsUsedForPlayerEnterance},
        {"TeaserProgress", PM::GetTeaserPropsProgress, PM::SetTeaserPropsProgress},
        {"TrackOfEnemyObservedItem", PM::GetTrackOfEnemyObservedItem, PM::SetTrackOfEnemyObservedItem},
        {"TrackOfLevelPlayIterations", PM::GetTrackOfLevelPlayIterations, PM::SetTrackOfLevelPlayIterations},
    };
    // JSON values pass through unparsed, even when they are not JSON.
    const std::string value = R"([{"name":"Door_1"}] not parsed)";
    for (const Case& c : cases) {
        store().DeleteAll();
        // The text opens like a JSON array and then breaks off, so an accessor that parsed or
        // rebuilt it could not give back the same characters.
        c.set(value);
        ASSERT_EQ(store().Entries().size(), 1u) << c.key;
        EXPECT_EQ(store().GetString(c.key), value) << c.key;
        EXPECT_EQ(c.get(), value) << c.key;
    }

    // 42.5 is exact in binary, so plain equality will do. Reading it with GetFloat and a fallback
    // of -1 shows that the entry exists as a float.
    PM::Player_Energy(42.5f);
    EXPECT_EQ(store().GetFloat("playerenergy", -1.0f), 42.5f);
    EXPECT_EQ(PM::Player_Energy(), 42.5f);
}

TEST_F(PreferenceManagerTest, IsOneGettersAreTrueOnlyForExactlyOne) {
    // The stun row needs a low episode: in episode 5 getStunGunTutorial is true even with 0
    // stored, and the row would no longer depend on the store.
    Constant::currentEpisode = 1;
    struct Case {
        std::string key;
        std::function<bool()> get;
    };
    const std::vector<Case> cases = {
        {"CakeC", [] { return PM::IsObjectCollected("Cake"); }},
        {"ETP", [] { return PM::IsEnergyTutorialPlayed(); }},
        {"ITLP3", [] { return PM::IsTutorialLevelPlayed(3); }},
        {"MOVEMENT_TUTORIAL", [] { return PM::IsGivenTutorialPerformed(TutorialType::MOVEMENT_TUTORIAL); }},
        {"USE_ITEM_TUTORIIAL", [] { return PM::IsGivenTutorialPerformed(TutorialType::USE_ITEM_TUTORIIAL); }},
        {"ATP", [] { return PM::AllTutorialsPerformed(); }},
        {"is_Game_Played_First_Time", PM::GetIsGamePlayedFirstTime},
        {"TeaserModeFirstEntry", PM::GetTeaserModeFirstEntry},
        {"FirstTimeGiftPopUpShown", [] { return PM::IsFunctionPerfomed("FirstTimeGiftPopUpShown"); }},
        {"FREECOINS_RECEIVED", PM::getFreeCoinsReceived},
        {"HAS_RATED", PM::getHasRated},
        {"SetEP3Downloaded", PM::GetEP3Downloaded},
        {"MultiplayerUnlockedFirstTime", PM::GetMultiplayerUnlocked},
        {"Multiplayer", PM::GetMultiplayerPlayedFirstTime},
        {"is_privacy_policy_shown", PM::GetIsPrivacyPolicyShown},
        {"is_privacy_policy_accept", PM::GetIsPrivacyPolicyAccepted},
        {"StunGun_TUTORIAL", PM::getStunGunTutorial},
    };
    for (const Case& c : cases) {
        // The values 2, -1 and 100 would pass a mere non-zero test and must read false here. The 0
        // matters for getters that are true on a fresh install, such as
        // GetIsPrivacyPolicyAccepted: a stored 0 has to win over that default.
        for (int stored : {1, 0, 2, -1, 100}) {
            store().SetInt(c.key, stored);
            EXPECT_EQ(c.get(), stored == 1) << c.key << " holding " << stored;
        }
    }
}

TEST_F(PreferenceManagerTest, OddSettersStoreTheirFixedValueWhateverTheArgument) {
    struct Case {
        std::string key;
        std::function<void(int)> set;
        int stored;
    };
    // Lambdas that drop their argument wrap setters taking no value, so that all rows share one
    // signature. The last row is the odd one: SetIsGamePlayedFirstTime stores 0, even when it is
    // given 1.
    const std::vector<Case> cases = {
        {"OLD_VALUES", PM::setIsOldValuesCopy, 1},
        {"ITLP5", [](int) { PM::SetTutorialLevelPlayed(5); }, 1},
        {"HIDE_TUTORIAL_PLAYER", [](int) { PM::setHideTutorialPlayed(); }, 1},
        {"HAS_RATED", [](int) { PM::setHasRated(); }, 1},
        {"SetEP3Downloaded", PM::SetEP3Downloaded, 1},
        {"MultiplayerUnlockedFirstTime", PM::SetMultiplayerUnlocked, 1},
        {"Multiplayer", PM::SetMultiplayerPlayedFirstTime, 1},
        {"SofaC", [](int) { PM::MarkObjectCollected("Sofa"); }, 1},
        {"StunGun_TUTORIAL", [](int) { PM::setStunGunTutorial(); }, 1},
        {"is_Game_Played_First_Time", PM::SetIsGamePlayedFirstTime, 0},
    };
    for (const Case& c : cases) {
        // For setters that store 1 the telling argument is 0: SetEP3Downloaded(0) must still leave
        // 1. For the one that stores 0 it is 1.
        for (int argument : {0, 1, 5, -1}) {
            store().DeleteAll();
            c.set(argument);
            ASSERT_EQ(store().Entries().size(), 1u) << c.key;
            EXPECT_EQ(store().GetInt(c.key, -999), c.stored) << c.key << " given " << argument;
        }
    }

    // Setters that store their argument as it is, behind boolean getters.
    const std::vector<Case> storing = {
        {"FREECOINS_RECEIVED", PM::setFreeCoinsReceived, 0},
        {"TeaserModeFirstEntry", PM::SetTeaserModeFirstEntry, 0},
        {"is_privacy_policy_shown", PM::SetIsPrivacyPolicyShown, 0},
        {"is_privacy_policy_accept", PM::SetIsPrivacyPolicyAccepted, 0},
        {"TutorialLevelsWithBot", PM::setIsTutorialLevelsWithBot, 0},
    };
    for (const Case& c : storing) {
        // 5 is kept as it is and not turned into 1. Since the boolean getters accept only 1,
        // SetIsPrivacyPolicyAccepted(5) would leave the policy reading as not accepted.
        c.set(5);
        EXPECT_EQ(store().GetInt(c.key, -999), 5) << c.key;
    }

    PM::IsEnergyTutorialPlayed(true);
    EXPECT_EQ(store().GetInt("ETP"), 1);
    // This flag can be taken back, unlike those with a fixed value. The -999 fallback below tells
    // a written 0 from a missing entry.
    PM::IsEnergyTutorialPlayed(false);
    EXPECT_EQ(store().GetInt("ETP", -999), 0);
    PM::AllTutorialsPerformed(true);
    EXPECT_EQ(store().GetInt("ATP"), 1);
}

TEST_F(PreferenceManagerTest, ModuloSettersUseTheTruncatedRemainder) {
    struct Case {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
        int given;
        int stored;
    };
    auto spin = PM::UpdateSpinCount;
    auto spinGet = PM::GetSpinCount;
    auto menu = [](int v) { PM::mainMenuCounter(v); };
    auto menuGet = [] { return PM::mainMenuCounter(); };
    // The spin rows fit given % 10 + 1 and the menu rows given % 3. In C++ the remainder takes the
    // sign of the number divided, so -11 gives -1 + 1 = 0 for the spin count, and -4 gives -1 for
    // the menu counter.
    const std::vector<Case> cases = {
        {"SpinCount", spin, spinGet, 0, 1},           {"SpinCount", spin, spinGet, 9, 10},
        {"SpinCount", spin, spinGet, 10, 1},          {"SpinCount", spin, spinGet, -1, 0},
        {"SpinCount", spin, spinGet, 25, 6},          {"SpinCount", spin, spinGet, -11, 0},
        {"mainMenuCounter", menu, menuGet, 5, 2},     {"mainMenuCounter", menu, menuGet, 0, 0},
        {"mainMenuCounter", menu, menuGet, 3, 0},     {"mainMenuCounter", menu, menuGet, -1, -1},
        {"mainMenuCounter", menu, menuGet, -4, -1},
    };
    // The store is not emptied between rows, so each result must come from the argument alone:
    // given 10, the spin count becomes 1 although the row before left 10 there.
    for (const Case& c : cases) {
        c.set(c.given);
        EXPECT_EQ(store().GetInt(c.key, -999), c.stored) << c.key << " given " << c.given;
        EXPECT_EQ(c.get(), c.stored) << c.key << " given " << c.given;
    }

    // The menu adds 1 at each start: -1 (fresh), then 0, 1, 2, 0.
    std::vector<int> seen;
    // Without the key the counter reads -1 again, so the first start stores -1 + 1 = 0. The fourth
    // start computes 2 + 1 = 3, which wraps to 0.
    store().DeleteKey("mainMenuCounter");
    for (int start = 0; start < 4; ++start) {
        PM::mainMenuCounter(PM::mainMenuCounter() + 1);
        seen.push_back(PM::mainMenuCounter());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(PreferenceManagerTest, StockCountsAreClampedOnReadOnly) {
    struct Case {
        int stored;
        int read;
        bool inStock;
    };
    // The rows sit on both limits, 0 and 100000, and beyond them. Code that reads a count and
    // writes it back saves the clamped number: a stored 250000 reads as 100000, and the rest is
    // lost on the next write.
    const std::vector<Case> cases = {
        {-1, 0, false}, {0, 0, false}, {1, 1, true}, {100000, 100000, true}, {250000, 100000, true},
    };
    for (const Case& c : cases) {
        PM::SetItemCountInStock(ItemName::LOCKPICK, c.stored);
        EXPECT_EQ(store().GetInt("LOCKPICK:itemCount"), c.stored) << "stored unchanged";
        EXPECT_EQ(PM::GetItemCount(ItemName::LOCKPICK), c.read) << c.stored;
        EXPECT_EQ(PM::HasItemInStock(ItemName::LOCKPICK), c.inStock) << c.stored;
    }
}

TEST_F(PreferenceManagerTest, VideoCountsDeductOnlyWhileAboveZero) {
    struct Case {
        const char* key;
        std::function<void()> deduct;
        std::function<int()> get;
    };
    const std::vector<Case> cases = {
        {"Ep0RadCount", PM::DeductEp0RadCount, PM::GetEp0RadCount},
        {"Ep3RadCount", PM::DeductEp3RadCount, PM::GetEp3RadCount},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        // Nothing is stored at first, so counting starts from the default of 3. Three calls bring
        // it to 0, and the last two change nothing.
        for (int i = 0; i < 5; ++i) {
            c.deduct();
            seen.push_back(c.get());
        }
        EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 0, 0})) << c.key;
        EXPECT_EQ(store().GetInt(c.key, -999), 0) << c.key;
        // The guard does not pull a negative count up to 0: a stored -2 is still -2 after the
        // call.
        store().SetInt(c.key, -2);
        c.deduct();
        EXPECT_EQ(c.get(), -2) << c.key;
    }
}

TEST_F(PreferenceManagerTest, CountersAddOneToTheStoredValue) {
    // The key reads like a flag but holds a count: two calls on an empty store give 2. The win
    // counter starts from a planted 9, to show that it adds to what is stored.
    PM::setPlayedMultiplayer();
    PM::setPlayedMultiplayer();
    EXPECT_EQ(store().GetInt("HAS_PLAYED_MULTIPLAYER"), 2);
    store().SetInt("PLAYER_WIN_MULTIPLAYER", 9);
    PM::setMultiplayerWinCountIncrement();
    EXPECT_EQ(PM::getMultiplayerWinCount(), 10);
}

TEST_F(PreferenceManagerTest, BotTutorialLevelsReadAsThreeWhateverIsStored) {
    // The setter does write, and its 0 reaches the store, but the getter does not show it, so this
    // pair cannot be checked by a round trip.
    PM::setIsTutorialLevelsWithBot(0);
    EXPECT_EQ(store().GetInt("TutorialLevelsWithBot", -999), 0);
    EXPECT_EQ(PM::getIsTutorialLevelsWithBot(), 3);
}

TEST_F(PreferenceManagerTest, DoorAndStunTutorialsCountAsDoneInOnlinePlayAndLateEpisodes) {
    using G = CentralVariables::gType;
    struct Case {
        G type;
        int episode;
        int stored;  // -1: nothing stored
        int door;
        bool stun;
    };
    // The two getters change over at different episodes: in episode 4 with 0 stored the door reads
    // 1 while stun is still false, and in episode 5 both count as done. In the earlier
    // single-player rows the door getter hands back the stored number, such as 2, while stun is
    // true only for a stored 1. Online play marks both as done, even with nothing stored.
    const std::vector<Case> cases = {
        {G::single, 4, 0, 1, false}, {G::single, 5, 0, 1, true},  {G::multi, 1, 0, 1, true},
        {G::single, 1, 0, 0, false}, {G::single, 1, 1, 1, true},  {G::single, 1, 2, 2, false},
        {G::none, 3, -1, 0, false},  {G::none, 2, 7, 7, false},   {G::multi, 2, -1, 1, true},
    };
    for (const Case& c : cases) {
        // The emptied store makes sure that a row with -1 really has neither key. The statics
        // outlive a row, so each row sets both the game type and the episode.
        store().DeleteAll();
        CentralVariables::GAME_TYPE = c.type;
        Constant::currentEpisode = c.episode;
        if (c.stored >= 0) {
            store().SetInt("DOORUNLOCK", c.stored);
            store().SetInt("StunGun_TUTORIAL", c.stored);
        }
        const std::string where = platform::EnumName(c.type) + " episode " + std::to_string(c.episode) +
                                  " stored " + std::to_string(c.stored);
        EXPECT_EQ(PM::getDoorUnlockTutorial(), c.door) << where;
        EXPECT_EQ(PM::getStunGunTutorial(), c.stun) << where;
    }
}

TEST_F(PreferenceManagerTest, LevelKeysFollowTheEpisodeAtTheMomentOfTheCall) {
    store().SetInt("Level1", 4);
    store().SetInt("Level3", 9);
    Constant::currentEpisode = 3;
    EXPECT_EQ(PM::getCurrentLevel(), 9);
    // With episode 3 current, getCurrentLevel reads "Level3", while this getter stays with
    // "Level1".
    EXPECT_EQ(PM::getCurrentLevelEp1(), 4);
    Constant::currentEpisode = 1;
    EXPECT_EQ(PM::getCurrentLevel(), 4);

    store().SetInt("LevelLocked1", 6);
    store().SetInt("LevelLocked2", 8);
    // This getter goes by Constant::CurrEP and not by currentEpisode: once CurrEP is 2 it reads
    // "LevelLocked2", though currentEpisode is still 1. Its keys also differ from the
    // "LevelLockedEP" ones used by getLevelLockingIndexEP.
    EXPECT_EQ(PM::getLevelLockingIndex(), 6);
    Constant::CurrEP = 2;
    EXPECT_EQ(PM::getLevelLockingIndex(), 8);
}

TEST_F(PreferenceManagerTest, SettingStunChargesMarksTheStunTutorialSeen) {
    // The working copy gets a value other than the 0 about to be stored and the default 2, so any
    // change to it would show.
    PM::stunCounter = 1;
    // Setting even 0 charges marks the tutorial as seen. The call writes two keys, so it would not
    // fit the table that expects a single entry per setter.
    PM::SetStunCounter(0);
    EXPECT_EQ(store().GetInt("StunGun_TUTORIAL"), 1);
    EXPECT_EQ(store().GetInt("STUNCOUNTER", -999), 0);
    EXPECT_EQ(PM::GetStunCounter(), 0);
    EXPECT_EQ(PM::stunCounter, 1) << "the working copy is the stun module's to update";
}

TEST_F(PreferenceManagerTest, TheBalanceCacheFollowsSetCurrentBalanceOnly) {
    PM::SetCurrentBalance(70);
    EXPECT_EQ(PM::currentBalance, 70);
    EXPECT_EQ(store().GetInt("CURRENTBALANCE"), 70);

    // Writes straight to the store to pull it apart from the cache: 10 there, 70 in memory.
    store().SetInt("CURRENTBALANCE", 10);
    EXPECT_EQ(PM::GetCurrentBalance(), 10) << "the getter reads the store";
    EXPECT_EQ(PM::currentBalance, 70) << "a write past SetCurrentBalance leaves the cache behind";

    // The sum starts from the stale cache, 70 - 90 = -20, where the stored 10 would have given
    // -80. Code that computes from `currentBalance` therefore overwrites whatever reached the
    // store by another way.
    PM::SetCurrentBalance(PM::currentBalance - 90);
    EXPECT_EQ(PM::GetCurrentBalance(), -20) << "negative balances are stored unchanged";
}

TEST_F(PreferenceManagerTest, InitializeLoadsTheCacheFromTheInstalledStoreAndClearsTheFlags) {
    auto saved = platform::PreferenceStore::OpenInMemory();
    saved->SetInt("CURRENTBALANCE", 300);
    // The flags and copies are moved off their starting values first, so the checks after the
    // reset cannot pass on values that were never touched.
    PM::setLabColliderChecked(true);
    PM::paintSpray = true;
    PM::pinPlacement = true;
    PM::stunCounter = 0;
    PM::TutorialLevelsWithBot = "x";

    // The store has to be installed before the reset, since the reset loads the balance from
    // whichever store is current. This one holds no stun charges, so the working copy goes back to
    // the default of 2.
    platform::PreferenceStore::SetCurrent(saved.get());
    ResetGameStatics();
    EXPECT_EQ(PM::currentBalance, 300);
    EXPECT_EQ(PM::stunCounter, 2);
    EXPECT_FALSE(PM::getLabColliderChecked());
    EXPECT_FALSE(PM::paintSpray);
    EXPECT_FALSE(PM::pinPlacement);
    EXPECT_EQ(PM::TutorialLevelsWithBot, "TutorialLevelsWithBot");
    // `saved` belongs to this test and ends with it, so the fixture's store must be put back or
    // the current pointer would be left dangling. The checks above are EXPECT and not ASSERT, so a
    // failed one still reaches this line.
    platform::PreferenceStore::SetCurrent(store_.get());
}

TEST_F(PreferenceManagerTest, TutorialFlagsAreKeyedByTheTutorialsName) {
    // The enumerator's name is the key itself, so renaming one would make a finished tutorial read
    // as not done.
    for (TutorialType t : platform::EnumValues<TutorialType>()) {
        const std::string name = platform::EnumName(t);
        // The log is emptied for each tutorial, so the three calls that follow must produce
        // exactly one line between them, such as "MOVEMENT_TUTORIAL 1".
        platform::Log::Clear();
        EXPECT_FALSE(PM::IsGivenTutorialPerformed(t)) << name;
        PM::SetGivenTutorialPerformed(t);
        EXPECT_EQ(store().GetInt(name), 1) << name;
        EXPECT_TRUE(PM::IsGivenTutorialPerformed(t)) << name;
        ASSERT_EQ(platform::Log::Lines().size(), 1u) << name;
        EXPECT_EQ(platform::Log::Lines()[0].text, name + " 1");
        EXPECT_EQ(platform::Log::Lines()[0].level, platform::LogLevel::Debug);
    }
    // Nothing is deleted between rounds, so the total is one entry for each tutorial type. A type
    // added to the enum changes this number.
    EXPECT_EQ(store().Entries().size(), 21u);
}

TEST_F(PreferenceManagerTest, TheLeftoverPreferenceAccessorsOfCentralVariablesUseTheirKeys) {
    struct Case {
        const char* key;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    // Each accessor name serves as both getter and setter, so lambdas choose the overload.
    // "is_first_time" is lower case in the store, unlike its accessor.
    const std::vector<Case> cases = {
        {"GOLD_SINGLE_PLAYER", [] { return CentralVariables::GOLD_SINGLE_PLAYER(); },
         [](int v) { CentralVariables::GOLD_SINGLE_PLAYER(v); }},
        {"ACCELERATION_UPGRADE_LEVEL", [] { return CentralVariables::ACCELERATION_UPGRADE_LEVEL(); },
         [](int v) { CentralVariables::ACCELERATION_UPGRADE_LEVEL(v); }},
        {"HANDLING_UPGRADE_LEVEL", [] { return CentralVariables::HANDLING_UPGRADE_LEVEL(); },
         [](int v) { CentralVariables::HANDLING_UPGRADE_LEVEL(v); }},
        {"SPEED_UPGRADE_LEVEL", [] { return CentralVariables::SPEED_UPGRADE_LEVEL(); },
         [](int v) { CentralVariables::SPEED_UPGRADE_LEVEL(v); }},
        {"IS_CHARACTER_ONE_UNLOCK", [] { return CentralVariables::IS_CHARACTER_ONE_UNLOCK(); },
         [](int v) { CentralVariables::IS_CHARACTER_ONE_UNLOCK(v); }},
        {"IS_CHARACTER_TWO_UNLOCK", [] { return CentralVariables::IS_CHARACTER_TWO_UNLOCK(); },
         [](int v) { CentralVariables::IS_CHARACTER_TWO_UNLOCK(v); }},
        {"is_first_time", [] { return CentralVariables::IS_FIRST_TIME(); },
         [](int v) { CentralVariables::IS_FIRST_TIME(v); }},
    };
    for (const Case& c : cases) {
        // No two rows share a key, so the store need not be emptied: each first read still finds
        // nothing and gives 0.
        EXPECT_EQ(c.get(), 0) << c.key;
        c.set(4);
        EXPECT_EQ(store().GetInt(c.key), 4) << c.key;
        EXPECT_EQ(c.get(), 4) << c.key;
    }
}

}  // namespace
