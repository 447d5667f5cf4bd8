/*
 * Measures how much of the required play a set of runs covered. JudgeReach looks each required
 * kind up in a map from kind to the starts that reached it, and returns a plain report holding
 * reached and missed kinds per level and the starts for each game-wide path. Missed and
 * DescribeReach only read that report and put its level kinds into words through SayKind. The kind
 * strings are the contract: a key spelled differently from the tables here counts as missed.
 */
#include "explore/Reach.h"

namespace explore {
namespace {

/// What every level must reach, by the kind Cells notes, and the summary's words for it.
const std::pair<const char*, const char*> kEveryLevel[] = {
    {"her: chase", "her chase"},
    {"her: catch", "her catch"},
    {"path: the revive screen's escape", "the revive screen's escape"},
    {"hold: the level's win", "the win"},
    {"hold: the level's fail screen", "the fail screen"},
};

/// What the game must reach somewhere: its words, and the kind (or, ending in a space, the
/// start of the kinds) that is it.
const std::pair<const char*, const char*> kSomewhere[] = {
    {"a hazard's fall", "hazard: "},
    {"a level overlay (the laptop)", "hold: the overlay Laptop"},
    {"a hint bought", "path: a hint bought"},
    {"a level unlocked by stars", "path: a level unlocked by stars"},
    {"a level unlocked by videos", "path: a level unlocked by videos"},
    {"the match entered free by a video", "path: the match entered free by a video"},
    {"a win's reward doubled", "path: a win's reward doubled"},
};

// An array rather than a pointer, so that sizeof gives its length: 11 with the terminator, 10
// without.
const char kTutorial[] = "tutorial: ";

}  // namespace

// Level misses come first, then game paths with no starts. The list is also empty when nothing was
// judged.
std::vector<std::string> ReachReport::Missed() const {
    std::vector<std::string> out;
    for (const LevelReach& l : levels)
        for (const std::string& kind : l.missed) out.push_back(l.level + ": " + SayKind(kind));
    for (const GameReach& g : game)
        if (g.starts.empty()) out.push_back("the game: " + g.what);
    return out;
}

ReachReport JudgeReach(const KindStarts& kinds, const std::vector<std::string>& levels, bool game) {
    ReachReport out;
    for (const std::string& level : levels) {
        LevelReach r;
        r.level = level;
        // Files the kind under reached or missed by looking up "level kind", such as "ep1-level4
        // her: catch". It writes into r, so it must not be called once r has been moved into the
        // report.
        auto need = [&](const std::string& kind) {
            (kinds.count(level + " " + kind) ? r.reached : r.missed).push_back(kind);
        };
        for (const auto& [kind, words] : kEveryLevel) need(kind);
        // The steps its step tutorial lists, in their order ("ep1-level1 tutorial step 03: X").
        const std::string listed = level + " tutorial step ";
        // The map is sorted, so the keys sharing this prefix are adjacent and the walk stops at
        // the first other key. Order is by text, which is why "03" is padded. "ep1-level1 tutorial
        // step 03: X" makes "tutorial: X" required, sought as "ep1-level1 tutorial: X". A level
        // with no listed steps needs only the five common kinds.
        for (auto it = kinds.lower_bound(listed); it != kinds.end() && it->first.rfind(listed, 0) == 0; ++it)
            need(kTutorial + it->first.substr(it->first.find(": ") + 2));
        out.levels.push_back(std::move(r));
    }
    if (game)
        for (const auto& [what, kind] : kSomewhere) {
            GameReach g;
            g.what = what;
            const std::string k = kind;
            // A prefix entry merges the starts of all matching kinds, so a start that met two
            // hazards counts once.
            if (k.back() == ' ') {
                for (auto it = kinds.lower_bound(k); it != kinds.end() && it->first.rfind(k, 0) == 0; ++it)
                    g.starts.insert(it->second.begin(), it->second.end());
            } else if (auto it = kinds.find(k); it != kinds.end()) {
                g.starts = it->second;
            }
            // Added even with no starts, since an empty set is what marks a miss.
            out.game.push_back(std::move(g));
        }
    return out;
}

std::string SayKind(const std::string& kind) {
    for (const auto& [k, words] : kEveryLevel)
        if (kind == k) return words;
    if (kind.rfind(kTutorial, 0) == 0) return "the tutorial step " + kind.substr(sizeof kTutorial - 1);
    return kind;
}

std::string DescribeReach(const ReachReport& report) {
    std::string out;
    if (!report.levels.empty()) {
        out += "What each level reached of what every level must (her chase and catch, the revive screen's escape,\n"
               "the win, the fail screen, every step of its step tutorial):\n";
        for (const LevelReach& l : report.levels) {
            // Counts the steps required, reached or not.
            std::size_t steps = 0;
            for (const std::string& k : l.reached) steps += k.rfind(kTutorial, 0) == 0;
            for (const std::string& k : l.missed) steps += k.rfind(kTutorial, 0) == 0;
            const std::size_t all = l.reached.size() + l.missed.size();
            // With 6 of 7 kinds reached, two of the seven being steps, this gives "ep1-level4: 6
            // of 7 (2 tutorial steps)".
            out += "  " + l.level + ": " +
                   (l.missed.empty() ? "all " : std::to_string(l.reached.size()) + " of ") + std::to_string(all) +
                   (steps ? " (" + std::to_string(steps) + " tutorial steps)" : "");
            std::string missed;
            for (const std::string& k : l.missed) missed += (missed.empty() ? "" : ", ") + SayKind(k);
            out += (missed.empty() ? "" : "; missed " + missed) + "\n";
        }
        std::size_t whole = 0;
        for (const LevelReach& l : report.levels) whole += l.missed.empty();
        out += std::to_string(whole) + " of " + std::to_string(report.levels.size()) + " levels reached all they must\n";
    }
    if (!report.game.empty()) {
        out += "What the game reached of what it must somewhere, in how many starts:\n";
        for (const GameReach& g : report.game) {
            out += "  " + g.what + ": ";
            if (g.starts.empty()) {
                out += "missed\n";
                continue;
            }
            out += std::to_string(g.starts.size()) + " (";
            std::size_t shown = 0;
            for (const std::string& s : g.starts) {
                // Checked before a fourth name is written, so exactly three starts get no dots,
                // while five read "5 (a, b, c, ...)".
                if (shown == 3) {
                    out += ", ...";
                    break;
                }
                out += (shown++ ? ", " : "") + s;
            }
            out += ")\n";
        }
    }
    return out;
}

}  // namespace explore
