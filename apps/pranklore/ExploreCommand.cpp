/*
 * Plays the game with random input in forked processes, gathers the outcomes and reports broken
 * rules and what was reached. ExploreCommand builds a list of jobs and loops: RunAll plays the
 * batch, report prints its breaks and files the cells it stood in, and addReturns or addBatch
 * fills the next batch, the former from those cells. The first break of a kind goes through
 * Shrink, which calls RunAll again to shorten its replay. Children hand their results back as JSON
 * files in a temporary folder, and the content has to be open before the first fork because they
 * play from the parent's copy.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "explore/Online.h"
#include "explore/Reach.h"
#include "explore/Rules.h"
#include "explore/Run.h"
#include "platform/core/Content.h"
#include "platform/storage/PreferenceStore.h"

namespace {

// Goes to stdout for --help and to stderr after a usage error. Its numbers are typed by hand and
// have to follow the code: "three rounds of 100 runs" repeats kCiReturnRounds and kCiReturns, and
// "seeds 1 and 2" comes from the defaults of --seed and --runs in ExploreCommand.
const char* kHelp =
    "usage: pranklore explore [--start level|menu|teaser|match|script|online|NAME] [--seed N] [--runs R] [--minutes M]\n"
    "                         [--returns C] [--seconds S] [--out DIR] [--jobs J] [--content DIR]\n"
    "                         [--must-reach]\n"
    "       pranklore explore --replay FILE.json\n"
    "\n"
    "Plays seeded random input that a player could give at that moment (a press of a button that\n"
    "is shown and pressable, the joystick, the look pad, the back key, the app going to the\n"
    "background and back, waits, a walk over the navigation mesh to a room, a door or one of her\n"
    "task points, a look at what stands there and a press of what the crosshair finds) and\n"
    "checks the game's rules after every frame:\n"
    "  held still        while the level holds the pupil (her cutaway, the catch, an overlay, a stop\n"
    "                    of time, the level's win or its fail screen) or the match the thief (its\n"
    "                    start popups, its pause, the bot's catch, its result) he neither moves\n"
    "                    nor turns, no button of the HUD's is pressable and the joystick drives\n"
    "                    nothing\n"
    "  given back        closing the pause or a panel (hints, store, stock tray, rewarded video,\n"
    "                    energy refill; the match's pause, objective reminder and start hint)\n"
    "                    leaves the HUD, the time scale and the player's freedom as they were\n"
    "                    before it opened\n"
    "  paid for a reason every change of the coins or the stars comes with resource events of the\n"
    "                    same amount; a level's result and its doubling are paid once\n"
    "  one end           a level ends once (a win may follow a fail); nothing is paid after the\n"
    "                    end but what the end screen offers; a match pays its result once\n"
    "  a way on          while nothing has ended, within 10 s either time runs or a press changes\n"
    "                    what is shown\n"
    "  in the world      the pupil and the teacher stand inside the garden walls, the pupil above\n"
    "                    the ground, the teacher on her navigation mesh\n"
    "  no error          no error line (the older interactables' trace lines aside); no crash\n"
    "  the end holds everything\n"
    "                    after a level's win or fail no control of the level is pressable but\n"
    "                    its end screens' and no overlay stays open; after a match's result only\n"
    "                    its result screens and their popups take a press\n"
    "  her routine holds from her catch to its screen she takes no step of her routine and keeps\n"
    "                    her catch pose; a stun holds her 13 s where it found her, a big item's\n"
    "                    hit 8 s (face) or 7 s (body), the cake's 7 s or 9 s; her chase runs to\n"
    "                    where she last saw him; the escape puts her at the respawn point farther\n"
    "                    from him and on to her task; no second catch before an escape, and one\n"
    "                    fail after a catch\n"
    "  the end says why  the fail screen's popup is the reason's (a catch the fail popup, a found\n"
    "                    prank the detected one); a failed level shows its fail screen\n"
    "  nothing earned is lost\n"
    "                    as the scene changes, a spin begun has paid its prize, a paid unlock and\n"
    "                    a win have opened their levels (and the match), a win paid its result\n"
    "  the words are the step's\n"
    "                    a step's instruction grows from empty to whole, never an older text\n"
    "                    over it; the tooltip shows words, not an object's name\n"
    "  every hold gives back\n"
    "                    her cutaway, her catch until its escape and a level overlay give back\n"
    "                    the controls and the freedom that stood before them as they end\n"
    "  no dead control   the first press of each button does something, tried in two forked\n"
    "                    copies of the game, with and without it (but the presses the game\n"
    "                    answers with nothing on purpose: a locked button, a jump he cannot take)\n"
    "\n"
    "Starts: every variant of every level from a fresh store and from a store after several\n"
    "plays (ep1-level3B, ep1-level3B-played), the menu from a fresh store and a played one\n"
    "(menu-played: stars enough to unlock a level, coins too few for the match), the teaser, the\n"
    "match against the bot (entered through the menu), and every shipped input script a single\n"
    "game plays (script:ep1_level4_ruin_costume), played as its file name says from a fresh store\n"
    "to a moment the seed draws (seeds 1, 5, 9 ... to its end), then random input. Each run is its\n"
    "own process.\n"
    "--start online plays R pairs of games (or, with --minutes M, pairs from fresh seeds until M\n"
    "minutes have passed; --jobs J plays J/2 pairs at a time) through a room server each pair\n"
    "starts (apps/room_server), paced to 8 game seconds a wall second, each from a fresh store by\n"
    "the menu's way into the match or a shipped online_* script's moment, then random input (about\n"
    "40 s of wall clock a pair); besides each side's rules:\n"
    "  one result each   a match shows its result once on each side, and the two agree (won\n"
    "                    against lost, or a draw) by the same reason\n"
    "  paid once         each win pays its reward once; no fee but one for each match\n"
    "  a rematch starts on both\n"
    "                    a rematch accepted begins again on both sides\n"
    "  a leaver ends the match\n"
    "                    a player who goes home from the match ends the other's\n"
    "A break writes NAME.online.json with both sides' scripts, stores and .args; --replay plays\n"
    "it (both together, through a new server).\n"
    "Without options it plays the set CI runs: every start with seeds 1 and 2 (but the few runs\n"
    "kept out until the faults they show are mended), then three rounds of 100 runs from the cells\n"
    "visited least; and it must reach what --must-reach asks.\n"
    "\n"
    "Each run notes the cells it stood in: the start, the step tutorial's step, what she does\n"
    "(routine, walk to the pupil, chase, catch, stun, hit, trap, distraction, cinematic), the room\n"
    "he is in, what holds him, the screen in front and a hazard's fall; and the paths it took (the\n"
    "revive screen's escape, a hint bought, a level unlocked, the match entered free, a reward\n"
    "doubled). The end lists each kind reached and in how many starts, then each level its starts\n"
    "play (or a run played) with what it reached and missed of what every level must reach (her\n"
    "chase, her catch, the revive screen's escape, the win, the fail screen, every step of its step\n"
    "tutorial), then the paths the game must reach somewhere (a hazard's fall, a level overlay (the\n"
    "laptop), a hint bought, a level unlocked by stars and by videos, the match entered free by a\n"
    "video, a win's reward doubled) with the starts that reached each.\n"
    "\n"
    "  --start S      only these starts: a kind (level, menu, teaser, match, script) or a start's\n"
    "                 name; a name that is none lists them\n"
    "  --seed N       the first seed (default 1); a run's seed seeds the game and the player\n"
    "  --runs R       seeds per start (default 2)\n"
    "  --minutes M    play fresh seeds (from the clock) over the starts until M minutes have passed;\n"
    "                 with no --start the last fifth of them plays pairs of --start online, counted\n"
    "                 in the same summary\n"
    "  --returns C    then C runs from the cells visited least (each round of --minutes too; by\n"
    "                 default half as many as there are starts there, none with --start or --runs),\n"
    "                 each down the recorded input that reached it, then fresh random input\n"
    "  --seconds S    game seconds per run (default: 90 for a level, 180 the menu, 120 the\n"
    "                 teaser, 240 the match; a script's moment and 40 s after it in a level, 60\n"
    "                 from the menu)\n"
    "  --jobs J       runs at a time (default: the machine's processors)\n"
    "  --out DIR      where replays are written (default explore-breaks)\n"
    "  --replay FILE  plays a replay written before (FILE.json beside its .args) and checks it\n"
    "  --verbose      a line for every run: its start, seed, length, actions and the cells it\n"
    "                 reached, by kind\n"
    "  --must-reach   exits 1 naming each thing missed of what the levels and the game must reach;\n"
    "                 with returns, up to two rounds more toward what a level still lacks\n"
    "  --all-rules    also the rules whose findings wait for the game's mends (her routine holds);\n"
    "                 give it to --replay too for their replays\n"
    "\n"
    "Each break prints a line 'break <rule> <start> seed <N> at <t>s: <what>' and writes its\n"
    "replay, shortened by dropping actions while the same rule still breaks (each press kept only\n"
    "where its button can be pressed then): DIR/NAME.json (an\n"
    "input script), DIR/NAME.args (the runner's arguments it needs) and DIR/NAME.db (the store it\n"
    "starts from; play a copy of it):\n"
    "  cp DIR/NAME.db /tmp/s.db; pranklore $(cat DIR/NAME.args) --script DIR/NAME.json --save /tmp/s.db\n"
    "The run ends with 'N runs, M breaks' and exits 1 when anything broke (or, with --must-reach,\n"
    "was missed: each miss a line 'missed <level>: <what>' or 'missed the game: <what>').\n";

using explore::Break;
using platform::Json;
using explore::Outcome;
using explore::RunOptions;
using explore::Start;
using explore::OutcomeJson;
using explore::OutcomeOf;

// Opened once by ExploreCommand before any run is forked, so a child finds it already loaded in
// its own copy of the memory. The parent also takes its root folder from here for the .args of a
// replay.
std::shared_ptr<platform::Content> gContent;

/// Runs the set CI plays spends from the cells visited least after its seeds, in rounds (each
/// from the archive the rounds before it left).
constexpr int kCiReturns = 100, kCiReturnRounds = 3;
/// Rounds more, after those, toward only what a level must reach and still lacks.
constexpr int kLackingRounds = 2;

/// Runs of the set CI plays kept out of it until the fault each shows is mended, by its break:
/// a start and its seed (a run from a cell has a seed of its own).
/// None now; the list stays for the next fault found before its mend.
const std::array<std::pair<const char*, std::uint32_t>, 0> kKeptOut{};

/// Runs the set CI plays besides its seeds: paths that its seeds seldom take (a level unlocked
/// by stars, the match entered free by a video, the revive screen's escape in a few levels, a
/// flower pot dropped on her as she runs at him).
const std::pair<const char*, std::uint32_t> kCiExtra[] = {
    {"menu-played", 16}, {"menu-played-on-no_fill", 21}, {"ep1-level8A", 9}, {"ep2-level1A", 3}, {"ep2-level3A", 3},
    {"script:ep1_flower_pot_on_her_body_in_level9b", 10},
    {"ep1-level6A", 300}, {"ep1-level6B", 303}, {"ep2-level3B", 118}, {"ep2-level5A", 112}, {"ep3-level5A", 232},
};

// What RunAll needs for one run. Shrink copies the job of a broken run and changes just its
// options, so that the start and the seed stay those under which the break was seen.
struct Job {
    Start start;
    std::uint32_t seed = 1;
    RunOptions options;
};

/// Runs the jobs, `jobs` at a time, each in a forked process of its own: the game's state is
/// process-wide. A process that dies is a break of its own.
std::vector<Outcome> RunAll(const std::vector<Job>& list, int jobs, const std::filesystem::path& temp,
                            const std::function<void(std::size_t, const Outcome&)>& done = {}) {
    // Sized before anything runs, so that results[i] belongs to list[i] whatever the order in
    // which the processes end. The report pairs batch and results by that index.
    std::vector<Outcome> results(list.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    // Names hang on the index alone, so two calls sharing a folder must not overlap. Shrink's call
    // comes from the report, after the batch it reports on has ended.
    auto file = [&](std::size_t i, const char* ext) { return temp / ("run" + std::to_string(i) + ext); };
    while (next < list.size() || !running.empty()) {
        while (next < list.size() && static_cast<int>(running.size()) < jobs) {
            const std::size_t i = next++;
            // Text still waiting in the stdio buffers would be copied into the child and could be
            // written twice, once by each process.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                // A run that hangs gets SIGALRM after ten minutes, whose default action ends the
                // process. The parent then reports it as killed by a signal instead of waiting on
                // it for good.
                alarm(600);
                const Job& job = list[i];
                std::error_code ec;
                std::filesystem::path store = file(i, ".db");
                // A run that died earlier under the same index leaves its store behind, as it does
                // not get to its own removal below. The new run must not start from that.
                std::filesystem::remove(store, ec);
                // Nothing of the game's own output: the rules read it.
                if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) {
                    dup2(devnull, 1);
                    dup2(devnull, 2);
                }
                const Outcome o = explore::Play(gContent, job.start, job.seed, job.options, store);
                // The child's memory is its own, so the outcome crosses to the parent as a file.
                // The stream is a temporary and is closed by the end of this statement, before the
                // process leaves.
                std::ofstream(file(i, ".json")) << OutcomeJson(o).dump();
                std::filesystem::remove(store, ec);
                std::filesystem::remove(store.string() + "-wal", ec);
                std::filesystem::remove(store.string() + "-shm", ec);
                std::fflush(nullptr);
                // Leaves without running the exit handlers and static destructors inherited from
                // the parent, and without unwinding the parent's stack frames. The temporary
                // folder's Cleanup in ExploreCommand is one of those, and would delete the folder
                // under the other runs.
                _exit(0);
            }
            if (pid < 0) {
                // A failed fork still fills its slot with a break, so the run is counted and makes
                // the command exit 1. No file is read for it and `done` is not called.
                results[i].breaks.push_back(Break{explore::rule::kNoError, 0, "could not start a run"});
                continue;
            }
            running[pid] = i;
        }
        int status = 0;
        const std::optional<std::size_t> ended = explore::WaitForRun(running, &status);
        if (!ended) break;
        const std::size_t i = *ended;
        std::ifstream in(file(i, ".json"));
        bool read = false;
        // The file counts only when the child also exited with 0. A run that crashed after writing
        // part of it is judged by how it ended, not by what it left on disk.
        if (in && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            try {
                results[i] = OutcomeOf(Json::parse(in));
                read = true;
            } catch (const std::exception&) {
            }
        }
        // An exit code of 0 without a readable result lands here too and is reported as "exited
        // with 0". The break's time is 0, which the report takes as a sign that there is nothing
        // to shorten.
        if (!read) {
            const std::string how = WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                                        : "exited with " + std::to_string(WEXITSTATUS(status));
            results[i].breaks.push_back(Break{explore::rule::kNoError, 0, "the game " + how});
        }
        std::error_code ec;
        std::filesystem::remove(file(i, ".json"), ec);
        if (done) done(i, results[i]);
    }
    return results;
}

/// The random part of a run as moments: each its time after the prefix and its actions.
struct Moment {
    double at = 0;
    std::vector<Json> actions;
};

// Turns the waits between actions into times counted from the end of the prefix. Wait 1, press A,
// press B, wait 0.5, press C become two moments: A and B at 1, C at 1.5. Because a moment carries
// its own time, Shrink can drop one without moving those after it. A wait at the very end leaves
// no moment.
std::vector<Moment> MomentsOf(const Json& actions, std::size_t prefix) {
    std::vector<Moment> out;
    double at = 0;
    bool fresh = true;
    for (std::size_t i = prefix; i < actions.size(); ++i) {
        const Json& a = actions[i];
        if (a.contains("wait")) {
            at += a["wait"].get<double>();
            fresh = true;
            continue;
        }
        // Actions with no wait between them share a moment, so they are kept or dropped together.
        // Several waits in a row simply add up before the next one opens.
        if (fresh || out.empty()) out.push_back(Moment{at, {}});
        fresh = false;
        out.back().actions.push_back(a);
    }
    return out;
}

// The way back from MomentsOf: the prefix is copied unchanged and the waits are worked out anew
// from the gaps. If the moment at 1 was dropped and the one at 1.5 kept, the script waits 1.5 and
// then plays it, so the action still comes at its old time.
Json ScriptOf(const Json& actions, std::size_t prefix, const std::vector<Moment>& moments) {
    Json out = Json::array();
    for (std::size_t i = 0; i < prefix; ++i) out.push_back(actions[i]);
    double at = 0;
    for (const Moment& m : moments) {
        // Times are sums of doubles, so a gap that is only rounding error gets no wait of its own.
        if (m.at - at > 1e-9) out.push_back({{"wait", m.at - at}});
        at = m.at;
        for (const Json& a : m.actions) out.push_back(a);
    }
    return out;
}

/// A break's kind: its rule and what it says with the numbers left out, so a shortened replay
/// shows the same fault (the same object, the same panel) and not just the same rule.
std::string KindOf(const Break& b) {
    // Dots go with the digits, so "moved 12.5 m" and "moved 3 m" both become "moved  m" and count
    // as one kind. Besides Shrink, the command uses this text to decide which breaks get shortened
    // and to group the closing summary.
    std::string what;
    for (char c : b.what)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') what += c;
    return b.rule + ": " + what;
}

/// Drops moments while the break still shows (delta debugging: halves, then smaller pieces).
Json Shrink(const Job& job, const Outcome& found, const Break& target, int jobs, const std::filesystem::path& temp) {
    const std::string& ruleName = target.rule;
    const double breakAt = target.at;
    std::vector<Moment> moments = MomentsOf(found.actions, found.prefix);
    // Plays the candidates as one batch and gives the index of the first, in their order, that
    // shows the target's kind of break, or nothing. The batch runs to its end even when an early
    // candidate hits, which is what lets the candidates play side by side.
    auto tryOut = [&](const std::vector<std::vector<Moment>>& candidates) -> std::optional<std::size_t> {
        std::vector<Job> list;
        for (const auto& c : candidates) {
            Job j = job;
            j.options.replay = ScriptOf(found.actions, found.prefix, c);
            // One second past the break is enough to see it again. The same margin goes into the
            // --seconds of the replay's .args.
            j.options.seconds = breakAt + 1;
            j.options.stopAt = ruleName;
            j.options.strictPresses = true;
            // The script already opens with the prefix's actions, copied in by ScriptOf, so the
            // job must not bring its road along as well.
            j.options.prefix.reset();
            list.push_back(std::move(j));
        }
        const auto results = RunAll(list, jobs, temp);
        for (std::size_t i = 0; i < results.size(); ++i)
            // A press the random player could not have made there is no replay of its break.
            if (results[i].unpressable.empty())
                for (const Break& b : results[i].breaks)
                if (b.rule == ruleName && KindOf(b) == KindOf(target)) return i;
        return std::nullopt;
    };
    // Only what came before the break can have led to it (a prefix's own length is not known here).
    if (found.prefix == 0)
        moments.erase(std::remove_if(moments.begin(), moments.end(), [&](const Moment& m) { return m.at > breakAt; }),
                      moments.end());
    // The number of pieces the moments are cut into. It starts at halves, grows when no piece can
    // be spared and shrinks after a piece was dropped.
    std::size_t n = 2;
    int tries = 0;
    // The limit of 40 counts rounds, not runs: one round plays as many candidates as there are
    // pieces. When it is hit, the shortest script found so far is used.
    while (moments.size() >= 1 && tries < 40) {
        n = std::min(n, moments.size());
        std::vector<std::vector<Moment>> complements;
        // Rounded up, so the last piece may be smaller: 10 moments in 4 pieces give a size of 3
        // and pieces of 3, 3, 3 and 1. With a single moment left there is one piece, and its
        // complement is the script with no random part at all.
        const std::size_t chunk = (moments.size() + n - 1) / n;
        for (std::size_t start = 0; start < moments.size(); start += chunk) {
            std::vector<Moment> c;
            for (std::size_t i = 0; i < moments.size(); ++i)
                if (i < start || i >= start + chunk) c.push_back(moments[i]);
            complements.push_back(std::move(c));
        }
        ++tries;
        if (auto hit = tryOut(complements)) {
            // The smaller script becomes the new base, so what was dropped stays dropped. A
            // candidate is accepted only because it was played and broke in the same way.
            moments = complements[*hit];
            // One piece is gone, so one fewer keeps the pieces about the same size: 8 moments in 4
            // pieces of 2 become 6 moments in 3 pieces of 2. Below two pieces the next round would
            // try nothing but dropping everything.
            n = std::max<std::size_t>(n - 1, 2);
            continue;
        }
        // The pieces are already single moments and none of them could be left out, so cutting
        // finer is not possible.
        if (n >= moments.size()) break;
        n = std::min(moments.size(), n * 2);
    }
    return ScriptOf(found.actions, found.prefix, moments);
}

// Makes a start's name and a rule's name fit for a file name: "script:NAME" becomes "script-NAME".
std::string Dashed(std::string s) {
    for (char& c : s)
        if (c == ' ' || c == ':') c = '-';
    return s;
}

/// What a replay's .args say: the start it plays, its seed, its length and its content.
struct ReplayArgs {
    Start start;
    std::uint32_t seed = 1;
    std::optional<double> seconds;
    std::string content;
};

/// Reads a replay's .args, the runner's arguments (`play --scene GamePlay --episode 1 ...`); on
/// a word it cannot play, says which in `problem`.
std::optional<ReplayArgs> ReadReplayArgs(const std::string& line, bool played, std::string& problem) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0] != "play") {
        problem = "it does not start with 'play'";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    // The options a replay's line may hold, each followed by a value. One that is not listed is
    // refused rather than skipped, since a replay played without it could differ from the run it
    // was written for.
    const std::set<std::string> known{"scene", "episode", "level", "variant", "seed", "seconds", "device", "content"};
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.rfind("--", 0) != 0 || !known.count(w.substr(2))) {
            problem = "'" + w + "' is no argument a replay plays";
            return std::nullopt;
        }
        if (i + 1 >= words.size()) {
            problem = w + " takes a value";
            return std::nullopt;
        }
        values[w.substr(2)] = words[++i];
    }
    // Reads an optional whole number. When the option is absent, `out` keeps the default its
    // caller put there and the answer is still true; false means that `problem` has been filled. A
    // value like 2.5 fails the floor test.
    auto whole = [&](const char* name, double lo, double hi, double& out) {
        if (!values.count(name)) return true;
        const auto n = ParseNumber(values[name]);
        if (!n || *n < lo || *n > hi || std::floor(*n) != *n) {
            char range[96];
            std::snprintf(range, sizeof range, "a whole number from %.0f to %.0f", lo, hi);
            problem = std::string("--") + name + " takes " + range + ", not '" + values[name] + "'";
            return false;
        }
        out = *n;
        return true;
    };
    ReplayArgs r;
    double episode = 1, level = 1, seed = 1;
    // The chain stops at the first bad value, so `problem` speaks of that one. The seed's upper
    // bound is the largest 32-bit number, which a double holds exactly, so the cast below loses
    // nothing.
    if (!whole("episode", 0, 3, episode) || !whole("level", 1, 1000, level) || !whole("seed", 0, 4294967295.0, seed))
        return std::nullopt;
    r.seed = static_cast<std::uint32_t>(seed);
    if (values.count("seconds")) {
        const auto n = ParseNumber(values["seconds"]);
        if (!n || *n <= 0 || *n > 24 * 3600) {
            problem = "--seconds takes a number of seconds, not '" + values["seconds"] + "'";
            return std::nullopt;
        }
        // Left empty when the line names no length, and handed to the job in that state. Unlike
        // the other numbers this one may have a fraction, as the report writes it with two
        // decimals.
        r.seconds = *n;
    }
    if (values.count("content")) r.content = values["content"];
    Start& s = r.start;
    const std::string scene = values.count("scene") ? values["scene"] : "";
    if (scene == "GamePlay") {
        s.kind = Start::Kind::Level;
        s.episode = static_cast<int>(episode);
        s.level = static_cast<int>(level);
        s.variant = values.count("variant") ? values["variant"] : "";
        for (char& c : s.variant) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The line has no word for a store with earlier plays, so this comes from the caller, who
        // reads it off the replay's file name.
        s.played = played;
    } else if (scene == "GamePlayTeaserMode") {
        s.kind = Start::Kind::Teaser;
    } else if (scene.empty()) {
        // A line without --scene starts at the menu. A scene that is named but unknown is refused
        // below instead of falling back to it.
        s.kind = Start::Kind::Menu;
    } else {
        problem = "it names the scene '" + scene + "', where no start begins";
        return std::nullopt;
    }
    if (values.count("device")) s.device = values["device"];
    return r;
}

/// The starts a --start word picks: a kind (level, menu, teaser, match, script), a start's name,
/// or "script:NAME".
bool Picks(const std::string& filter, const Start& s) {
    // Script is the last case and takes whatever is none of the four before it, so a new kind of
    // start needs a line of its own here.
    const char* kind = s.kind == Start::Kind::Level    ? "level"
                       : s.kind == Start::Kind::Menu   ? "menu"
                       : s.kind == Start::Kind::Teaser ? "teaser"
                       : s.kind == Start::Kind::Match  ? "match"
                                                       : "script";
    // The whole word has to match: "level" picks the starts of that kind, "ep1-level3B" a single
    // one, and "ep1-level3B-played" has to be asked for by its own name.
    return filter == kind || filter == s.Name();
}

}  // namespace

// Returns 2 when the arguments or the replay's files cannot be used, and 1 when the content or the
// temporary folder cannot be set up, when something broke, or when something that must be reached
// was missed. Otherwise it returns 0, except that a two-game session asked for by itself returns
// ExploreOnline's own code.
int ExploreCommand(int argc, char** argv) {
    const std::set<std::string> options{"start", "seed",    "runs",   "minutes", "seconds",
                                        "out",   "jobs",    "content", "replay", "returns"};
    // Parsing begins at index 2, past the program's name and the command word.
    Args args(argc, argv, 2, options);
    std::set<std::string> known = options;
    known.insert("verbose");
    known.insert("all-rules");
    known.insert("must-reach");
    // Asked before the check for unknown names, because "help" is not in `known` and would be
    // refused there.
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!args.ok() || !args.Unknown(known).empty() || !args.positional().empty()) {
        std::fprintf(stderr, "pranklore explore: %s\n\n%s", args.ok() ? "unexpected arguments" : args.error().c_str(),
                     kHelp);
        return 2;
    }
    // Gives the fallback when the option is absent, and prints a message and gives nothing when
    // its value is bad. The fallback is not held to the range: --seconds allows 1 at the least but
    // falls back to 0, which the code below reads as "not given".
    auto number = [&](const char* name, double lo, double hi, double fallback) -> std::optional<double> {
        auto v = args.Value(name);
        if (!v) return fallback;
        auto n = ParseNumber(*v);
        if (!n || *n < lo || *n > hi) {
            std::fprintf(stderr, "pranklore explore: --%s takes a number from %g to %g, not '%s'\n", name, lo, hi,
                         v->c_str());
            return std::nullopt;
        }
        return *n;
    };
    // hardware_concurrency may answer 0 when it cannot tell, and a job count of 0 would start no
    // run.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto seed = number("seed", 0, 4294967295.0, 1);
    const auto runs = number("runs", 1, 100000, 2);
    const auto minutes = number("minutes", 0, 100000, 0);
    const auto jobsOption = number("jobs", 1, 256, cores);
    const auto secondsOption = number("seconds", 1, 24 * 3600, 0);
    const auto returnsOption = number("returns", 0, 100000, 0);
    // The test comes after all six were read, so a command line with two bad numbers gets a
    // message for both.
    if (!seed || !runs || !minutes || !jobsOption || !secondsOption || !returnsOption) return 2;
    const int jobs = static_cast<int>(*jobsOption);
    // Called before any run is forked, so that what it sets in this process is carried into the
    // children.
    explore::CheckAllRules(args.Has("all-rules"));
    // Used twice: with the full --minutes when the two-game start was asked for, and with the
    // minutes left over when it closes a timed session. At 0 minutes the number of pairs comes
    // from --runs and the seed from --seed or its default.
    auto onlineOptions = [&](double forMinutes) {
        explore::OnlineOptions online;
        online.content = ContentDir(args);
        online.contentGiven = args.Has("content");
        online.seed = static_cast<std::uint32_t>(*seed);
        online.runs = static_cast<int>(*runs);
        if (forMinutes > 0) {
            online.minutes = forMinutes;
            // Fresh seeds, as the single game's timed runs take them.
            if (!args.Has("seed")) online.seed = static_cast<std::uint32_t>(std::time(nullptr));
        }
        online.jobs = jobs;
        if (*secondsOption > 0) online.seconds = *secondsOption;
        online.out = args.Value("out").value_or("explore-breaks");
        online.verbose = args.Has("verbose");
        return online;
    };
    // Two games over a room server play apart from the single game's starts.
    if (args.Value("start") == std::optional<std::string>("online") ||
        (args.Value("replay") && explore::IsOnlineReplay(*args.Value("replay")))) {
        // This way out comes before the content and the temporary folder are set up, so nothing
        // below it has happened for the two-game start. A replay recognised as a two-game one
        // comes here without any --start.
        explore::OnlineOptions online = onlineOptions(*minutes);
        if (auto replay = args.Value("replay")) online.replay = *replay;
        return explore::ExploreOnline(online);
    }

    // A replay is read first: what it needs (its content among it) comes from its files.
    std::optional<ReplayArgs> replayArgs;
    Json replayScript;
    std::optional<std::filesystem::path> replayStore;
    if (auto replay = args.Value("replay")) {
        const std::filesystem::path file = *replay;
        // A replay's three files share one name and differ in their ending. The script and the
        // .args must both exist; the .db is looked for later and may be missing.
        const std::filesystem::path argsFile = std::filesystem::path(file).replace_extension(".args");
        for (const auto& needed : {file, argsFile})
            if (!std::filesystem::is_regular_file(needed)) {
                std::fprintf(stderr, "pranklore explore: --replay %s: the file %s is missing\n", replay->c_str(),
                             needed.c_str());
                return 2;
            }
        std::ifstream in(file);
        try {
            replayScript = Json::parse(in);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pranklore explore: --replay %s: %s\n", replay->c_str(), e.what());
            return 2;
        }
        std::ifstream argsIn(argsFile);
        std::string line, problem;
        std::getline(argsIn, line);
        // The report names files start-seedN-rule, so a start called ep1-level3B-played gives
        // "ep1-level3B-played-seed2-...", and "-played-" can be found in it. Renaming a replay can
        // therefore change which start it is taken for.
        replayArgs = ReadReplayArgs(line, file.stem().string().find("-played-") != std::string::npos, problem);
        if (!replayArgs) {
            std::fprintf(stderr, "pranklore explore: --replay %s: its .args cannot be played: %s\n", replay->c_str(),
                         problem.c_str());
            return 2;
        }
        if (const auto db = std::filesystem::path(file).replace_extension(".db"); std::filesystem::is_regular_file(db))
            replayStore = std::filesystem::absolute(db);
    }

    std::vector<platform::LoadError> errors;
    // An explicit --content wins, then the folder recorded in the replay's .args, then what
    // ContentDir chooses.
    const std::string contentDir =
        !args.Has("content") && replayArgs && !replayArgs->content.empty() ? replayArgs->content : ContentDir(args);
    gContent = platform::Content::Open(contentDir, errors);
    if (!gContent) {
        for (const auto& e : errors) std::fprintf(stderr, "pranklore explore: %s\n", e.ToString().c_str());
        return 1;
    }
    // The scratch folder goes where TMPDIR says temporary files go.
    const char* tmpdir = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as not set.
    const std::filesystem::path tempRoot = tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::string pattern = (tempRoot / "pranklore-explore-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the buffer it is given, so `pattern` holds the
    // folder's path only after this call.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "pranklore explore: cannot make a temporary folder in %s\n", tempRoot.c_str());
        return 1;
    }
    const std::filesystem::path temp = pattern;
    // Removes the folder on each return below, the early ones included. The error code keeps a
    // failed removal from throwing out of a destructor.
    struct Cleanup {
        std::filesystem::path p;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(p, ec);
        }
    } cleanup{temp};
    const std::filesystem::path out = args.Value("out").value_or("explore-breaks");

    std::vector<Job> list;
    if (replayArgs) {
        // A replay is a batch of one. It brings its recorded input, its length and, if the .db was
        // there, its store, and then goes through the same loop as random runs.
        Job j{replayArgs->start, replayArgs->seed, {}};
        j.options.replay = replayScript;
        j.options.seconds = replayArgs->seconds;
        j.options.storeFrom = replayStore;
        list.push_back(j);
    }

    std::vector<Start> starts;
    // The list of starts is drawn from the content, so it can only be asked for once that is open.
    const std::vector<Start> all = explore::AllStarts(gContent);
    for (const Start& s : all)
        if (!args.Value("start") || Picks(*args.Value("start"), s)) starts.push_back(s);
    if (starts.empty() && !replayArgs) {
        std::fprintf(stderr,
                     "pranklore explore: --start %s: no such start; a start is a kind (level, menu, teaser, match,\n"
                     "script) or one of these:\n",
                     args.Value("start")->c_str());
        for (const Start& s : all) std::fprintf(stderr, "  %s\n", s.Name().c_str());
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const bool timed = *minutes > 0;
    // The next seed to play. addBatch moves it on by one for each pass over the starts, so later
    // batches of a timed session do not repeat earlier ones.
    std::uint32_t nextSeed = static_cast<std::uint32_t>(*seed);
    if (timed && !args.Has("seed")) nextSeed = static_cast<std::uint32_t>(std::time(nullptr));
    // Timed over every start, the two-game start plays too, the last fifth of the minutes: its
    // pairs play in real time, so a fifth of the wall clock is a fair share of the runs.
    const bool withOnline = timed && !args.Has("start") && !replayArgs;
    // With --minutes 50 the single game gets 40 and the pairs what is left. With a --start or a
    // replay there are no pairs, and the full time goes to the single game.
    const double soloMinutes = withOnline ? *minutes * 4 / 5 : *minutes;
    // The set CI plays: no options but where to write and how many at a time.
    const bool ciSet = !args.Has("start") && !args.Has("seed") && !args.Has("runs") && !args.Has("minutes") &&
                       !args.Has("seconds") && !args.Has("returns");
    // The set CI plays must reach what every level and the game must, as --must-reach asks.
    const bool mustReach = ciSet || args.Has("must-reach");
    // An explicit --returns wins, even at 0. In a timed session the default is half the number of
    // starts for each batch: 41 starts give 20.
    const int returns = args.Has("returns") ? static_cast<int>(*returnsOption)
                        : ciSet             ? kCiReturns
                        : timed             ? static_cast<int>(starts.size() / 2)
                                            : 0;
    // Applies to the CI set alone, so a listed seed can still be played by naming it on the
    // command line.
    auto keptOut = [&](const Start& s, std::uint32_t seed) {
        if (!ciSet) return false;
        for (const auto& [name, kept] : kKeptOut)
            if (s.Name() == name && seed == kept) return true;
        return false;
    };
    // Goes seed by seed over the starts: with starts A and B, seed 1 and two runs it adds A1, B1,
    // A2, B2 and leaves nextSeed at 3. A timed session adds one seed at a time, so that the clock
    // is looked at between them.
    auto addBatch = [&] {
        for (int r = 0; r < (timed ? 1 : static_cast<int>(*runs)); ++r) {
            for (const Start& s : starts) {
                if (keptOut(s, nextSeed)) continue;
                Job j{s, nextSeed, {}};
                if (*secondsOption > 0) j.options.seconds = *secondsOption;
                list.push_back(j);
            }
            ++nextSeed;
        }
        // After the set's own seeds 1 and 2, nextSeed stands at 3, which is the first seed plus
        // the runs, so the extra runs join that first batch. An extra whose name belongs to no
        // start adds nothing.
        if (ciSet && nextSeed == static_cast<std::uint32_t>(*seed) + static_cast<std::uint32_t>(*runs))
            for (const auto& [name, extra] : kCiExtra)
                for (const Start& s : starts)
                    if (s.Name() == name) list.push_back(Job{s, extra, {}});
    };
    if (!args.Has("replay")) addBatch();

    int totalRuns = 0, totalBreaks = 0;
    // The archive: each cell of each start reached, how many runs stood in it, and the road there.
    struct ArchiveCell {
        int visits = 0;
        Start start;
        // The seed, the road and the time are those of the first run that reached the cell; later
        // visits only raise the count.
        std::uint32_t seed = 0;
        Json road;
        double at = 0;
    };
    // The key is the start's name, " | " and the cell, so the same cell reached from two starts is
    // two entries. addReturns cuts the key at that mark to get the cell back.
    std::map<std::string, ArchiveCell> archive;
    explore::KindStarts kindStarts;
    // The levels judged for what every level must reach: each one its starts play, in their
    // order, then any other a run played (from the menu).
    std::vector<std::string> startLevels;
    if (!replayArgs)
        for (const Start& s : starts)
            if (s.kind == Start::Kind::Level || (s.kind == Start::Kind::Script && s.inLevel)) {
                // The variant is left out, so ep1-level3A and ep1-level3B are judged together as
                // ep1-level3, and what one of them reaches counts for both.
                const std::string level = "ep" + std::to_string(s.episode) + "-level" + std::to_string(s.level);
                if (std::find(startLevels.begin(), startLevels.end(), level) == startLevels.end())
                    startLevels.push_back(level);
            }
    // Worked out afresh at each call, because kindStarts grows with each batch and a run from the
    // menu can enter a level that no start plays. A kind beginning with "ep" carries its level's
    // name up to the first blank.
    auto judgedLevels = [&] {
        std::vector<std::string> out = startLevels;
        for (const auto& [kind, where] : kindStarts)
            if (kind.rfind("ep", 0) == 0)
                if (const std::string level = kind.substr(0, kind.find(' '));
                    std::find(out.begin(), out.end(), level) == out.end())
                    out.push_back(level);
        return out;
    };
    // Runs spent from the cells visited least, each down its road and on with fresh random input.
    int round = 0, returnRounds = 0, lackingRounds = 0;
    // `lackingOnly`: only runs toward what a level still lacks, none from the least visited.
    auto addReturns = [&](bool lackingOnly) {
        ++round;
        using Entry = const std::pair<const std::string, ArchiveCell>*;
        std::vector<Entry> order;
        for (const auto& entry : archive) order.push_back(&entry);
        // Cells with equal visits keep the order of their keys, so the same archive gives the same
        // choice again.
        std::stable_sort(order.begin(), order.end(),
                         [](Entry a, Entry b) { return a->second.visits < b->second.visits; });
        // First the cells a step short of what a level still lacks (the revive screen short of
        // its escape, a catch short of the fail screen, a chase short of the catch, a step of the
        // step tutorial short of the next), the least visited of each; then the least visited.
        std::vector<Entry> chosen;
        std::set<Entry> taken;
        // Limits both the cells looked up for one missed thing and the runs spent on it, so that a
        // single hard goal does not use up the whole round.
        constexpr std::size_t kTries = 6;
        // On the left is how a missed thing's name begins, on the right the cell parts from which
        // it may be close. The first row that fits is used, so a more special beginning would have
        // to stand before a general one.
        const std::vector<std::pair<std::string, std::vector<std::string>>> before = {
            {"path: the revive screen's escape", {"screen=ReviveScreen(Clone)", "her=catch"}},
            {"hold: the level's fail screen", {"screen=ReviveScreen(Clone)", "her=catch", "hazard="}},
            {"her: catch", {"her=chase", "her=walk to the pupil"}},
            {"her: chase", {"her=walk to the pupil", "her=routine"}},
            {"hold: the level's win", {"her=cinematic"}},
            {"tutorial: ", {"tutorial="}},
        };
        // The step of a step tutorial listed before `step` in `level`, as a cell part.
        auto stepBefore = [&](const std::string& level, const std::string& step) -> std::string {
            std::string previous;
            // The keys are sorted, so the steps of one level lie next to each other and the walk
            // starts at the first of them. For listed steps A, B, C the step before C gives
            // "tutorial=B;", whose closing mark keeps it from matching a longer name. The first
            // step, or one not listed, gives plain "tutorial=", which fits any step.
            const std::string listed = level + " tutorial step ";
            for (auto it = kindStarts.lower_bound(listed); it != kindStarts.end() && it->first.rfind(listed, 0) == 0;
                 ++it) {
                const std::string name = it->first.substr(it->first.find(": ") + 2);
                if (name == step) return previous.empty() ? "tutorial=" : "tutorial=" + previous + ";";
                previous = name;
            }
            return "tutorial=";
        };
        for (const explore::LevelReach& lacking : explore::JudgeReach(kindStarts, judgedLevels(), false).levels)
            for (const std::string& kind : lacking.missed)
                for (auto [what, steps] : before) {
                    const std::string& level = lacking.level;
                    if (kind.rfind(what, 0) != 0) continue;
                    // `steps` is this loop's own copy of the row, so putting the worked-out step
                    // in it leaves the table as it was for the next level.
                    if (what == "tutorial: ") steps = {stepBefore(level, kind.substr(what.size()))};
                    std::vector<Entry> found;
                    // `order` has the least visited first, so the cells collected here are the
                    // least visited ones that fit.
                    for (Entry e : order) {
                        if (found.size() == kTries) break;
                        // With a mark at both ends each part can be looked up whole:
                        // ";level=ep1-level1;" is not found in a cell of ep1-level10. The parts in
                        // `steps` have no closing mark unless stepBefore gave one, so "hazard="
                        // fits whatever value follows.
                        const std::string cell = ";" + e->first.substr(e->first.find(" | ") + 3) + ";";
                        if (cell.find(";level=" + level + ";") == std::string::npos || taken.count(e)) continue;
                        for (const std::string& step : steps)
                            if (cell.find(";" + step) != std::string::npos) {
                                found.push_back(e);
                                break;
                            }
                    }
                    // A few tries, the few cells there are tried again with other seeds.
                    for (std::size_t k = 0; !found.empty() && k < kTries && static_cast<int>(chosen.size()) < returns;
                         ++k) {
                        // Walks round the cells found: two of them are taken as 0, 1, 0, 1, 0, 1,
                        // six runs in all, unless the round's quota is full before that. Their
                        // places in `chosen` differ, and with them their seeds.
                        chosen.push_back(found[k % found.size()]);
                        taken.insert(found[k % found.size()]);
                    }
                    break;
                }
        // Fills what is left of the quota with the least visited cells not yet taken. In a round
        // for lacking things this is skipped, so `chosen` may stay empty, and the main loop then
        // knows that there is nowhere to go on from.
        if (!lackingOnly)
            for (Entry e : order)
                if (static_cast<int>(chosen.size()) < returns && !taken.count(e)) chosen.push_back(e), taken.insert(e);
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const ArchiveCell& cell = chosen[k]->second;
            // The round and the place in the list both shift the seed, so a cell picked twice
            // plays different input after its road. Seed 1 in round 2 at place 3 gives 1 + 15838 +
            // 3 = 15842. The sum is unsigned and wraps around at the top.
            Job j{cell.start, cell.seed + static_cast<std::uint32_t>(round) * 7919u + static_cast<std::uint32_t>(k), {}};
            if (keptOut(j.start, j.seed)) continue;
            j.options.prefix = cell.road;
            // As long again after the cell as a script's moment plays.
            j.options.seconds = cell.at + std::min(40.0, cell.start.RandomSeconds());
            list.push_back(j);
        }
    };
    // The kinds already sent to be shortened, kept over all batches, because shortening replays
    // the run many times and is worth it once for a kind.
    std::set<std::string> shrunk;
    struct Seen {
        int count = 0;
        std::string replay;
    };
    // Breaks grouped by KindOf for the closing summary, with the breaks of the two-game pairs
    // added at the end.
    std::map<std::string, Seen> kinds;
    auto report = [&](const std::vector<Job>& batch, const std::vector<Outcome>& results) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            ++totalRuns;
            if (args.Has("verbose")) {
                std::string kindList;
                for (const std::string& k : results[i].kinds) kindList += (kindList.empty() ? "" : "; ") + k;
                std::printf("run %s seed %u%s: %.1f s, %d frames, %zu actions, %zu cells (%s)\n",
                            batch[i].start.Name().c_str(), batch[i].seed,
                            batch[i].options.prefix ? " from a cell" : "", results[i].seconds, results[i].frames,
                            results[i].actions.size(), results[i].cells.size(), kindList.c_str());
            }
            // A set of start names, so ten runs from one start count once: the summary tells in
            // how many starts a kind was reached, not how often.
            for (const std::string& k : results[i].kinds) kindStarts[k].insert(batch[i].start.Name());
            for (const auto& c : results[i].cells) {
                ArchiveCell& a = archive[batch[i].start.Name() + " | " + c.cell];
                // True on the first visit alone. The road is worked out then and kept, so later
                // runs cannot change the way back to a cell.
                if (!a.visits++) {
                    a.start = batch[i].start;
                    a.seed = batch[i].seed;
                    a.road = explore::RoadOf(results[i], c);
                    a.at = c.at;
                }
            }
            if (args.Has("verbose") && batch.size() == 1) std::printf("%s\n", results[i].actions.dump().c_str());
            for (const Break& b : results[i].breaks) {
                ++totalBreaks;
                std::printf("break %s %s seed %u at %.2fs: %s\n", b.rule.c_str(), batch[i].start.Name().c_str(),
                            batch[i].seed, b.at, b.what.c_str());
                std::fflush(stdout);
                // A replay already has its files. Its breaks are printed and counted, but nothing
                // is written or shortened again.
                if (args.Has("replay")) continue;
                std::error_code ec;
                std::filesystem::create_directories(out, ec);
                const std::string name = Dashed(batch[i].start.Name()) + "-seed" + std::to_string(batch[i].seed) +
                                         (batch[i].options.prefix ? "-from-a-cell" : "") + "-" + Dashed(b.rule);
                // The first of each kind is shortened; the others (mostly the same fault met from
                // other starts) keep their whole run.
                Json script = results[i].actions;
                // The insert comes first, so the kind is marked as done even when the time test
                // then says no. Time 0 is what RunAll gives a run that died, and such a run has no
                // moments to drop.
                if (shrunk.insert(KindOf(b)).second && b.at > 0)
                    script = Shrink(batch[i], results[i], b, jobs, temp);
                std::ofstream(out / (name + ".json")) << script.dump(1) << "\n";
                char secs[32];
                std::snprintf(secs, sizeof secs, "%.2f", b.at + 1);
                // Written on one line because the replay reads just the first. The content's path
                // is made absolute so that the replay can be played from another folder.
                std::ofstream(out / (name + ".args"))
                    << batch[i].start.PlayArgs(batch[i].seed, std::filesystem::absolute(gContent->root()).lexically_normal())
                    << " --seconds " << secs << "\n";
                // Every replay has its store, an empty one for a fresh install.
                std::filesystem::remove(out / (name + ".db"), ec);
                explore::FillStore(batch[i].start, out / (name + ".db"));
                if (!std::filesystem::exists(out / (name + ".db"))) platform::PreferenceStore::Open(out / (name + ".db"));
                std::printf("  replay %s (%zu actions)\n", (out / (name + ".json")).c_str(), script.size());
                Seen& seen = kinds[KindOf(b)];
                // The first break of a kind here is also the one that `shrunk` let through, since
                // both go by KindOf, so the replay named in the summary is the shortened one where
                // there is one.
                if (!seen.count++) seen.replay = (out / (name + ".json")).string();
            }
        }
    };
    while (true) {
        // The list is copied and emptied before the runs start, because addReturns and addBatch
        // fill it again for the next turn while the report still needs the jobs just played.
        const std::vector<Job> batch = list;
        list.clear();
        report(batch, RunAll(batch, jobs, temp));
        // After the seeds come the return rounds: three for the CI set, otherwise one for each
        // batch. Each is played and reported before the next is chosen, so it starts from the
        // cells and counts the one before it left.
        if (!replayArgs && returns > 0 && returnRounds < (timed ? 1 : ciSet ? kCiReturnRounds : 1)) {
            ++returnRounds;
            addReturns(false);
            continue;
        }
        // What must be reached and is still missed gets a few more rounds of its own, so a
        // change that only moves the random player's way there does not fail the set.
        if (!replayArgs && returns > 0 && mustReach && lackingRounds < kLackingRounds &&
            !explore::JudgeReach(kindStarts, judgedLevels(), false).Missed().empty()) {
            ++lackingRounds;
            addReturns(true);
            // With no cell from which a lacking thing could be reached there is nothing to play,
            // and the session goes on to its end or to its next batch.
            if (!list.empty()) continue;
        }
        if (!timed) break;
        // The clock is read between batches only, so a batch begun in time is finished, along with
        // its return rounds, even if it runs past the limit.
        if (std::chrono::steady_clock::now() - began > std::chrono::duration<double>(soloMinutes * 60)) break;
        addBatch();
        returnRounds = lackingRounds = 0;
    }
    if (withOnline) {
        explore::OnlineTally tally;
        // What is left is measured, not assumed: if the single game took 41 of 50 minutes, the
        // pairs get 9. The floor of 0.01 matters because onlineOptions takes 0 as "no time limit"
        // and would count pairs by --runs instead.
        const double left = *minutes - std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60;
        if (explore::ExploreOnline(onlineOptions(std::max(left, 0.01)), &tally) == 2)
            std::fprintf(stderr, "pranklore explore: the two-game start was left out\n");
        totalRuns += tally.runs;
        // These breaks come with a replay already written, so they are only counted and grouped
        // with the others.
        for (const auto& [b, replay] : tally.breaks) {
            ++totalBreaks;
            Seen& seen = kinds[KindOf(b)];
            if (!seen.count++) seen.replay = replay;
        }
    }
    // The same fault met from many starts is one kind: each once, with how often and its
    // shortened replay.
    if (!kinds.empty()) {
        std::printf("%zu kinds of break:\n", kinds.size());
        for (const auto& [kind, seen] : kinds)
            std::printf("  %dx %s\n     replay %s\n", seen.count, kind.c_str(), seen.replay.c_str());
    }
    // What was reached: every kind of cell part, in how many starts.
    if (!archive.empty()) {
        std::printf("%zu cells reached; of each kind, in how many starts:\n", archive.size());
        // Kinds beginning with "ep" belong to a single level and are left out of this list; they
        // feed the judgement by level below.
        for (const auto& [kind, where] : kindStarts)
            if (kind.rfind("ep", 0) != 0) std::printf("  %s: %zu\n", kind.c_str(), where.size());
    }
    // What every level and the game must reach, and what was missed of it.
    std::vector<std::string> missed;
    if (!replayArgs) {
        // Judged once more after the last batch. The two-game pairs add to the counts of runs and
        // breaks but not to kindStarts, so nothing they reach is credited here.
        const explore::ReachReport reach = explore::JudgeReach(kindStarts, judgedLevels(), true);
        std::fputs(explore::DescribeReach(reach).c_str(), stdout);
        missed = reach.Missed();
    }
    // The account of what was reached is printed for every session but a replay; the "missed"
    // lines come only where a miss also decides the exit code.
    if (mustReach && !missed.empty()) {
        for (const std::string& m : missed) std::printf("missed %s\n", m.c_str());
        std::printf("%zu missed of what the levels and the game must reach (a seed that reaches it, found with\n"
                    "--start and --runs, joins the CI set's extra runs; a path no seed reaches for sure gets a short\n"
                    "shipped script)\n",
                    missed.size());
    }
    std::printf("%d runs, %d breaks\n", totalRuns, totalBreaks);
    // A miss without --must-reach or the CI set leaves the exit code at 0, while a single break
    // makes it 1 in either case.
    return totalBreaks || (mustReach && !missed.empty()) ? 1 : 0;
}
