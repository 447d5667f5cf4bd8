#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace platform::sdk {

/// How one sign-in or score report is answered: after `seconds`, with success or `error`.
struct LeaderboardAnswer {
    double seconds = 0.3;
    bool ok = true;
    std::string error;
};

/// The platform's leaderboard service (the games service of the phone's store): a service on
/// this machine that behaves as a real one at its interface. Sign-in and score reports are
/// answered after a latency by Advance, which the world's frame calls with unscaled time, so
/// every answer reaches the game on the main loop. Tests script the answers one per request;
/// unscripted ones succeed. Each board keeps the local user's best score.
class LeaderboardService {
public:
    using SignInDone = std::function<void(bool success, const std::string& error)>;
    using ReportDone = std::function<void(bool success, const std::string& error)>;

    LeaderboardService() = default;
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    /// The account on the device that a sign-in signs in.
    void SetDeviceAccount(std::string id, std::string name);
    /// Asks to authenticate the local user; `done` hears the answer. Requests made while one is
    /// on its way share its answer.
    void Authenticate(SignInDone done);
    bool IsAuthenticated() const { return authenticated_; }
    void SignOut() { authenticated_ = false; }
    /// The signed-in user's name and id; empty while signed out.
    std::string localUserName() const { return authenticated_ ? accountName_ : std::string(); }
    std::string localUserId() const { return authenticated_ ? accountId_ : std::string(); }

    /// Reports `score` to the board `leaderboardId`. It fails while signed out, for an empty
    /// id, or as scripted; a failed report changes nothing.
    void ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done);
    /// Opens the service's leaderboard screen (all boards when `leaderboardId` is empty).
    /// Signed out, nothing opens and it returns false.
    bool ShowLeaderboardUI(std::string_view leaderboardId = {});

    /// The next answers, consumed one per request before the default (success).
    void ScriptSignIn(LeaderboardAnswer answer) { scriptedSignIns_.push_back(std::move(answer)); }
    void ScriptReport(LeaderboardAnswer answer) { scriptedReports_.push_back(std::move(answer)); }

    /// The local user's best score on a board, if one was ever accepted.
    std::optional<std::int64_t> BestScore(std::string_view leaderboardId) const;
    /// Every report accepted, oldest first: the board and the score.
    const std::vector<std::pair<std::string, std::int64_t>>& Accepted() const { return accepted_; }
    /// The boards whose screen was opened, oldest first ("" for all boards).
    const std::vector<std::string>& ScreensShown() const { return screens_; }

    /// Moves the service's clock on and delivers every answer due, in order.
    void Advance(double seconds);
    std::size_t pending() const { return queue_.size(); }

    /// The process-wide service.
    static LeaderboardService& Current();
    /// A fresh service: signed out, no scripts, empty boards.
    static void ResetCurrent();

private:
    struct Pending {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> deliver;
    };
    LeaderboardAnswer Next(std::deque<LeaderboardAnswer>& scripted);
    void Queue(double seconds, std::function<void()> deliver);

    std::string accountId_ = "local-player", accountName_ = "Player";
    bool authenticated_ = false;
    bool signingIn_ = false;
    std::vector<SignInDone> signInListeners_;
    std::deque<LeaderboardAnswer> scriptedSignIns_, scriptedReports_;
    std::map<std::string, std::int64_t, std::less<>> best_;
    std::vector<std::pair<std::string, std::int64_t>> accepted_;
    std::vector<std::string> screens_;
    std::vector<Pending> queue_;
    std::uint64_t nextOrder_ = 1;
    double now_ = 0;
};

/// Steps the process-wide leaderboard service with each frame's unscaled time. Whoever uses
/// the service in a world adds it: `world.GetOrAddSystem<LeaderboardPump>()`.
class LeaderboardPump : public WorldSystem {
public:
    explicit LeaderboardPump(World& world) { (void)world; }
    void Animate(float dt, float unscaledDt) override;
};

}  // namespace platform::sdk
