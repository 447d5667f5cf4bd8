/*
 * Sends the stored online win count to the leaderboard service. A new win is stored first, so the
 * report carries the new total: 4 becomes 5, and 5 is sent.
 */
#include "services/LeaderBoardManager.h"

#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "services/PlayGamesScript.h"

PL_REGISTER(LeaderBoardManager)

void LeaderBoardManager::Awake() {
    world().DontDestroyOnLoad(&gameObject());
    Instance = this;
}

void LeaderBoardManager::IncrementScore() {
    PreferenceManager::setMultiplayerWinCountIncrement();
    UpdateScoreOnLeaderBoard();
}

void LeaderBoardManager::UpdateScoreOnLeaderBoard() {
    PlayGamesScript::AddScoreToLeaderBoard(leaderBoardIds, PreferenceManager::getMultiplayerWinCount());
}
