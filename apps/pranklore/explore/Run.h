#pragma once

// One run of the random player: a start (a level variant, the menu, the teaser, the match
// against the bot, or a moment of a shipped input script), a seed, and either fresh random input
// or a replayed list of actions. The actions played are kept as an input script, so a run's
// record is its own replay; the cells it reached say where it went.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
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
    enum class Kind { Level, Menu, Teaser, Match, Script };
    Kind kind = Kind::Level;
    int episode = 1, level = 1;
    std::string variant;  // the letter, A for the first; empty: the one the level's spawner picks
    bool played = false;  // a level from a store after several plays, not a fresh one
    /// A script's start: the file under content/scripts (no ".json"), played from a fresh store
    /// in a level (`inLevel`, as its name says which) or from where a player starts the game.
    std::string script;
    bool inLevel = false;
    /// The seed its script is played with (the game's, not the random player's).
    std::uint32_t scriptSeed = 7;
    /// A device profile of the content the run plays on ("devices/no_fill.json"), or none.
    std::string device;
    /// "ep1-level3B-played", "menu", "menu-played", "teaser", "match", "script:ep1_level4_ruin_costume".
    std::string Name() const;
    /// The arguments of `pranklore play` that start it (the script, the store and the length
    /// left out) with the content it plays.
    std::string PlayArgs(std::uint32_t seed, const std::filesystem::path& content) const;
    /// The seed the game is played with in a run of seed `seed`.
    std::uint32_t GameSeed(std::uint32_t seed) const { return kind == Kind::Script ? scriptSeed : seed; }
    /// Game seconds a run of this start lasts at most.
    double Seconds() const;
    /// Game seconds of random input a run plays after its prefix (a script's moment) at most.
    double RandomSeconds() const;
    /// Played from a store never played (the menu, the road into the match, a script).
    bool FreshStore() const { return (kind == Kind::Menu && !played) || kind == Kind::Match || kind == Kind::Script; }
};

/// Every start the content has: each variant of each level, fresh and played, then the menu
/// (fresh and played), the teaser and the match, then a start of every shipped script a single game plays.
std::vector<Start> AllStarts(const std::shared_ptr<platform::Content>& content);
/// The start of the shipped script `name` (no ".json"), as its file name says it is run; none
/// for a script two games play together or one another script plays only in its place.
std::optional<Start> ScriptStart(const std::string& name);

/// Makes the store a start plays from at `path` (a file not there yet): none for the menu and
/// the match (a fresh install), the privacy question answered for a level and the teaser, and
/// for a played level as several plays leave it.
void FillStore(const Start& start, const std::filesystem::path& path);

struct Outcome {
    std::vector<Break> breaks;
    /// The actions played, as an input script (JSON list), waits included.
    Json actions = Json::array();
    /// How many of them the start's own prefix (the road into the match, a script's moment, the
    /// road to a cell) took: never dropped.
    std::size_t prefix = 0;
    double seconds = 0;
    int frames = 0;
    /// Each cell the run stood in, with the moment it first got there: the road back to it.
    struct Reached {
        std::string cell;
        double at = 0;
        /// The road there: the first `upto` actions, then a wait of `wait` s (none when
        /// negative: a walk or a steering under way ends where the road does), in place of the
        /// last action (a wait begun, cut short) when `cutLast`.
        std::size_t upto = 0;
        double wait = -1;
        bool cutLast = false;
    };
    std::vector<Reached> cells;
    /// Each kind of part of a cell reached ("her: chase", "path: hint bought").
    std::vector<std::string> kinds;
    /// A replayed press met a button that was not pressable then: no replay of what the random
    /// player did.
    std::string unpressable;
    /// With `RunOptions::matchLog`: what the match did, in order ({"at": s, "what": "..."}):
    /// its design events, its fees and rewards paid and each result screen shown.
    Json match = Json::array();
};

struct RunOptions {
    std::optional<double> seconds;  // default: the start's
    /// Played instead of random input, as `pranklore play --script` would.
    std::optional<Json> replay;
    /// Played first in place of the start's own prefix; random input goes on from its end.
    std::optional<Json> prefix;
    /// The store a replay plays from, copied: it stands in for the start's own.
    std::optional<std::filesystem::path> storeFrom;
    /// A replayed press of a button not pressable then ends the run (shrinking tries).
    bool strictPresses = false;
    /// Ends the run as soon as this rule breaks (shrinking tries).
    std::string stopAt;
    /// Paces the frames to wall time, this many game seconds a wall second (a match over a room
    /// server waits on the other game); none: as fast as it runs.
    std::optional<double> realtime;
    /// Game seconds of random input after the prefix (default: the start's).
    std::optional<double> randomSeconds;
    /// Keeps the match's log in `Outcome::match`.
    bool matchLog = false;
};

/// The outcome as JSON and back, all of it (the match log too): how a run's process hands its
/// outcome to the one that forked it.
Json OutcomeJson(const Outcome& o);
Outcome OutcomeOf(const Json& j);
/// Breaks as a JSON list ({"rule", "at", "what"} each) and back.
Json BreaksJson(const std::vector<Break>& breaks);
std::vector<Break> BreaksOf(const Json& j);
/// Waits for one of the run processes in `running` (each pid with its run's index) to end, takes
/// it out and gives back the run's index, its wait status in `status`; none when no child is
/// left to wait for. A child not in `running` is passed over.
std::optional<std::size_t> WaitForRun(std::map<pid_t, std::size_t>& running, int* status = nullptr);

/// The actions that lead to a cell `reached` of `outcome` again, an input script: random input
/// goes on from its end.
Json RoadOf(const Outcome& outcome, const Outcome::Reached& reached);

/// Plays one run in this process. The process's game state is left used: run each in a process
/// of its own (the command forks one per run).
Outcome Play(const std::shared_ptr<platform::Content>& content, const Start& start, std::uint32_t seed,
             const RunOptions& options, const std::filesystem::path& store);

}  // namespace explore
