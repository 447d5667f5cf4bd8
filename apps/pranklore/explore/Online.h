#pragma once

// Two games that meet through a room server, each played by the random player: the single
// game's rules on each side, and across the two the rules only both sides together show (one
// result each that the other agrees with, each fee and reward paid once, a rematch accepted by
// both starts on both, a player who leaves ends the other's match).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "explore/Rules.h"
#include "explore/Rules.h"
#include <nlohmann/json.hpp>

namespace platform {
class World;
}

namespace explore {

/// The short names of the rules across the two sides, as the break lines give them.
namespace rule {
inline constexpr const char* kOneResultEach = "one result each";
inline constexpr const char* kPaidOnce = "paid once";
inline constexpr const char* kRematchOnBoth = "a rematch starts on both";
inline constexpr const char* kLeaverEndsIt = "a leaver ends the match";
}  // namespace rule

/// What a match did, kept frame by frame as a log: its design events, its fees and rewards
/// paid, each result screen as it shows ("result won Caught online") and each time the other
/// player left the room ("opponent left"). Each line carries the game time ("at") and the
/// machine's monotonic clock ("wall", seconds), by which two games' logs are read on one clock.
class MatchWatch {
public:
    explicit MatchWatch(platform::World& world);
    ~MatchWatch();
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;
    void AfterFrame();
    const nlohmann::json& log() const { return log_; }

private:
    struct RoomWatch;
    void Note(const std::string& what);
    platform::World& world_;
    int listener_ = 0;
    std::unique_ptr<RoomWatch> room_;
    const void* shown_ = nullptr;
    nlohmann::json log_ = nlohmann::json::array();
};

/// `second`'s log (and its run's end, `secondEnd`) moved onto the clock of `first`'s: each game's
/// clock starts with its own process, the second's later. By the lines' wall clock at the pace
/// both played at (game seconds a wall second); unchanged without it.
nlohmann::json OnFirstClock(const nlohmann::json& first, const nlohmann::json& second, double pace, double& secondEnd);

struct OnlineOptions {
    std::filesystem::path content;
    /// The content was named (--content): a replay's own does not stand in for it.
    bool contentGiven = false;
    std::uint32_t seed = 1;
    int runs = 2;
    /// Pairs from seed on, one after another, until this many minutes have passed (instead of runs).
    std::optional<double> minutes;
    int jobs = 4;
    std::optional<double> seconds;
    std::filesystem::path out = "explore-breaks";
    /// A two-game replay written before (NAME.online.json).
    std::optional<std::filesystem::path> replay;
    bool verbose = false;
};

/// What the pairs played came to, for a summary that counts them among other runs.
struct OnlineTally {
    int runs = 0;
    /// Each break (its side named in its text) and the replay written for it.
    std::vector<std::pair<Break, std::string>> breaks;
};

/// Plays the two-game runs (or the replay) and prints their breaks as the explorer does;
/// returns the explorer's exit code. With `tally` the closing 'N runs, M breaks' line is left to
/// the caller, who is given the counts.
int ExploreOnline(const OnlineOptions& options, OnlineTally* tally = nullptr);

/// The rules only the two sides together show, read from each side's match log
/// (`Outcome::match`) and the game seconds its run lasted.
std::vector<Break> CrossRules(const nlohmann::json& firstLog, double firstEnd, const nlohmann::json& secondLog,
                              double secondEnd);

/// A replay file of two games together.
bool IsOnlineReplay(const std::filesystem::path& file);

}  // namespace explore
