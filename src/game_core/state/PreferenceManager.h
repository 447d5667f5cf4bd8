#pragma once

#include <string>
#include <string_view>

#include "game_core/state/TutorialType.h"

enum class ItemName : int;

/// The one way the game reads and writes saved state: one accessor per saved value over the
/// preference store (`platform::PreferenceStore::Current()`), each reading or writing at the
/// moment it is called. Only the coin balance is also held in memory.
///
/// Getters documented "is 1" are true exactly when the stored integer equals 1. Setters
/// documented "writes 1" ignore their argument. Keys built from Constant state use the value
/// at the moment of the call.
class PreferenceManager {
public:
    PreferenceManager() = delete;

    /// Fills the in-memory fields and loads the balance cache from the current store. Runs by
    /// itself before the first accessor; call it again after installing another store.
    static void Initialize();

    // --- in-memory fields (not persisted) ---------------------------------------------------
    /// The cached coin balance; kept equal to the store by SetCurrentBalance.
    static int currentBalance;
    /// Working copy of the stun charges, filled from GetStunCounter by the stun module.
    static int stunCounter;
    static bool labColliderChecked;
    /// Nothing sets these two to true.
    static bool paintSpray;
    static bool pinPlacement;
    /// The key text "TutorialLevelsWithBot".
    static std::string TutorialLevelsWithBot;

    static void setLabColliderChecked(bool value);
    static bool getLabColliderChecked();

    // --- balances and item stock -----------------------------------------------------------
    /// "CURRENTBALANCE", default 0; reads the store, not the cache.
    static int GetCurrentBalance();
    /// Sets the cache, then the store.
    static void SetCurrentBalance(int value);
    /// SetCurrentBalance of the cached balance plus `amount` (minus, when negative), held at
    /// the int range with a warning rather than wrapped.
    static void AddToCurrentBalance(long long amount);
    /// "CURRENTSTARSBALANCE", default 0.
    static int CurrentStarsBalance();
    static void CurrentStarsBalance(int value);
    /// "<name>:itemCount", clamped to 0..100000 on read.
    static int GetItemCount(ItemName item);
    /// Stores the count unchanged; a negative count reads back as 0.
    static void SetItemCountInStock(ItemName item, int count);
    static bool HasItemInStock(ItemName item);
    /// "STUNCOUNTER", default 2; a stored negative count (nothing spends below 0) reads as 0,
    /// with a warning.
    static int GetStunCounter();
    /// Writes 1 under "StunGun_TUTORIAL" first, then the value.
    static void SetStunCounter(int value);
    /// SetStunCounter of GetStunCounter plus `amount`, held at the int range with a warning.
    static void AddToStunCounter(int amount);
    /// "StunGun_TUTORIAL": writes 1.
    static void setStunGunTutorial();
    /// True in online play, in episode 5, or when "StunGun_TUTORIAL" is 1.
    static bool getStunGunTutorial();
    /// "INVISIBLECOUNTER", default 100.
    static int GetInvisibleCounter();
    static void SetInvisibleCounter(int value);
    /// "CURRENTPLAYERINDEX", default 0: 0 the boy, 1 the girl.
    static int CurrentCharacterIndex();
    static void CurrentCharacterIndex(int value);
    /// The object's name followed by "C": is 1.
    static bool IsObjectCollected(std::string_view name);
    /// Writes 1.
    static void MarkObjectCollected(std::string_view name);

    // --- energy ------------------------------------------------------------------------------
    /// "playerenergy", default Constant::initialEnergy; a stored value that is not a finite number
    /// reads as the default, one past 0..100 reads clamped into it, each with a warning.
    static float Player_Energy();
    static void Player_Energy(float value);
    /// "lastGameCloseTime", default empty.
    static std::string Last_Game_Close_Time();
    static void Last_Game_Close_Time(std::string_view value);
    /// "lasttGameOpenTime" (double t), default empty.
    static std::string Last_Game_Open_Time();
    static void Last_Game_Open_Time(std::string_view value);
    /// "ETP": is 1; the setter stores 1 for true and 0 for false.
    static bool IsEnergyTutorialPlayed();
    static void IsEnergyTutorialPlayed(bool value);

