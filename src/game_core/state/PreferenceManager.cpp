/*
 * Keeps the player's progress, balances and tutorial flags as key-value pairs in the preference
 * store. Small helpers build the keys and read or write through Store(), which runs the one-time
 * set-up before the first access. A few static fields sit beside the store; currentBalance among
 * them caches the stored coins. Some getters answer from game state instead, as online play and
 * certain episodes override stored tutorial flags. Several keys contain the current episode or
 * level from Constant, so those must be set before the call.
 */
#include "game_core/state/PreferenceManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/StoredCounts.h"
#include "platform/Engine.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "player/items/ItemKinds.h"

// Zero only until Initialize loads the stored coins; after that SetCurrentBalance updates cache
// and store together. Writing the key by another route would leave this stale.
int PreferenceManager::currentBalance = 0;
int PreferenceManager::stunCounter = 2;
bool PreferenceManager::labColliderChecked = false;
bool PreferenceManager::paintSpray = false;
bool PreferenceManager::pinPlacement = false;
// Doubles as the store key in setIsTutorialLevelsWithBot, so assigning another text sends later
// writes to another key.
std::string PreferenceManager::TutorialLevelsWithBot = "TutorialLevelsWithBot";

namespace {

// Nothing here clears it again, so after a change of store only a direct call of Initialize
// reloads currentBalance.
bool g_initialized = false;

// Every accessor passes here first, as the first use of the class runs its static set-up.
void EnsureInitialized() {
    if (!g_initialized) PreferenceManager::Initialize();
}

platform::PreferenceStore& Store() {
    EnsureInitialized();
    return platform::PreferenceStore::Current();
}

int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
// Only exactly 1 counts as true; 0, 2 and -1 read false. With a default of 1, a key that was never
// written reads true.
bool IsOne(std::string_view key, int defaultValue) { return GetInt(key, defaultValue) == 1; }
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

// No separator is added: Join("Level", 2) gives "Level2".
std::string Join(std::string_view text, int number) { return std::string(text) + std::to_string(number); }

// The enumerator's name is part of the key, so renaming an item loses the stock saved under its
// old name.
std::string ItemCountKey(ItemName item) { return platform::EnumName(item) + ":" + "itemCount"; }

// Only multi counts, so the initial gType::none is treated like single play.
bool InOnlinePlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::multi; }

}  // namespace

void PreferenceManager::Initialize() {
    // Must come first: GetCurrentBalance below goes through Store(), which would find the flag
    // still false and call Initialize again without end.
    g_initialized = true;
    stunCounter = 2;
    labColliderChecked = false;
    paintSpray = false;
    pinPlacement = false;
    TutorialLevelsWithBot = "TutorialLevelsWithBot";
    currentBalance = GetCurrentBalance();
}

// Kept in memory only, so it is false again after a restart. Set-up runs first because Initialize
// would otherwise clear a value set before it.
void PreferenceManager::setLabColliderChecked(bool value) {
    EnsureInitialized();
    labColliderChecked = value;
}

bool PreferenceManager::getLabColliderChecked() {
    EnsureInitialized();
    return labColliderChecked;
}

// --- balances and item stock ---------------------------------------------------------------

int PreferenceManager::GetCurrentBalance() { return GetInt("CURRENTBALANCE", 0); }

void PreferenceManager::SetCurrentBalance(int value) {
    // Set-up first: it loads the cache and would otherwise overwrite the new value.
    EnsureInitialized();
    currentBalance = value;
    SetInt("CURRENTBALANCE", value);
}

void PreferenceManager::AddToCurrentBalance(long long amount) {
    // The sum starts from the cache, so the cache must be loaded first: with 200 stored and the
    // cache still at 0, adding 50 would save 50 instead of 250.
    EnsureInitialized();
    SetCurrentBalance(stored_counts::Add(currentBalance, amount, "CURRENTBALANCE"));
}

int PreferenceManager::CurrentStarsBalance() { return GetInt("CURRENTSTARSBALANCE", 0); }
void PreferenceManager::CurrentStarsBalance(int value) { SetInt("CURRENTSTARSBALANCE", value); }

