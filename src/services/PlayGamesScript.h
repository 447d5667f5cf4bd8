#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// The game's road to the platform's leaderboard service. It keeps no state of its own: its
/// operations are class-wide, and a button may call them on any object that holds it.
class PlayGamesScript : public Behaviour {
    PL_COMPONENT(PlayGamesScript, Behaviour)
    PL_METHODS(SignIn, ShowLeaderBoardUI)

    /// Asks the service to sign the local user in; the answer goes to the debug log.
    static void SignIn();
    /// Reports `score` to `leaderboardId`; the result is ignored (a report made while signed
    /// out is lost, the count stays stored).
    static void AddScoreToLeaderBoard(const std::string& leaderboardId, int score);
    /// Reports the stored online win count to the manager's board, then opens the service's
    /// leaderboard screen.
    static void ShowLeaderBoardUI();
};
