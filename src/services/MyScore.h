#pragma once

#include <string>
#include <vector>

#include "game_core/state/SingeltonBase.h"
#include "platform/ComponentBase.h"
#include "services/LeaderboardRecords.h"

/// Signs the player in to the leaderboard service shortly after the game starts and keeps the
/// leaderboard rows it would show. It lives across scene loads.
class MyScore : public SingeltonBase<MyScore> {
    PL_COMPONENT(MyScore, Behaviour)
    PL_FIELDS(isLeaderBoardReady, top_numbers, users, player, U_names, isPlayerLoaded)
    PL_METHODS(LoginLeaderBoard, GetPlayerScore, OnShowAchievements, TopScores)

    bool isLeaderBoardReady = false;
    /// How many top rows a board would load.
    int top_numbers = 5;
    std::vector<UserData> users;
    UserData player;
    std::vector<std::string> U_names;
    bool isPlayerLoaded = false;

    void Awake() override;
    /// Asks the service to sign the local user in; the answer is ignored.
    void LoginLeaderBoard();
    /// The local user's name as the service reports it (empty while signed out).
    std::string getUserName() const;
    /// The ids of `users` in order, then the player's id last.
    std::vector<std::string> getUserNames();
    const std::vector<UserData>& getUsersData() const { return users; }
    const UserData& getPlayerData() const { return player; }
    /// Marks nothing loaded and sets the player's fixed id; nothing is loaded.
    void GetPlayerScore();
    void IncrementAchievement(const std::string& key, int value) {
        (void)key;
        (void)value;
    }
    void OnShowAchievements() {}
    void TopScores() {}
};
