/*
 * Simulates an online leaderboard on its own clock. A request settles its answer at once but
 * queues the delivery as a closure with a due time, and only Advance runs those closures, so no
 * callback fires inside the request itself. LeaderboardPump calls Advance on the current service
 * each frame. The closures capture the service, whose own queue holds them, so undelivered ones
 * are discarded with it.
 */
#include "platform/sdk/Leaderboards.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/Log.h"

namespace platform::sdk {
namespace {
std::unique_ptr<LeaderboardService>& LeaderboardSlot() {
    static std::unique_ptr<LeaderboardService> service = std::make_unique<LeaderboardService>();
    return service;
}

// A report made while signed out is refused after this short round trip.
constexpr double kLeaderboardRefuseSeconds = 0.05;
}  // namespace

// Names are read when asked for, so a change made while signed in shows at once.
void LeaderboardService::SetDeviceAccount(std::string id, std::string name) {
    accountId_ = std::move(id);
    accountName_ = std::move(name);
}

// With nothing scripted, the default answer applies: success after 0.3 seconds.
LeaderboardAnswer LeaderboardService::Next(std::deque<LeaderboardAnswer>& scripted) {
    if (scripted.empty()) return LeaderboardAnswer{};
    LeaderboardAnswer answer = std::move(scripted.front());
    scripted.pop_front();
    return answer;
}

// Negative delays count as 0, and even those wait for the next delivery pass. The order number
// settles ties between equal due times.
void LeaderboardService::Queue(double seconds, std::function<void()> deliver) {
    queue_.push_back(Pending{now_ + std::max(0.0, seconds), nextOrder_++, std::move(deliver)});
}

void LeaderboardService::Authenticate(SignInDone done) {
    if (done) signInListeners_.push_back(std::move(done));
    // Joining a round already under way consumes no scripted answer: three callers during one
    // sign-in use up one script entry between them.
    if (signingIn_) return;
    signingIn_ = true;
    LeaderboardAnswer answer = Next(scriptedSignIns_);
    if (answer.ok) answer.error.clear();
    else if (answer.error.empty()) answer.error = "Authentication failed";
    Queue(answer.seconds, [this, answer] {
        signingIn_ = false;
        // A failed sign-in leaves an earlier one standing, as the service keeps the account signed in.
        if (answer.ok) authenticated_ = true;
        const bool ok = answer.ok;
        // A listener may ask again: the next round starts with a fresh list.
        std::vector<SignInDone> listeners = std::move(signInListeners_);
        signInListeners_.clear();
        for (SignInDone& listener : listeners) listener(ok, answer.error);
    });
}

void LeaderboardService::ReportScore(std::string_view leaderboardId, std::int64_t score, ReportDone done) {
    std::string id(leaderboardId);
    // Sign-in is tested here and not at delivery, so a report accepted for sending still counts if
    // the user signs out meanwhile. A refused report consumes no scripted answer.
    if (!authenticated_ || id.empty()) {
        const std::string error = id.empty() ? "No leaderboard id" : "Not signed in";
        Queue(kLeaderboardRefuseSeconds, [done, error] {
            if (done) done(false, error);
        });
        return;
    }
    LeaderboardAnswer answer = Next(scriptedReports_);
    if (!answer.ok && answer.error.empty()) answer.error = "Network error";
    Queue(answer.seconds, [this, done, answer, id, score] {
        if (answer.ok) {
            // try_emplace leaves an existing score alone, and the larger one is then kept: 50
            // followed by 30 leaves 50 as the best, while both appear in the accepted list.
            auto [at, inserted] = best_.try_emplace(id, score);
            if (!inserted) at->second = std::max(at->second, score);
            accepted_.emplace_back(id, score);
        }
        if (done) done(answer.ok, answer.ok ? std::string() : answer.error);
    });
}

bool LeaderboardService::ShowLeaderboardUI(std::string_view leaderboardId) {
    if (!authenticated_) {
        Log::Info("leaderboards: not signed in; the leaderboard screen stays closed");
        return false;
    }
    screens_.emplace_back(leaderboardId);
    Log::Info("leaderboards: the leaderboard screen opens" +
              (leaderboardId.empty() ? std::string() : " on '" + std::string(leaderboardId) + "'"));
    return true;
}

std::optional<std::int64_t> LeaderboardService::BestScore(std::string_view leaderboardId) const {
    const auto at = best_.find(leaderboardId);
    if (at == best_.end()) return std::nullopt;
    return at->second;
}

void LeaderboardService::Advance(double seconds) {
    now_ += std::max(0.0, seconds);
    for (;;) {
        // The queue is unsorted, so each pass scans for the earliest due entry, then the lowest
        // order. The clock has already moved in full: after Advance(1.0) from 0, a request made by
        // a callback with a 0.3 delay is due at 1.3.
        auto next = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it)
            if (it->due <= now_ && (next == queue_.end() || it->due < next->due ||
                                    (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == queue_.end()) return;
        // Taken out and erased before the call, because the callback may queue more and so
        // invalidate iterators into the vector.
        std::function<void()> deliver = std::move(next->deliver);
        queue_.erase(next);
        deliver();
    }
}

LeaderboardService& LeaderboardService::Current() { return *LeaderboardSlot(); }
void LeaderboardService::ResetCurrent() { LeaderboardSlot() = std::make_unique<LeaderboardService>(); }

void LeaderboardPump::Animate(float dt, float unscaledDt) {
    (void)dt;
    LeaderboardService::Current().Advance(unscaledDt);
}

}  // namespace platform::sdk
