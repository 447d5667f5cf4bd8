#pragma once

#include <vector>

#include "platform/ComponentBase.h"

class MediationHandler;
namespace platform {
class Button;
class Text;
}  // namespace platform

/// The level-complete screen, a copy the HUD creates when the level is won. Enabling it writes
/// the win (next level unlocked, coins, level to continue from) before any button is pressed;
/// it then counts the coins and stars up and offers doubled coins for a rewarded video.
class LevelComplete : public Behaviour {
    PL_COMPONENT(LevelComplete, Behaviour)
    PL_FIELDS(innerPopup, FreeCoinButton, rewardTxt, starsTxt, playerCharacter, enemyCharacter, lowerBtns, nextBtn,
              waitBG, waitBGSimple, mediationHandler)
    PL_METHODS(OnNextPressed, OnRetryPressed, OnHomePressed, DoubleReward, LoadMenu, LoadGamePlay,
               LoadEpisode3GamePlay)

    /// The popup body, shown first.
    Ref<GameObject> innerPopup;
    /// The double-coins button.
    Ref<GameObject> FreeCoinButton;
    /// The counting coin and star figures.
    Ref<platform::Text> rewardTxt, starsTxt;
    /// One figure per character, at the character's index (0 boy, 1 girl).
    std::vector<Ref<GameObject>> playerCharacter;
    /// The teacher's figure.
    Ref<GameObject> enemyCharacter;
    /// The Next, Retry and Home buttons.
    Ref<GameObject> lowerBtns;
    /// The Next button; not pressable after the last level of the episode, which has no next.
    Ref<platform::Button> nextBtn;
    /// Taken from the HUD when enabled: the waiting backgrounds shown while a scene loads.
    Ref<GameObject> waitBG, waitBGSimple;
    /// The ad interface, found when the screen is created; none in a build without ads.
    Ref<MediationHandler> mediationHandler;

    void OnNextPressed();
    void OnRetryPressed();
    /// Back to the menu 2 s later; what the win wrote stays.
    void OnHomePressed();
    /// The double-coins button: shows a rewarded video when one is ready, else asks for one.
    void DoubleReward();
    /// The reward of the double-coins video.
    void OnRewardDouble();
    /// What the doubling video stores: the level's coins once more, with its events.
    static void PayDoubledCoins();
    void LoadMenu();
    /// Not used by the game's own code.
    void LoadGamePlay();
    /// Not used by the game's own code.
    void LoadEpisode3GamePlay();

    /// Whether the level just won is the last one of the current episode's list.
    static bool IsLastLevelOfEpisode();

    void Awake() override;
    void OnEnable() override;

private:
    Routine Present();
    /// Waits 2 s of unscaled time, then `LoadMenu`.
    Routine LoadMenuLater();
    /// Counts the coin figure up by 3 every 0.02 s to `reward`.
    Routine CountCoins(int reward);
    /// Counts the star figure up by 1 every 0.02 s to the level's stars.
    Routine CountStars(int multiple);
    void StartCoinCounter(int reward);
    RoutineHandle coinCounter_;
    bool rewardDoubled_ = false;
};
