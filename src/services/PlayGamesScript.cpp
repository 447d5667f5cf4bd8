#include "services/PlayGamesScript.h"

#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/Leaderboards.h"
#include "services/LeaderBoardManager.h"

PL_REGISTER(PlayGamesScript)

namespace {
/// The service's answers reach the game on the main loop of the world that asked.
platform::sdk::LeaderboardService& PlayGamesService() {
    platform::World::Current().GetOrAddSystem<platform::sdk::LeaderboardPump>();
    return platform::sdk::LeaderboardService::Current();
}
}  // namespace

void PlayGamesScript::SignIn() {
    platform::Log::Debug("LeaderBoard SignIn Call");
    PlayGamesService().Authenticate([](bool success, const std::string& error) {
        platform::Log::Debug("LeaderBoard error is: " + error);
        platform::Log::Debug(success ? "LeaderBoard SignIn Successfully" : "LeaderBoard SignIn Failure");
    });
}

void PlayGamesScript::AddScoreToLeaderBoard(const std::string& leaderboardId, int score) {
    PlayGamesService().ReportScore(leaderboardId, score, nullptr);
}

void PlayGamesScript::ShowLeaderBoardUI() {
    if (LeaderBoardManager* manager = LeaderBoardManager::Instance.get())
        AddScoreToLeaderBoard(manager->leaderBoardIds, PreferenceManager::getMultiplayerWinCount());
    else
        // A scene started on its own has no manager: the screen still opens; the count waits
        // for the next time.
        platform::Log::Warning("PlayGamesScript: no LeaderBoardManager; the win count is not reported");
    PlayGamesService().ShowLeaderboardUI();
}
