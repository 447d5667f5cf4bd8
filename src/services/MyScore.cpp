/*
 * Clears the kept rows when it wakes, then signs in one second later through a delayed call. The
 * name list is built on request from whatever rows are held at that moment.
 */
#include "services/MyScore.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/sdk/Leaderboards.h"

PL_REGISTER(MyScore)

void MyScore::Awake() {
    SingeltonBase<MyScore>::Awake();
    users.clear();
    player = UserData{};
    platform::Log::Debug("LB Call for Login");
    platform::Log::Debug("LB Into android group");
    world().DontDestroyOnLoad(&gameObject());
    // Called by name, so renaming LoginLeaderBoard means changing this string too.
    Invoke("LoginLeaderBoard", 1.0f);
}

void MyScore::LoginLeaderBoard() {
    world().GetOrAddSystem<platform::sdk::LeaderboardPump>();
    platform::sdk::LeaderboardService::Current().Authenticate(nullptr);
}

std::string MyScore::getUserName() const { return platform::sdk::LeaderboardService::Current().localUserName(); }

std::vector<std::string> MyScore::getUserNames() {
    platform::Log::Debug("LB getuserNamesFuntion");
    // Rebuilt on each call, so repeated calls do not add up; with 5 users the list has 6 entries.
    U_names.clear();
    U_names.reserve(users.size() + 1);
    for (const UserData& user : users) U_names.push_back(user.id);
    U_names.push_back(player.id);
    return U_names;
}

void MyScore::GetPlayerScore() {
    isLeaderBoardReady = false;
    isPlayerLoaded = false;
    player.id = "1245585";
    platform::Log::Debug("LB GetPlayerScore");
    platform::Log::Debug("LB Calling Top Score");
}
