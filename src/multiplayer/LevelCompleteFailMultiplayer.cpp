/*
 * Runs a timed rematch offer. OnEnable resets the panel and starts both the bar and a routine that
 * closes the window after the same time. A press within that time checks the coins, then the
 * connection, and passes the request to the match manager. windowOpen_ is the gate for presses;
 * OnDisable clears it and restores the panel for its next opening.
 */
#include "multiplayer/LevelCompleteFailMultiplayer.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/WebProbe.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

PL_REGISTER(LevelCompleteFailMultiplayer)

void LevelCompleteFailMultiplayer::SetErrorMessage(std::string message) {
    _errorMessage = std::move(message);
    if (errorText) errorText->text = _errorMessage;
}

void LevelCompleteFailMultiplayer::FullBar() {
    if (!Filler) return;
    // A shrink still under way would overwrite the full scale set next.
    platform::Tween::Kill(*Filler);
    Filler->transform().SetLocalScale(kFullBar);
}

void LevelCompleteFailMultiplayer::OnEnable() {
    ShowIfPresent(Cinematic, false);
    ShowIfPresent(disabledFormRematchBtn, false);
    FullBar();
    ShowIfPresent(RematchBtn, true);
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get())
        if (MultiplayerUIController* screens = match->mUIControllerMultiplayer.get())
            ShowIfPresent(screens->Caution, false);
    // Shrinks evenly over the same time as the routine below: with 10 seconds, the x scale falls
    // from 3.1 to 1.55 after 5 seconds and to 0 as the window closes.
    if (Filler)
        platform::Tween::ScaleTo(Filler->transform(), {0, 1, 1}, disableTimer).SetEase(platform::Ease::Linear);
    windowOpen_ = true;
    windowRoutine_ = StartCoroutine(CloseWindowAfter(disableTimer));
}

void LevelCompleteFailMultiplayer::OnDisable() {
    // The window's routine ends with the panel.
    windowOpen_ = false;
    FullBar();
    ShowIfPresent(SendingInviteText, false);
    ShowIfPresent(disabledFormRematchBtn, false);
    ShowIfPresent(RematchBtn, true);
}

Routine LevelCompleteFailMultiplayer::CloseWindowAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    windowOpen_ = false;
    ShowIfPresent(disabledFormRematchBtn, true);
}

void LevelCompleteFailMultiplayer::OnRematchPressed() {
    // The greyed button covers the live one once the window has closed, and one press asks once.
    if (!windowOpen_) return;
    const bool bot = CentralVariables::isLocalMultiplayer;
    Constant::LogDesignEvent(bot ? "Multiplayer:Bot:Rematch:Tap" : "Multiplayer:Rematch:Tap");
    // Returns with the window still open, so the player can press again while time is left.
    if (PreferenceManager::currentBalance < Constant::MultiplayerFees) {
        Constant::LogDesignEvent("Multiplayer:Rematch:NotEnoughCoins");
        ShowIfPresent(NotEnoughCoinsPopup, true);
        return;
    }
    if (!bot) Constant::LogDesignEvent("Multiplayer:Rematch:SendingInvite");
    windowOpen_ = false;
    // Left running, the routine would show the greyed button over a request already being made.
    StopCoroutine(windowRoutine_);
    FullBar();
    ShowIfPresent(RematchBtn, false);
    ShowIfPresent(disabledFormRematchBtn, false);
    if (!bot) ShowIfPresent(SendingInviteText, true);

    bool online = platform::sdk::WebProbe::Get(connectivityProbePage).ok;
    // One failed probe is tried again before the player is told there is no connection.
    if (!online) online = platform::sdk::WebProbe::Get(connectivityProbePage).ok;
    isInternetAvailable = online;
    if (!online) {
        SetErrorMessage("Internet Not Available");
        ShowIfPresent(ErrorPanel, true);
        return;
    }
    if (GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get()) match->ReplayClicked();
}