// A stored count outside 0..100000 is clamped on reading only: -4 reads as 0 and 250000 as 100000,
// while the store keeps its value.
int PreferenceManager::GetItemCount(ItemName item) { return std::clamp(GetInt(ItemCountKey(item), 0), 0, 100000); }
void PreferenceManager::SetItemCountInStock(ItemName item, int count) { SetInt(ItemCountKey(item), count); }
bool PreferenceManager::HasItemInStock(ItemName item) { return GetItemCount(item) > 0; }

int PreferenceManager::GetStunCounter() {
    return stored_counts::InRange(GetInt("STUNCOUNTER", 2), "STUNCOUNTER", 0, std::numeric_limits<int>::max());
}

// Any write of the count, including one through AddToStunCounter, also marks the stun gun tutorial
// as done.
void PreferenceManager::SetStunCounter(int value) {
    SetInt("StunGun_TUTORIAL", 1);
    SetInt("STUNCOUNTER", value);
}

void PreferenceManager::AddToStunCounter(int amount) {
    // Reading through GetStunCounter applies its default of 2, so adding 1 to an unset counter
    // stores 3.
    SetStunCounter(stored_counts::Add(GetStunCounter(), amount, "STUNCOUNTER", 0, std::numeric_limits<int>::max()));
}

void PreferenceManager::setStunGunTutorial() { SetInt("StunGun_TUTORIAL", 1); }

// Online play and episode 5 report the tutorial as done without writing the flag, so the stored
// answer still holds elsewhere.
bool PreferenceManager::getStunGunTutorial() {
    return InOnlinePlay() || Constant::currentEpisode == 5 || IsOne("StunGun_TUTORIAL", 0);
}

int PreferenceManager::GetInvisibleCounter() { return GetInt("INVISIBLECOUNTER", 100); }
void PreferenceManager::SetInvisibleCounter(int value) { SetInt("INVISIBLECOUNTER", value); }

int PreferenceManager::CurrentCharacterIndex() { return GetInt("CURRENTPLAYERINDEX", 0); }
void PreferenceManager::CurrentCharacterIndex(int value) { SetInt("CURRENTPLAYERINDEX", value); }

// The key is the object's name plus "C", so objects that share a name share one flag.
bool PreferenceManager::IsObjectCollected(std::string_view name) { return IsOne(std::string(name) + "C", 0); }
void PreferenceManager::MarkObjectCollected(std::string_view name) { SetInt(std::string(name) + "C", 1); }

// --- energy --------------------------------------------------------------------------------

// The energy runs from 0 to 100; anything else in the store was not written by the game.
float PreferenceManager::Player_Energy() {
    // AddToEnergy stores the unclamped sum before the clamped one, so a game stopped between the
    // two writes leaves a value past 0..100: it reads clamped, as the second write would have left it.
    const float stored = Store().GetFloat("playerenergy", Constant::initialEnergy);
    // For example, 130 reads as 100 and -5 as 0. The store is not corrected here, so the warning
    // below repeats on each read until a new value is written.
    const float energy = std::clamp(stored, 0.0f, Constant::initialEnergy);
    // Exact comparison is enough, since clamp returns a value within the range unchanged.
    if (energy != stored)
        platform::Log::Warning("preference store: the value of \"playerenergy\" is outside 0.." +
                               std::to_string(static_cast<int>(Constant::initialEnergy)) + "; it reads as " +
                               std::to_string(static_cast<int>(energy)));
    return energy;
}
void PreferenceManager::Player_Energy(float value) { Store().SetFloat("playerenergy", value); }

std::string PreferenceManager::Last_Game_Close_Time() { return GetString("lastGameCloseTime", ""); }
void PreferenceManager::Last_Game_Close_Time(std::string_view value) { SetString("lastGameCloseTime", value); }

// The doubled t belongs to the stored key; getter and setter must keep it or the saved time is
// lost.
std::string PreferenceManager::Last_Game_Open_Time() { return GetString("lasttGameOpenTime", ""); }
void PreferenceManager::Last_Game_Open_Time(std::string_view value) { SetString("lasttGameOpenTime", value); }

