/*
 * Runs a countdown on the popup, then hides it and launches the match controls.
 */
#include "multiplayer/ObjectivePopUp.h"

#include "game_core/state/CentralVariables.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MatchScreenSupport.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ObjectivePopUp)

void ObjectivePopUp::Start() {
    if (objective) objective->text += CentralVariables::MISSION_OBJECTIVE;
    StartCoroutine(CountDown());
}

Routine ObjectivePopUp::CountDown() {
    while (mTimer > 0) {
        co_await WaitForSeconds{1.0f};
        --mTimer;
        matchscreens::SetText(mtimerText, mTimer);
    }
    // Keeps the final 0 on screen for a second: a count of 15 launches after about 16 seconds.
    co_await WaitForSeconds{1.0f};
    // Copied first, so the launch does not read this component after its object is switched off.
    Ref<GameManagerMultiplayer> match = mGameManagerMultiplayer;
    gameObject().SetActive(false);
    if (match) match->launchControls();
}
