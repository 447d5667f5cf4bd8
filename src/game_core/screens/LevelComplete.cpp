/*
 * Stores the result of a won level and runs the screen that follows it. OnEnable does the lasting
 * work at once: unlocks, coins, then the level to continue from. Present, CountCoins and
 * CountStars run as separate coroutines that only reveal and count, so leaving early loses
 * nothing. DoubleReward leads through a rewarded video to OnRewardDouble or, with the screen gone,
 * straight to PayDoubledCoins. The win is paid on each enabling, so one win must enable the screen
 * once.
 */
#include "game_core/screens/LevelComplete.h"

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/hud/Toast.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Register.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "services/MediationHandler.h"

PL_REGISTER(LevelComplete)

namespace {
// One amount serves the win, its doubling and the coin counter, so the figure shown matches what
// was added to the balance.
constexpr int kLevelCoins = Constant::REWARDS::LEVELCOMPLETECOINS;
// Both coin events carry this name, which keeps the win and its doubling under one currency in the
// logs.
const char* const kCoinCurrency = "金币";

void ShowWinText(const Ref<platform::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}
// Each link down to the model may be missing, for example in a scene without a player; the call
// then does nothing.
void ShowWinPupilBody(bool on) {
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->playerController && hub->playerController->playerModelController)
        hub->playerController->playerModelController->gameObject().SetActive(on);
}
// A missing handler counts as no ad, so callers need only this one test before offering a video.
bool WinAdReady(const Ref<MediationHandler>& ads) { return ads && ads->IsRewardedAdReady(); }
void CloseWinBanner(const Ref<MediationHandler>& ads) {
    if (ads) ads->CloseCrossPromotion();
}
}  // namespace

// Looked up this early because OnEnable and Present already use the handler.
void LevelComplete::Awake() { mediationHandler = world().FindObjectOfType<MediationHandler>(); }

void LevelComplete::OnEnable() {
    StartCoroutine(Present());
    GameManager* hub = GameManager::Instance.get();
    HUD* hud = hub ? hub->mhud.get() : nullptr;
    ShowWinPupilBody(false);
    if (hub && hub->levelSpawner) hub->levelSpawner->CheckForTutorialLevel();
    if (hud) {
        hud->ToggleInventoryTrayCanvas(false);
        waitBG = hud->objectiveScreen;
        waitBGSimple = hud->simpleObjectiveScreen;
    }

    // Winning level 2 of an episode unlocks online play once the first episode got that far.
    if (Constant::CurrLevel == 2 && PreferenceManager::getLevelLockingIndexEP(1) == 2 &&
        !PreferenceManager::GetMultiplayerUnlocked()) {
        if (Toast* toast = Toast::current.get()) toast->Show("Multiplayer has been unlocked.", 1.5f);
        PreferenceManager::SetMultiplayerUnlocked(1);
    }

    // Replaying an earlier level unlocks nothing; the special episode never unlocks here.
    Constant::levelValue = PreferenceManager::getLevelLockingIndexEP(Constant::currentEpisode);
    // With index 3, winning level 3 stores 4, while replaying level 2 leaves 3. The index moves
    // one step per win, however far CurrLevel is ahead of it.
    if (Constant::CurrLevel >= Constant::levelValue && Constant::currentEpisode != 0) {
        ++Constant::levelValue;
        PreferenceManager::setLevelLockingIndexEP(Constant::currentEpisode, Constant::levelValue);
    }

    if (GameObject* enabledImage = world().FindWithTag(Constant::TAG::ENABLED_IMG)) enabledImage->SetActive(false);
    if (PreferenceManager::getKeyTutorialValue() == 0) PreferenceManager::setKeyTutorialValue(1);

    // Paid before any button appears, so Next, Retry and Home all keep the coins.
    PreferenceManager::AddToCurrentBalance(kLevelCoins);
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, kCoinCurrency, kLevelCoins, "LevelComplete",
                               "LevelComplete");
    StartCoinCounter(kLevelCoins);
    StartCoroutine(CountStars(1));

    // Only the stored level moves on here. Constant::CurrLevel stays at the level just won, which
    // is what lets Retry load it again and Next add one to it.
    PreferenceManager::setCurrentLevel(Constant::CurrLevel + 1);
    if (nextBtn) nextBtn->interactable = !IsLastLevelOfEpisode();
    if (mediationHandler && hud && hud->isInternetAvailableInGame) mediationHandler->ShowCrossPromotion();
}

bool LevelComplete::IsLastLevelOfEpisode() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->levelSpawner) return false;
    // Levels count from 1, so in an episode of 10 the test first holds at level 10. Without a
    // spawner the answer is false and Next stays available.
    return Constant::CurrLevel >= static_cast<int>(hub->levelSpawner->getLevels().size());
}

// The screen's waits run on unscaled time: a win may come while the game is frozen (the coffee
// cup stops it before the screen opens), and the buttons must still come.
Routine LevelComplete::Present() {
    ShowIfPresent(innerPopup, true);
    co_await WaitForSecondsRealtime{0.5f};
    // Readiness is sampled once, half a second in, and decides whether the button is offered;
    // DoubleReward asks again at the press, as the ad may have changed by then.
    if (WinAdReady(mediationHandler)) {
        Constant::LogDesignEvent("LevelComplete:RadForDoubleCoins:rAdAvailable");
        ShowIfPresent(FreeCoinButton, true);
    } else {
        Constant::LogDesignEvent("LevelComplete:RadForDoubleCoins:rAdNotAvailable");
        ShowIfPresent(FreeCoinButton, false);
    }
    const int character = PreferenceManager::CurrentCharacterIndex();
    // An index outside the list shows no figure instead of reading past its end.
    if (character >= 0 && character < static_cast<int>(playerCharacter.size()))
        ShowIfPresent(playerCharacter[static_cast<std::size_t>(character)], true);
    ShowIfPresent(enemyCharacter, true);
    co_await WaitForSecondsRealtime{2.0f};
    // The buttons come about 2.5 s after the popup, the sum of both waits.
    ShowIfPresent(lowerBtns, true);
}