bool PreferenceManager::IsEnergyTutorialPlayed() { return IsOne("ETP", 0); }
void PreferenceManager::IsEnergyTutorialPlayed(bool value) { SetInt("ETP", value ? 1 : 0); }

// --- level progress --------------------------------------------------------------------------

int PreferenceManager::getCurrentLevel() { return GetInt(Join("Level", Constant::currentEpisode), 1); }
// In episode 2 this writes "Level2" and leaves "Level1" alone. The getter returns 1 for an episode
// that has nothing saved.
void PreferenceManager::setCurrentLevel(int level) { SetInt(Join("Level", Constant::currentEpisode), level); }

// Reads the key that getCurrentLevel uses in episode 1, whichever episode is current.
int PreferenceManager::getCurrentLevelEp1() { return GetInt("Level1", 1); }

int PreferenceManager::getLevelLockingIndexEP(int episode) { return GetInt(Join("LevelLockedEP", episode), 1); }
void PreferenceManager::setLevelLockingIndexEP(int episode, int value) {
    SetInt(Join("LevelLockedEP", episode), value);
}

// A different prefix from the accessors above: with CurrEP at 1 this reads "LevelLocked1", not
// "LevelLockedEP1", so setLevelLockingIndexEP has no effect on it.
int PreferenceManager::getLevelLockingIndex() { return GetInt(Join("LevelLocked", Constant::CurrEP), 1); }

int PreferenceManager::getIsOldValuesCopy() { return GetInt("OLD_VALUES", 0); }
// The argument is ignored; even a call with 0 stores 1.
void PreferenceManager::setIsOldValuesCopy(int) { SetInt("OLD_VALUES", 1); }

namespace {
// Level 4 of episode 2 gives "radUnlockForLevel4ep2". The "ep" keeps the digits apart: without it,
// level 1 of episode 12 and level 11 of episode 2 would share a key.
std::string RadKey(int level, int episode) { return Join(Join("radUnlockForLevel", level) + "ep", episode); }

// The default of 3 must match the one in the two count getters. The first deduction then stores 2,
// and at 0 nothing is written, so the count stops there.
void DeductWhileAboveZero(std::string_view key) {
    const int value = GetInt(key, 3);
    if (value > 0) SetInt(key, value - 1);
}
}  // namespace

int PreferenceManager::GetRadForUnlockLevel(int level, int episode) { return GetInt(RadKey(level, episode), 0); }
void PreferenceManager::SetRadForUnlockLevel(int level, int episode, int value) {
    SetInt(RadKey(level, episode), value);
}

int PreferenceManager::GetEp0RadCount() { return GetInt("Ep0RadCount", 3); }
void PreferenceManager::DeductEp0RadCount() { DeductWhileAboveZero("Ep0RadCount"); }
int PreferenceManager::GetEp3RadCount() { return GetInt("Ep3RadCount", 3); }
void PreferenceManager::DeductEp3RadCount() { DeductWhileAboveZero("Ep3RadCount"); }

// "LastEpPlayed" is a separate key from the "LastPlayedEP" used below; writing one does not change
// the other.
int PreferenceManager::GetLastEpisodePlayed() { return GetInt("LastEpPlayed", 1); }
void PreferenceManager::SetLastEpisodePlayed(int episode) { SetInt("LastEpPlayed", episode); }

int PreferenceManager::getLastPlayedEP() { return GetInt("LastPlayedEP", 1); }
void PreferenceManager::setLastPlayedEP(int value) { SetInt("LastPlayedEP", value); }

bool PreferenceManager::IsTutorialLevelPlayed(int level) { return IsOne(Join("ITLP", level), 0); }
void PreferenceManager::SetTutorialLevelPlayed(int level) { SetInt(Join("ITLP", level), 1); }

namespace {
// Episode 2, level 5 gives "2Level5coins". Both numbers are the current globals, so read and write
// the amount before either moves on.
std::string CoinsGivenKey() {
    return std::to_string(Constant::currentEpisode) + "Level" + std::to_string(Constant::CurrLevel) + "coins";
}
}  // namespace