    // --- level progress ----------------------------------------------------------------------
    /// "Level" + Constant::currentEpisode, default 1.
    static int getCurrentLevel();
    static void setCurrentLevel(int level);
    /// "Level1", default 1, whatever episode is in play.
    static int getCurrentLevelEp1();
    /// "LevelLockedEP" + episode, default 1: the highest unlocked level.
    static int getLevelLockingIndexEP(int episode);
    static void setLevelLockingIndexEP(int episode, int value);
    /// "LevelLocked" + Constant::CurrEP, default 1: the older form.
    static int getLevelLockingIndex();
    /// "OLD_VALUES", default 0; the setter writes 1.
    static int getIsOldValuesCopy();
    static void setIsOldValuesCopy(int value);
    /// "radUnlockForLevel<level>ep<episode>", default 0.
    static int GetRadForUnlockLevel(int level, int episode);
    static void SetRadForUnlockLevel(int level, int episode, int value);
    /// "Ep0RadCount", default 3; Deduct stores the value minus 1 only while it is above 0.
    static int GetEp0RadCount();
    static void DeductEp0RadCount();
    /// "Ep3RadCount", default 3.
    static int GetEp3RadCount();
    static void DeductEp3RadCount();
    /// "LastEpPlayed", default 1.
    static int GetLastEpisodePlayed();
    static void SetLastEpisodePlayed(int episode);
    /// "LastPlayedEP", default 1: the episode carousel's position.
    static int getLastPlayedEP();
    static void setLastPlayedEP(int value);
    /// "ITLP" + level: is 1; the setter writes 1.
    static bool IsTutorialLevelPlayed(int level);
    static void SetTutorialLevelPlayed(int level);
    /// "<currentEpisode>Level<CurrLevel>coins", default 0; nothing calls them.
    static int GetCoinsGivenOnLevel();
    static void SetCoinsGivenOnLevel(int value);

    // --- tutorial and first-time flags ---------------------------------------------------------
    /// Keyed by the tutorial's name: is 1.
    static bool IsGivenTutorialPerformed(Pranklore_5::TutorialType tutorial);
    /// Writes 1, then the debug line "<name> 1".
    static void SetGivenTutorialPerformed(Pranklore_5::TutorialType tutorial);
    /// "ATP": is 1; the setter stores 1 for true and 0 for false.
    static bool AllTutorialsPerformed();
    static void AllTutorialsPerformed(bool value);
    /// "ForwardTutorial", default 0.
    static int getForwardTutorialValue();
    static void setForwardTutorialValue(int value);
    /// "BackwardTutorial", default 0.
    static int getBackwardTutorialValue();
    static void setBackwardTutorialValue(int value);
    /// "RotateTutorial", default 0.
    static int getRotateTutorialValue();
    static void setRotateTutorialValue(int value);
    /// "HIDE_TUTORIAL_PLAYER", default 0; the setter writes 1.
    static int getHideTutorialPlayed();
    static void setHideTutorialPlayed();
    /// "CollectTutorial", default 0.
    static int getCollectTutorial();
    static void setCollectTutorial(int value);
    /// "KEYTUTORIAL", default 1.
    static int getKeyTutorialValue();
    static void setKeyTutorialValue(int value);
    /// 1 without reading the store in online play or episodes 4 and 5; else "DOORUNLOCK", default 0.
    static int getDoorUnlockTutorial();
    static void setDoorUnlockTutorial(int value);
    /// "FirstTimeMenuForPS", default 0: the character choice has been shown.
    static int FirstTimeMenuStatus();
    static void FirstTimeMenuStatus(int value);
    /// "is_Game_Played_First_Time", default 1: is 1; the setter always stores 0.
    static bool GetIsGamePlayedFirstTime();
    static void SetIsGamePlayedFirstTime(int value);
    /// "TeaserModeFirstEntry", default 1: is 1; the setter stores its value.
    static bool GetTeaserModeFirstEntry();
    static void SetTeaserModeFirstEntry(int value);
    /// Any key, default 0 ("FirstTimeGiftPopUpShown", "RevolvingChairTutorial").
    static bool IsFunctionPerfomed(std::string_view key);
    static int GetFunctionStatus(std::string_view key);
    static void SetFunctionPerformed(std::string_view key, int value);

