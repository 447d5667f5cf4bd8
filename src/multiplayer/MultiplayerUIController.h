#pragma once

#include <string>

#include "game_core/state/CentralVariables.h"
#include "platform/ComponentBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"

namespace platform {
class Text;
}
class GameManager;
class GameManagerMultiplayer;
class ControlsAdapter;

/// Every screen of the match scene: the first connection and the login name, the matchmaking
/// and objective popups it opens, the in-match HUD (300-second timer, interact button,
/// crosshair, sit and stand), the start-up error check, the win, lose and draw screens with the
/// coin reward, and the pause panel.
class MultiplayerUIController : public Behaviour {
    PL_COMPONENT(MultiplayerUIController, Behaviour)
    PL_FIELDS(gameManager, Logs, waitingPopup, ConnectingMultiplayerPopup, gameModePopup, selectTrapPopup,
              ObjectivePopup, LevelWinScreen, LevelFailScreen, LevelDrawScreen, ConfirmationPopup,
              PauseScreenMultiplayer, HUDItems, ObjectiveInGameplay, Cinematic, StandButton, SitButton,
              ObjectiveButton, NotEnoughCoins, NewMatchNotEnoughCoins, ReplayConfirmationPopup, TutorialPopup,
              ResponsePopup, OpponentLeftPopup, Assistant, Caution, ErrorPopup, ThiefSecondaryCamera, NeighbourSecondaryCamera,
              InternetNotAvailablePopup, DoorOpenCloseButton, crosshairImage, crosshairChild1, crosshairChild2,
              normalCrosshairColor, focusedCrosshairColor, normalSize, focusedSize, crosshairTransitionTime, TimerText,
              WinText, LoseText, RewardAtWin, AssistantText, levelTime, gameManagerMultiplayer, mControlAdapter,
              isPlayerConnected, isCrossHairFocused)
    PL_METHODS(OnPauseBtnPressed, ChangeCrossHairToHighlightedModeMultiplayer, Toggle_Interact_Btn, Toggle_DropBtn,
               Connect, MatchFound, ShowGameModePopup, ShowGameLaunchPopup, EnableControls, DisableControls,
               ResumeGame, OnStandPressed, OnSitPressed, OnHomePressed, OnRetryPressed, Back, OnResumePressed,
               ShowTrapSelectScrean, showObjectivePopup, ShowConfirmationPopup, ShowObjectiveInGameplay,
               HideStartTutorial, PrivateMatch, SinglePlayer, OpenPrivateRaceMode, SignInToFacebook,
               FacebookAutoPhoton, FacebookOnly, SignOutFromFacebook, Invite, PrivateRaceMatchMaking, DisableAll,
               DisConnectButton, ClearButton, Reset, Login, NextButton, OnFacebookLoginSuccessfull, MultiPlayer,
               LeaderBoardButtonPressedInGamePlay, EnableMultiplayerSecondaryCamera, ShowReplayConfirmationPopup,
               ShowResponsePopup, RematchAccepted)