int PreferenceManager::GetCoinsGivenOnLevel() { return GetInt(CoinsGivenKey(), 0); }
void PreferenceManager::SetCoinsGivenOnLevel(int value) { SetInt(CoinsGivenKey(), value); }

// --- tutorial and first-time flags ----------------------------------------------------------------

bool PreferenceManager::IsGivenTutorialPerformed(Pranklore_5::TutorialType tutorial) {
    return IsOne(platform::EnumName(tutorial), 0);
}

void PreferenceManager::SetGivenTutorialPerformed(Pranklore_5::TutorialType tutorial) {
    // The bare enumerator name is the key, with no prefix, so it must not equal another key in the
    // store.
    const std::string name = platform::EnumName(tutorial);
    SetInt(name, 1);
    platform::Log::Debug(name + " 1");
}

// A stored flag of its own, not computed from the single tutorials, so the caller has to set it.
bool PreferenceManager::AllTutorialsPerformed() { return IsOne("ATP", 0); }
void PreferenceManager::AllTutorialsPerformed(bool value) { SetInt("ATP", value ? 1 : 0); }

int PreferenceManager::getForwardTutorialValue() { return GetInt("ForwardTutorial", 0); }
void PreferenceManager::setForwardTutorialValue(int value) { SetInt("ForwardTutorial", value); }
int PreferenceManager::getBackwardTutorialValue() { return GetInt("BackwardTutorial", 0); }
void PreferenceManager::setBackwardTutorialValue(int value) { SetInt("BackwardTutorial", value); }
int PreferenceManager::getRotateTutorialValue() { return GetInt("RotateTutorial", 0); }
void PreferenceManager::setRotateTutorialValue(int value) { SetInt("RotateTutorial", value); }

int PreferenceManager::getHideTutorialPlayed() { return GetInt("HIDE_TUTORIAL_PLAYER", 0); }
void PreferenceManager::setHideTutorialPlayed() { SetInt("HIDE_TUTORIAL_PLAYER", 1); }

int PreferenceManager::getCollectTutorial() { return GetInt("CollectTutorial", 0); }
void PreferenceManager::setCollectTutorial(int value) { SetInt("CollectTutorial", value); }

// An unset key reads 1 here, unlike the tutorial values around it, so 0 is seen only after it has
// been stored.
int PreferenceManager::getKeyTutorialValue() { return GetInt("KEYTUTORIAL", 1); }
void PreferenceManager::setKeyTutorialValue(int value) { SetInt("KEYTUTORIAL", value); }

int PreferenceManager::getDoorUnlockTutorial() {
    // The fixed answer below returns without reaching Store(), so set-up has to be started here.
    EnsureInitialized();
    if (InOnlinePlay() || Constant::currentEpisode == 4 || Constant::currentEpisode == 5) return 1;
    return GetInt("DOORUNLOCK", 0);
}
void PreferenceManager::setDoorUnlockTutorial(int value) { SetInt("DOORUNLOCK", value); }

int PreferenceManager::FirstTimeMenuStatus() { return GetInt("FirstTimeMenuForPS", 0); }
void PreferenceManager::FirstTimeMenuStatus(int value) { SetInt("FirstTimeMenuForPS", value); }

// True until the setter has run, because an unset key reads 1. The setter stores 0 whatever it is
// given.
bool PreferenceManager::GetIsGamePlayedFirstTime() { return IsOne("is_Game_Played_First_Time", 1); }
void PreferenceManager::SetIsGamePlayedFirstTime(int) { SetInt("is_Game_Played_First_Time", 0); }

// Also starts out true, but this setter stores the caller's value, so pass 0 to end the first
// entry.
bool PreferenceManager::GetTeaserModeFirstEntry() { return IsOne("TeaserModeFirstEntry", 1); }
void PreferenceManager::SetTeaserModeFirstEntry(int value) { SetInt("TeaserModeFirstEntry", value); }

