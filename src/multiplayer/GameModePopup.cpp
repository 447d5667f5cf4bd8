/*
 * Opening the popup shows the local role's panel, clears the gift-box guard and starts a
 * ten-second count. When the count ends the popup closes itself and hands over to the launch popup
 * and the match's controls, unless the match is already complete.
 */
#include "multiplayer/GameModePopup.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MatchScreenSupport.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(GameModePopup)

void GameModePopup::OnEnable() {
    const CentralVariables::MP_MODE role = CentralVariables::GAME_MODE;
    if (role == CentralVariables::MP_MODE::Theif) ShowIfPresent(theifPanel, true);
    if (role == CentralVariables::MP_MODE::Neighbor) ShowIfPresent(NeighborPanel, true);
    // InteractableMultiplayer::onCollection refuses a box while this is set, so a flag left over
    // from the last match would block a rematch.
    Constant::IsGiftBoxAlreadyCollected = false;
    Constant::LogDesignEvent("Multiplayer:Objective");
    StartCoroutine(CountDown());
}

Routine GameModePopup::CountDown() {
    int count = kCountSeconds;
    while (count > 0) {
        co_await WaitForSeconds{1.0f};
        // Lowered before it is written: the text first changes after one second, to 9, and reads 0
        // as the loop ends.
        --count;
        matchscreens::SetText(timerText, count);
    }
    Ref<GameManagerMultiplayer> match = mGameManagerMultiplayer;
    if (match && match->isLevelComplete) {
        // The match ended during the count (the opponent left): nothing is placed or started.
        gameObject().SetActive(false);
        co_return;
    }
    if (mUIController) mUIController->ShowGameLaunchPopup();
    gameObject().SetActive(false);
    if (match) match->launchControls();
}