void LevelComplete::StartCoinCounter(int reward) {
    // A count still running is stopped first; otherwise the old and new coroutines would write
    // different numbers to the same text.
    StopCoroutine(coinCounter_);
    coinCounter_ = StartCoroutine(CountCoins(reward));
}

Routine LevelComplete::CountCoins(int reward) {
    // For a reward of 100 the loop shows 0, 3, 6 up to 99 and ends.
    for (int shown = 0; shown <= reward; shown += 3) {
        ShowWinText(rewardTxt, shown);
        co_await WaitForSecondsRealtime{0.02f};
    }
    // Writes the exact total, which steps of 3 miss when the reward is not a multiple of 3.
    ShowWinText(rewardTxt, reward);
}

Routine LevelComplete::CountStars(int multiple) {
    GameManager* hub = GameManager::Instance.get();
    const int stars = hub ? hub->STARS() : 0;
    // With 3 stars and a multiple of 1 it shows 0, 1, 2, 3; without a GameManager it shows 0.
    for (int shown = 0; shown <= stars * multiple; ++shown) {
        ShowWinText(starsTxt, shown);
        co_await WaitForSecondsRealtime{0.02f};
    }
    ShowWinText(starsTxt, stars);
}

// Only starts the video or asks for one. The coins and the rewardDoubled_ flag wait for the reward
// callback, so a video that pays nothing leaves the offer open.
void LevelComplete::DoubleReward() {
    // The button hides itself once the coins are doubled; a press that still arrives pays nothing.
    if (rewardDoubled_) return;
    Constant::LogDesignEvent("LevelComplete:RadForDoubleCoins:rAdDisplay");
    if (WinAdReady(mediationHandler)) {
        mediationHandler->ShowRewardedVideo([self = Ref<LevelComplete>(this)] {
            // The doubling is earned as the video pays: with the screen gone under it (a Home
            // pressed before the video, whose level went while it played) it is stored all the same.
            if (self) self->OnRewardDouble();
            else PayDoubledCoins();
        });
    } else if (mediationHandler) {
        // No video starts from this press; once the load is done the player has to press again.
        mediationHandler->LoadRewardedVideo();
    }
}

// Static and free of screen state, because the reward callback may run after the screen is
// destroyed. It adds the level's coins once, which together with the payment in OnEnable makes
// double.
void LevelComplete::PayDoubledCoins() {
    Constant::LogDesignEvent("LevelComplete:RadForDoubleCoins:rAdDisplayed");
    Constant::LogDesignEvent("LevelComplete:RadForDoubleCoins:CoinsDoubled");
    Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, kCoinCurrency, kLevelCoins, "LevelComplete_rAd",
                               "LevelComplete_rAd");
    PreferenceManager::AddToCurrentBalance(kLevelCoins);
}

void LevelComplete::OnRewardDouble() {
    // Checked again here because the press and the reward are apart in time: a second callback
    // must not pay twice.
    if (rewardDoubled_) return;
    rewardDoubled_ = true;
    PayDoubledCoins();
    // The counter restarts from 0 and runs to the doubled total, although the balance grew by only
    // one further share.
    StartCoinCounter(2 * kLevelCoins);
    ShowIfPresent(FreeCoinButton, false);
    if (mediationHandler && !mediationHandler->IsRewardedAdReady()) mediationHandler->LoadRewardedVideo();
}

void LevelComplete::OnNextPressed() {
    // Backs up the disabled button: past the last level there is nothing for the loading scene to
    // build.
    if (IsLastLevelOfEpisode()) return;
    CloseWinBanner(mediationHandler);
    // Raised before the load, so the loading scene finds the next level in CurrLevel.
    ++Constant::CurrLevel;
    ShowIfPresent(waitBG, true);
    Time::SetTimeScale(1);
    SceneManager::LoadScene("LoadingScene");
    world().Destroy(&gameObject());
}

// Loads the same scene as Next but leaves CurrLevel alone, so the same level comes up again.
void LevelComplete::OnRetryPressed() {
    platform::AudioListener::SetPause(false);
    CloseWinBanner(mediationHandler);
    ShowIfPresent(waitBG, true);
    Time::SetTimeScale(1);
    SceneManager::LoadScene("LoadingScene");
    Constant::ReplayLevel = LevelSpawner::currentLevel;
    world().Destroy(&gameObject());
}

// The screen is kept alive here because its own coroutine does the waiting; LoadMenu destroys it
// at the end.
void LevelComplete::OnHomePressed() {
    CloseWinBanner(mediationHandler);
    ShowIfPresent(waitBGSimple, true);
    StartCoroutine(LoadMenuLater());
}

Routine LevelComplete::LoadMenuLater() {
    co_await WaitForSecondsRealtime{2.0f};
    LoadMenu();
}

void LevelComplete::LoadMenu() {
    platform::AudioListener::SetPause(false);
    // A win that froze the game must not carry the freeze into the menu.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
    world().Destroy(&gameObject());
}

// Goes to the gameplay scene without the loading scene. Unlike LoadMenu it neither resets the time
// scale nor destroys the screen.
void LevelComplete::LoadGamePlay() {
    platform::AudioListener::SetPause(false);
    SceneManager::LoadScene(Constant::SCENE::GAME_PLAY);
}

void LevelComplete::LoadEpisode3GamePlay() {
    platform::AudioListener::SetPause(false);
    SceneManager::LoadScene(Constant::SCENE::GamePlayEpisode3);
}