    /// Not used.
    Ref<GameManager> gameManager;
    /// Shows the last progress notice; optional.
    Ref<platform::Text> Logs;
    /// The waiting panel of a private match.
    Ref<GameObject> waitingPopup;
    /// The matchmaking popup, with its ConnectingPopupTextHandling.
    Ref<GameObject> ConnectingMultiplayerPopup;
    /// The objective popup, with its GameModePopup.
    Ref<GameObject> gameModePopup;
    /// The teacher's trap selection.
    Ref<GameObject> selectTrapPopup;
    /// The other objective popup, with its ObjectivePopUp.
    Ref<GameObject> ObjectivePopup;
    /// The result screens, each with its rematch panel.
    Ref<GameObject> LevelWinScreen, LevelFailScreen, LevelDrawScreen;
    Ref<GameObject> ConfirmationPopup;
    /// The pause panel.
    Ref<GameObject> PauseScreenMultiplayer;
    /// The in-match HUD group.
    Ref<GameObject> HUDItems;
    /// The thief's objective reminder.
    Ref<GameObject> ObjectiveInGameplay;
    /// Holds the CinematicLevelEnd of a catch.
    Ref<GameObject> Cinematic;
    /// Posture buttons; one of them is shown.
    Ref<GameObject> StandButton, SitButton;
    /// Hidden for the teacher.
    Ref<GameObject> ObjectiveButton;
    /// The rematch's coin shortfall popup.
    Ref<GameObject> NotEnoughCoins;
    /// The coin shortfall popup of a new match asked for on a result screen.
    Ref<GameObject> NewMatchNotEnoughCoins;
    /// The rematch invitation popup.
    Ref<GameObject> ReplayConfirmationPopup;
    /// The start hint shown when the match begins; the first touch hides it.
    Ref<GameObject> TutorialPopup;
    /// The rematch was not answered or declined.
    Ref<GameObject> ResponsePopup;
    /// The player who asked for a rematch has left: the invitation is closed with this.
    Ref<GameObject> OpponentLeftPopup;
    /// The assistant hint panel; hidden at the result.
    Ref<GameObject> Assistant;
    /// The blinking escape caution.
    Ref<GameObject> Caution;
    /// Shown by the start-up error check.
    Ref<GameObject> ErrorPopup;
    /// The opponent-view cameras, found by tag once the match has run 5 s.
    Ref<GameObject> ThiefSecondaryCamera, NeighbourSecondaryCamera;
    /// Shown when the search ends without internet.
    Ref<GameObject> InternetNotAvailablePopup;
    /// The one interact button, for doors and the gift box; optional.
    Ref<platform::Button> DoorOpenCloseButton;
    /// The crosshair and its two parts; optional.
    Ref<platform::Image> crosshairImage, crosshairChild1, crosshairChild2;
    Color normalCrosshairColor{1, 1, 1, 1};
    Color focusedCrosshairColor{1, 0, 0, 1};
    /// Crosshair scale when idle. [Limit: > 0]
    float normalSize = 1;
    /// Crosshair scale on a target. [Limit: > 0]
    float focusedSize = 1.5f;
    /// Not used.
    float crosshairTransitionTime = 0.5f;
    /// Remaining match seconds.
    Ref<platform::Text> TimerText;
    /// The result line on the win and draw screens.
    Ref<platform::Text> WinText;
    /// The result line on the lose screen.
    Ref<platform::Text> LoseText;
    /// The counted-up coin reward.
    Ref<platform::Text> RewardAtWin;
    /// Not used by the match.
    Ref<platform::Text> AssistantText;
    /// Remaining match seconds.
    int levelTime = 0;
    Ref<GameManagerMultiplayer> gameManagerMultiplayer;
    /// The local avatar's adapter; it registers itself here when it starts.
    Ref<ControlsAdapter> mControlAdapter;
    /// Not used.
    bool isPlayerConnected = false;
    /// The crosshair is in focused mode.
    bool isCrossHairFocused = false;

    /// The role as analytics names it: "Connecting" before a role is given, else "Theif" or
    /// "Neighbor".
    static std::string RoleName();

    // --- called from the player and HUD code
    /// The match HUD has no drop button.
    void Toggle_DropBtn(bool b) { (void)b; }
    /// Freezes the local controls and opens the match pause panel (again, if it is open).
    void OnPauseBtnPressed();
    /// Focused or normal crosshair; a repeat of the current mode changes nothing.
    void ChangeCrossHairToHighlightedModeMultiplayer(bool b);
    /// Whether the interact button can be pressed; nothing without a button.
    void Toggle_Interact_Btn(bool b);