    // --- menu, rewards and rating ----------------------------------------------------------------
    /// "NextDayRewardWithVideo", default 0.
    static int GetNextDayRewardWithVideo();
    static void SetNextDayRewardWithVideo(int value);
    /// "DailyReward", default "Now" (no claim yet).
    static std::string GetDailyRewardDateTime();
    static void SetDailyRewardDataTime(std::string_view value);
    /// "SubscriptionDailyReward", default "Now".
    static std::string GetSubscriptionDailyRewardDateTime();
    static void SetSubscriptionDailyRewardDataTime(std::string_view value);
    /// "DailyRewardIndex", default 0.
    static int GetLatestDailyRewardIndex();
    static void SetLatestDailyRewardIndex(int value);
    /// "SpinCount", default -1; Update stores (v rem 10) + 1, so a stored value outside -8..10
    /// (which no update leaves) reads as its nearest bound, with a warning.
    static int GetSpinCount();
    static void UpdateSpinCount(int value);
    /// "mainMenuCounter", default -1; the setter stores v rem 3, so a stored value outside -2..2
    /// reads as its nearest bound, with a warning.
    static int mainMenuCounter();
    static void mainMenuCounter(int value);
    /// "DateTime", default the current local date and time.
    static std::string GetDateTime();
    static void SetDataTime(std::string_view value);
    /// "FREECOINS_RECEIVED": is 1; the setter stores its value.
    static bool getFreeCoinsReceived();
    static void setFreeCoinsReceived(int value);
    /// "HAS_RATED": is 1; the setter writes 1.
    static bool getHasRated();
    static void setHasRated();
    /// "SetEP3Downloaded": is 1; the setter writes 1.
    static bool GetEP3Downloaded();
    static void SetEP3Downloaded(int value);

    // --- online play -------------------------------------------------------------------------------
    /// "MultiplayerUnlockedFirstTime": is 1; the setter writes 1.
    static bool GetMultiplayerUnlocked();
    static void SetMultiplayerUnlocked(int value);
    /// "Multiplayer": is 1; the setter writes 1.
    static bool GetMultiplayerPlayedFirstTime();
    static void SetMultiplayerPlayedFirstTime(int value);
    /// "HAS_PLAYED_MULTIPLAYER", default 0; the setter adds 1 (held at the int range).
    static int getPlayedMultiplayer();
    static void setPlayedMultiplayer();
    /// "PLAYER_WIN_MULTIPLAYER", default 0; the setter adds 1 (held at the int range).
    static int getMultiplayerWinCount();
    static void setMultiplayerWinCountIncrement();
    /// Stores under "TutorialLevelsWithBot"; the getter is the constant 3 and reads nothing.
    static void setIsTutorialLevelsWithBot(int value);
    static int getIsTutorialLevelsWithBot();

    // --- privacy consent -----------------------------------------------------------------------------
    /// "is_privacy_policy_shown", default 0: is 1.
    static bool GetIsPrivacyPolicyShown();
    static void SetIsPrivacyPolicyShown(int value);
    /// "is_privacy_policy_accept", default 1: is 1.
    static bool GetIsPrivacyPolicyAccepted();
    static void SetIsPrivacyPolicyAccepted(int value);

    // --- social login -----------------------------------------------------------------------------
    /// "facebookRegister": set to 1 on the first profile read of the social login, never cleared.
    static bool HasFacebookRegister();
    static void SetFacebookRegister(int value);

    // --- JSON text, default empty, passed on unparsed ---------------------------------------------
    static std::string GetDoorsUsedForPlayerEnterance();
    static void SetDoorsUsedForPlayerEnterance(std::string_view json);
    static std::string GetWindowsUsedForPlayerEnterance();
    static void SetWindowsUsedForPlayerEnterance(std::string_view json);
    static std::string GetTeaserPropsProgress();
    static void SetTeaserPropsProgress(std::string_view json);
    static std::string GetTrackOfEnemyObservedItem();
    static void SetTrackOfEnemyObservedItem(std::string_view json);
    static std::string GetTrackOfLevelPlayIterations();
    static void SetTrackOfLevelPlayIterations(std::string_view json);
};
