#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// Keeps the one leaderboard's id across scene loads and reports the stored online win count
/// to it.
class LeaderBoardManager : public Behaviour {
    PL_COMPONENT(LeaderBoardManager, Behaviour)
    PL_FIELDS(WinCount, leaderBoardIds)
    PL_METHODS(IncrementScore, UpdateScoreOnLeaderBoard)

    /// The live manager; the latest created.
    inline static Ref<LeaderBoardManager> Instance;

    /// Read by no operation.
    int WinCount = 0;
    /// The id of the online-wins leaderboard on the platform's service.
    std::string leaderBoardIds;

    void Awake() override;
    /// Raises the stored online win count by 1 and reports the new count.
    void IncrementScore();
    /// Reports the stored online win count.
    void UpdateScoreOnLeaderBoard();
};
