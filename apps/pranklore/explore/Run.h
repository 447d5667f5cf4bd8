#pragma once

// One run of the random player: a start (a level variant, the menu, the teaser or the match
// against the bot), a seed, and either fresh random input or a replayed list of actions. The
// actions played are kept as an input script, so a run's record is its own replay.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explore/Rules.h"
#include "platform/core/Reflection.h"
#include <nlohmann/json.hpp>

namespace platform {
class Content;
class World;
}  // namespace platform

namespace explore {
using platform::Json;

struct Start {
    enum class Kind { Level, Menu, Teaser, Match };
    Kind kind = Kind::Level;
    int episode = 1, level = 1;
    std::string variant;  // the letter, A for the first
    bool played = false;  // a level from a store after several plays, not a fresh one
    /// "ep1-level3B-played", "menu", "teaser", "match".
    std::string Name() const;
    /// The arguments of `pranklore play` that start it (the script, the store and the length left out).
    std::string PlayArgs(std::uint32_t seed) const;
    /// Game seconds a run of this start lasts.
    double Seconds() const;
};

/// Every start the content has: each variant of each level, fresh and played, then the menu,
/// the teaser and the match.
std::vector<Start> AllStarts(const std::shared_ptr<platform::Content>& content);

/// Makes the store a start plays from at `path` (a file not there yet): none for the menu and
/// the match (a fresh install), the privacy question answered for a level and the teaser, and
/// for a played level as several plays leave it.
void FillStore(const Start& start, const std::filesystem::path& path);

struct Outcome {
    std::vector<Break> breaks;
    /// The actions played, as an input script (JSON list), waits included.
    Json actions = Json::array();
    /// How many of them the start's own prefix (the road into the match) took: never dropped.
    std::size_t prefix = 0;
    double seconds = 0;
    int frames = 0;
};

struct RunOptions {
    std::optional<double> seconds;  // default: the start's
    /// Played instead of random input, as `pranklore play --script` would.
    std::optional<Json> replay;
    /// Ends the run as soon as this rule breaks (shrinking tries).
    std::string stopAt;
};

/// Plays one run in this process. The process's game state is left used: run each in a process
/// of its own (the command forks one per run).
Outcome Play(const std::shared_ptr<platform::Content>& content, const Start& start, std::uint32_t seed,
             const RunOptions& options, const std::filesystem::path& store);

}  // namespace explore