// The caller's key is used as it is, in the same store as the fixed keys: passing "ATP" would read
// or overwrite the flag of AllTutorialsPerformed.
bool PreferenceManager::IsFunctionPerfomed(std::string_view key) { return IsOne(key, 0); }
int PreferenceManager::GetFunctionStatus(std::string_view key) { return GetInt(key, 0); }
void PreferenceManager::SetFunctionPerformed(std::string_view key, int value) { SetInt(key, value); }

// --- menu, rewards and rating ------------------------------------------------------------------------

int PreferenceManager::GetNextDayRewardWithVideo() { return GetInt("NextDayRewardWithVideo", 0); }
void PreferenceManager::SetNextDayRewardWithVideo(int value) { SetInt("NextDayRewardWithVideo", value); }

// An unset value reads as the word "Now" and not as a date, so test for it before parsing.
std::string PreferenceManager::GetDailyRewardDateTime() { return GetString("DailyReward", "Now"); }
void PreferenceManager::SetDailyRewardDataTime(std::string_view value) { SetString("DailyReward", value); }

std::string PreferenceManager::GetSubscriptionDailyRewardDateTime() {
    return GetString("SubscriptionDailyReward", "Now");
}
void PreferenceManager::SetSubscriptionDailyRewardDataTime(std::string_view value) {
    SetString("SubscriptionDailyReward", value);
}

int PreferenceManager::GetLatestDailyRewardIndex() { return GetInt("DailyRewardIndex", 0); }
void PreferenceManager::SetLatestDailyRewardIndex(int value) { SetInt("DailyRewardIndex", value); }

// C++'s % truncates toward zero like the original's remainder, so -1 gives -1 here too.
int PreferenceManager::GetSpinCount() { return stored_counts::InRange(GetInt("SpinCount", -1), "SpinCount", -8, 10); }
// Values from 0 up wrap into 1..10: 0 stores 1, 9 stores 10 and 10 stores 1 again. The unset -1
// gives 0, and the lowest possible result is -9 + 1 = -8, which is the lower limit in
// GetSpinCount.
void PreferenceManager::UpdateSpinCount(int value) { SetInt("SpinCount", value % 10 + 1); }

int PreferenceManager::mainMenuCounter() {
    // The limits are what the setter can store, as a remainder by 3 lies between -2 and 2.
    return stored_counts::InRange(GetInt("mainMenuCounter", -1), "mainMenuCounter", -2, 2);
}
void PreferenceManager::mainMenuCounter(int value) { SetInt("mainMenuCounter", value % 3); }

std::string PreferenceManager::GetDateTime() {
    // The current time is only a fallback and is not saved, so until SetDataTime runs, each read
    // gives the time of that call.
    return GetString("DateTime", platform::Clock::Current().Now().ToString());
}
void PreferenceManager::SetDataTime(std::string_view value) { SetString("DateTime", value); }

bool PreferenceManager::getFreeCoinsReceived() { return IsOne("FREECOINS_RECEIVED", 0); }
void PreferenceManager::setFreeCoinsReceived(int value) { SetInt("FREECOINS_RECEIVED", value); }

bool PreferenceManager::getHasRated() { return IsOne("HAS_RATED", 0); }
void PreferenceManager::setHasRated() { SetInt("HAS_RATED", 1); }

bool PreferenceManager::GetEP3Downloaded() { return IsOne("SetEP3Downloaded", 0); }
// The argument has no effect, here and in the two setters with an unnamed parameter below: a call
// stores 1.
void PreferenceManager::SetEP3Downloaded(int) { SetInt("SetEP3Downloaded", 1); }

// --- online play -----------------------------------------------------------------------------------

bool PreferenceManager::GetMultiplayerUnlocked() { return IsOne("MultiplayerUnlockedFirstTime", 0); }
void PreferenceManager::SetMultiplayerUnlocked(int) { SetInt("MultiplayerUnlockedFirstTime", 1); }

bool PreferenceManager::GetMultiplayerPlayedFirstTime() { return IsOne("Multiplayer", 0); }
void PreferenceManager::SetMultiplayerPlayedFirstTime(int) { SetInt("Multiplayer", 1); }