    // --- the match flow
    /// Asks the connection manager for a match.
    void Connect();
    /// An opponent or the bot was found: the matchmaking popup charges the fee and plays the intro.
    void MatchFound();
    /// Matchmaking popup off; the objective popup on, or the trap selection for an online teacher;
    /// neither once the match has ended.
    void ShowGameModePopup();
    /// Places the gift boxes.
    void ShowGameLaunchPopup();
    /// The match starts: controls, start hint, the level timer of `pTimer` seconds and, 5 s in,
    /// the start-up check.
    void StartGameplay(int pTimer);
    void EnableControls();
    void DisableControls();
    /// The HUD group on; the teacher has no objective button.
    void ShowHudGroup();
    /// Back from the pause panel.
    void ResumeGame();
    /// Shows the result of a match that ended with `Winner` in `missionState`.
    void LevelWinLose(CentralVariables::MP_MODE Winner, CentralVariables::Mission_State missionState);
    /// The match ended here with no result (its start-up check gave the fee back): its timer
    /// stops and its HUD, hints and start popups close.
    void MatchCalledOff();
    /// The match cannot start (the start-up check failed, or the connection was lost before
    /// the start): the fee is given back and `ErrorPopup` says so.
    void MatchCouldNotStart();
    /// The connection was lost on the private match's waiting panel: the panel closes and the
    /// no-internet popup, whose OK goes home, says so. Nothing without the panel open.
    void WaitingConnectionLost();
    /// Finds the opponent-view cameras and turns on the one of the other role.
    void EnableMultiplayerSecondaryCamera();
    void OnStandPressed();
    void OnSitPressed();
    /// The rematch invitation popup on.
    void ShowReplayConfirmationPopup();
    void ShowResponsePopup();
    /// The rematch invitation closes: its asker has left (`OpponentLeftPopup` says so).
    void RematchAskerLeft();
    /// Closes the invitation and the results and puts the avatars' looks back for the rematch.
    void RematchAccepted();

    // --- buttons and popups
    void OnHomePressed();
    /// A new match: the connection is dropped and the match scene loads again. Short of the entry
    /// fee, the new match's coins popup (`NewMatchNotEnoughCoins`) shows instead.
    void OnRetryPressed();
    void Back();
    /// Switches this controller's own object off.
    void OnResumePressed();
    void ShowTrapSelectScrean();
    void showObjectivePopup();
    void ShowConfirmationPopup();
    void ShowObjectiveInGameplay();
    /// Hides the start hint when the first pointer went down this frame.
    void HideStartTutorial();
    void PrivateMatch();
    void SinglePlayer();
    void OpenPrivateRaceMode();
    void SignInToFacebook();
    void FacebookAutoPhoton();
    void FacebookOnly();
    void SignOutFromFacebook();
    void Invite();
    void PrivateRaceMatchMaking();
    void DisableAll();
    void DisConnectButton();
    void ClearButton();
    void Reset();
    /// Writes a debug line only.
    void Login();
    void NextButton() {}
    void OnFacebookLoginSuccessfull() {}
    void MultiPlayer() {}
    void LeaderBoardButtonPressedInGamePlay() {}

    /// The connection manager's continuation: the private match's waiting panel, the login or the
    /// guest name, then the game type.
    void StartMainMenuFlow(std::string text);
    /// A progress notice of the connection.
    void callbackmethod(std::string text);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    /// The text of the assistant panel's line, or null.
    platform::Text* AssistantLine() const;
    Routine LevelTimer();
    Routine StartUpCheck();
    Routine CountReward(int reward);
    Routine OpenPrivateRaceWaiting();
    Routine LoginAfterWait();
    Routine MultiAfterWait();
    void RewardPlayer(CentralVariables::Mission_State missionState);
    RoutineHandle levelTimer_;
    /// The start-up check of the match in play; a result stops it.
    RoutineHandle startUpCheck_;
    /// The assistant's line as authored, which a rematch starts from again.
    std::string assistantLine_;
    platform::ListenerId deepLinkListener_ = 0;
    platform::ListenerId callbackListener_ = 0;
};
