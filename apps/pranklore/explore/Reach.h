#pragma once

// What the random player must reach: in every level her chase and her catch, the revive
// screen's escape, the win, the fail screen and each step of its step tutorial; somewhere in the
// game the paths random play seldom takes (a hazard's fall, a level overlay, a hint bought, a
// level unlocked by stars and by videos, the match entered free by a video, a win's reward
// doubled). Judged from the kinds the runs reached (CellWatch::kinds) and the starts that
// reached each.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace explore {

/// Each kind reached ("her: chase", "ep1-level4 her: chase") and the starts that reached it.
using KindStarts = std::map<std::string, std::set<std::string>>;

struct LevelReach {
    std::string level;  // "ep1-level4"
    /// Each kind it must reach, as Cells notes it ("her: catch", "tutorial: HINT_TUTORIAL"),
    /// reached or missed, in the order they are listed.
    std::vector<std::string> reached, missed;
};

struct GameReach {
    std::string what;              // "a hint bought"
    std::set<std::string> starts;  // the starts that reached it; none: missed
};

struct ReachReport {
    std::vector<LevelReach> levels;
    std::vector<GameReach> game;  // empty when the game's paths are not judged
    /// Each miss, as "ep1-level4: her catch" or "the game: a hint bought".
    std::vector<std::string> Missed() const;
};

/// Judges `levels` ("ep1-level4"; a level no run played misses everything) and, with `game`,
/// the game's paths.
ReachReport JudgeReach(const KindStarts& kinds, const std::vector<std::string>& levels, bool game);

/// A kind a level must reach as the summary says it ("her: catch" is "her catch").
std::string SayKind(const std::string& kind);

/// The summary's lines: each level with what it reached and missed, then the game's paths with
/// the starts that reached each.
std::string DescribeReach(const ReachReport& report);

}  // namespace explore