// A counter and not a flag: the setter takes no value and adds one per call, so an unset key goes
// to 1 and then 2.
int PreferenceManager::getPlayedMultiplayer() { return GetInt("HAS_PLAYED_MULTIPLAYER", 0); }
void PreferenceManager::setPlayedMultiplayer() {
    SetInt("HAS_PLAYED_MULTIPLAYER", stored_counts::Add(getPlayedMultiplayer(), 1, "HAS_PLAYED_MULTIPLAYER"));
}

int PreferenceManager::getMultiplayerWinCount() { return GetInt("PLAYER_WIN_MULTIPLAYER", 0); }
void PreferenceManager::setMultiplayerWinCountIncrement() {
    SetInt("PLAYER_WIN_MULTIPLAYER", stored_counts::Add(getMultiplayerWinCount(), 1, "PLAYER_WIN_MULTIPLAYER"));
}

void PreferenceManager::setIsTutorialLevelsWithBot(int value) {
    // SetInt receives a view of the member string, and set-up inside it would assign that string
    // during the call; running set-up first prevents this.
    EnsureInitialized();
    SetInt(TutorialLevelsWithBot, value);
}
int PreferenceManager::getIsTutorialLevelsWithBot() {
    EnsureInitialized();
    return 3;
}

// --- privacy consent -------------------------------------------------------------------------------

bool PreferenceManager::GetIsPrivacyPolicyShown() { return IsOne("is_privacy_policy_shown", 0); }
void PreferenceManager::SetIsPrivacyPolicyShown(int value) { SetInt("is_privacy_policy_shown", value); }

// An unset key reads as accepted, while GetIsPrivacyPolicyShown starts out false, so this result
// alone does not tell that the policy was shown.
bool PreferenceManager::GetIsPrivacyPolicyAccepted() { return IsOne("is_privacy_policy_accept", 1); }
void PreferenceManager::SetIsPrivacyPolicyAccepted(int value) { SetInt("is_privacy_policy_accept", value); }

// --- social login ----------------------------------------------------------------------------------

bool PreferenceManager::HasFacebookRegister() { return Store().HasKey("facebookRegister"); }
// HasFacebookRegister only tests that the key exists, so storing 0 registers just as storing 1
// does.
void PreferenceManager::SetFacebookRegister(int value) { SetInt("facebookRegister", value); }

// --- JSON text ---------------------------------------------------------------------------------------

std::string PreferenceManager::GetDoorsUsedForPlayerEnterance() { return GetString("PlayerEnteranceDoors", ""); }
// The text is stored unparsed, as in the accessors below. An unset key reads as an empty text,
// which is not valid JSON, so check for it before parsing.
void PreferenceManager::SetDoorsUsedForPlayerEnterance(std::string_view json) {
    SetString("PlayerEnteranceDoors", json);
}

std::string PreferenceManager::GetWindowsUsedForPlayerEnterance() {
    return GetString("PlayerEnteranceWindows", "");
}
void PreferenceManager::SetWindowsUsedForPlayerEnterance(std::string_view json) {
    SetString("PlayerEnteranceWindows", json);
}

std::string PreferenceManager::GetTeaserPropsProgress() { return GetString("TeaserProgress", ""); }
void PreferenceManager::SetTeaserPropsProgress(std::string_view json) { SetString("TeaserProgress", json); }

std::string PreferenceManager::GetTrackOfEnemyObservedItem() { return GetString("TrackOfEnemyObservedItem", ""); }
void PreferenceManager::SetTrackOfEnemyObservedItem(std::string_view json) {
    SetString("TrackOfEnemyObservedItem", json);
}

std::string PreferenceManager::GetTrackOfLevelPlayIterations() {
    return GetString("TrackOfLevelPlayIterations", "");
}
// Replaces the whole text, so to add one entry the caller must read the JSON, change it and write
// all of it back.
void PreferenceManager::SetTrackOfLevelPlayIterations(std::string_view json) {
    SetString("TrackOfLevelPlayIterations", json);
}
