#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "explore/Rules.h"
#include "explore/Run.h"
#include "platform/core/Content.h"
#include "platform/storage/PreferenceStore.h"

namespace {

const char* kHelp =
    "usage: pranklore explore [--start level|menu|teaser|match|NAME] [--seed N] [--runs R] [--minutes M]\n"
    "                         [--seconds S] [--out DIR] [--jobs J] [--content DIR]\n"
    "       pranklore explore --replay FILE.json\n"
    "\n"
    "Plays seeded random input that a player could give at that moment (a press of a button that\n"
    "is shown and pressable, the joystick, the look pad, the back key, the app going to the\n"
    "background and back, waits) and checks the game's rules after every frame:\n"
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
    "\n"
    "Starts: every variant of every level from a fresh store and from a store after several\n"
    "plays (ep1-level3B, ep1-level3B-played), the menu from a fresh store, the teaser scene and\n"
    "the match against the bot (entered through the menu). Each run is its own process.\n"
    "Without options it plays the set CI runs: every start with seeds 1 and 2.\n"
    "\n"
    "  --start S      only these starts: a kind (level, menu, teaser, match) or a start's name\n"
    "  --seed N       the first seed (default 1); a run's seed seeds the game and the player\n"
    "  --runs R       seeds per start (default 2)\n"
    "  --minutes M    play fresh seeds (from the clock) over the starts until M minutes have passed\n"
    "  --seconds S    game seconds per run (default: 90 for a level, 180 the menu, 120 the\n"
    "                 teaser, 240 the match)\n"
    "  --jobs J       runs at a time (default: the machine's processors)\n"
    "  --out DIR      where replays are written (default explore-breaks)\n"
    "  --replay FILE  plays a replay written before (FILE.json beside its .args) and checks it\n"
    "  --verbose      a line for every run: its start, seed, length and actions\n"
    "\n"
    "Each break prints a line 'break <rule> <start> seed <N> at <t>s: <what>' and writes its\n"
    "replay, shortened by dropping actions while the same rule still breaks: DIR/NAME.json (an\n"
    "input script), DIR/NAME.args (the runner's arguments it needs) and DIR/NAME.db (the store it\n"
    "starts from; play a copy of it):\n"
    "  cp DIR/NAME.db /tmp/s.db; pranklore $(cat DIR/NAME.args) --script DIR/NAME.json --save /tmp/s.db\n"
    "The run ends with 'N runs, M breaks' and exits 1 when anything broke.\n";

using explore::Break;
using platform::Json;
using explore::Outcome;
using explore::RunOptions;
using explore::Start;

std::shared_ptr<platform::Content> gContent;

struct Job {
    Start start;
    std::uint32_t seed = 1;
    RunOptions options;
};

Json OutcomeJson(const Outcome& o) {
    Json j;
    j["breaks"] = Json::array();
    for (const Break& b : o.breaks) j["breaks"].push_back({{"rule", b.rule}, {"at", b.at}, {"what", b.what}});
    j["actions"] = o.actions;
    j["prefix"] = o.prefix;
    j["seconds"] = o.seconds;
    j["frames"] = o.frames;
    return j;
}

Outcome OutcomeOf(const Json& j) {
    Outcome o;
    for (const Json& b : j.at("breaks"))
        o.breaks.push_back(Break{b.at("rule").get<std::string>(), b.at("at").get<double>(), b.at("what").get<std::string>()});
    o.actions = j.at("actions");
    o.prefix = j.at("prefix").get<std::size_t>();
    o.seconds = j.at("seconds").get<double>();
    o.frames = j.at("frames").get<int>();
    return o;
}

/// Runs the jobs, `jobs` at a time, each in a forked process of its own: the game's state is
/// process-wide. A process that dies is a break of its own.
std::vector<Outcome> RunAll(const std::vector<Job>& list, int jobs, const std::filesystem::path& temp,
                            const std::function<void(std::size_t, const Outcome&)>& done = {}) {
    std::vector<Outcome> results(list.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    auto file = [&](std::size_t i, const char* ext) { return temp / ("run" + std::to_string(i) + ext); };
    while (next < list.size() || !running.empty()) {
        while (next < list.size() && static_cast<int>(running.size()) < jobs) {
            const std::size_t i = next++;
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                alarm(600);
                const Job& job = list[i];
                std::error_code ec;
                std::filesystem::path store = file(i, ".db");
                std::filesystem::remove(store, ec);
                // Nothing of the game's own output: the rules read it.
                if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) {
                    dup2(devnull, 1);
                    dup2(devnull, 2);
                }
                const Outcome o = explore::Play(gContent, job.start, job.seed, job.options, store);
                std::ofstream(file(i, ".json")) << OutcomeJson(o).dump();
                std::filesystem::remove(store, ec);
                std::filesystem::remove(store.string() + "-wal", ec);
                std::filesystem::remove(store.string() + "-shm", ec);
                std::fflush(nullptr);
                _exit(0);
            }
            if (pid < 0) {
                results[i].breaks.push_back(Break{explore::rule::kNoError, 0, "could not start a run"});
                continue;
            }
            running[pid] = i;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const std::size_t i = it->second;
        running.erase(it);
        std::ifstream in(file(i, ".json"));
        bool read = false;
        if (in && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            try {
                results[i] = OutcomeOf(Json::parse(in));
                read = true;
            } catch (const std::exception&) {
            }
        }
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
        if (fresh || out.empty()) out.push_back(Moment{at, {}});
        fresh = false;
        out.back().actions.push_back(a);
    }
    return out;
}

Json ScriptOf(const Json& actions, std::size_t prefix, const std::vector<Moment>& moments) {
    Json out = Json::array();
    for (std::size_t i = 0; i < prefix; ++i) out.push_back(actions[i]);
    double at = 0;
    for (const Moment& m : moments) {
        if (m.at - at > 1e-9) out.push_back({{"wait", m.at - at}});
        at = m.at;
        for (const Json& a : m.actions) out.push_back(a);
    }
    return out;
}

/// A break's kind: its rule and what it says with the numbers left out, so a shortened replay
/// shows the same fault (the same object, the same panel) and not just the same rule.
std::string KindOf(const Break& b) {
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
    auto tryOut = [&](const std::vector<std::vector<Moment>>& candidates) -> std::optional<std::size_t> {
        std::vector<Job> list;
        for (const auto& c : candidates) {
            Job j = job;
            j.options.replay = ScriptOf(found.actions, found.prefix, c);
            j.options.seconds = breakAt + 1;
            j.options.stopAt = ruleName;
            list.push_back(std::move(j));
        }
        const auto results = RunAll(list, jobs, temp);
        for (std::size_t i = 0; i < results.size(); ++i)
            for (const Break& b : results[i].breaks)
                if (b.rule == ruleName && KindOf(b) == KindOf(target)) return i;
        return std::nullopt;
    };
    // Only what came before the break can have led to it (a prefix's own length is not known here).
    if (found.prefix == 0)
        moments.erase(std::remove_if(moments.begin(), moments.end(), [&](const Moment& m) { return m.at > breakAt; }),
                      moments.end());
    std::size_t n = 2;
    int tries = 0;
    while (moments.size() >= 1 && tries < 40) {
        n = std::min(n, moments.size());
        std::vector<std::vector<Moment>> complements;
        const std::size_t chunk = (moments.size() + n - 1) / n;
        for (std::size_t start = 0; start < moments.size(); start += chunk) {
            std::vector<Moment> c;
            for (std::size_t i = 0; i < moments.size(); ++i)
                if (i < start || i >= start + chunk) c.push_back(moments[i]);
            complements.push_back(std::move(c));
        }
        ++tries;
        if (auto hit = tryOut(complements)) {
            moments = complements[*hit];
            n = std::max<std::size_t>(n - 1, 2);
            continue;
        }
        if (n >= moments.size()) break;
        n = std::min(moments.size(), n * 2);
    }
    return ScriptOf(found.actions, found.prefix, moments);
}

std::string Dashed(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '-';
    return s;
}

std::optional<Start> StartOfArgs(const std::string& args, std::uint32_t& seed, bool played) {
    std::istringstream in(args);
    std::string word;
    std::map<std::string, std::string> values;
    std::string key;
    while (in >> word) {
        if (word.rfind("--", 0) == 0) key = word.substr(2), values[key] = "";
        else if (!key.empty()) values[key] = word, key.clear();
    }
    Start s;
    if (values.count("seed")) seed = static_cast<std::uint32_t>(std::stoul(values["seed"]));
    const std::string scene = values.count("scene") ? values["scene"] : "";
    if (scene == "GamePlay") {
        s.kind = Start::Kind::Level;
        s.episode = std::stoi(values["episode"]);
        s.level = std::stoi(values["level"]);
        s.variant = values["variant"];
        s.played = played;
    } else if (scene == "GamePlayTeaserMode") {
        s.kind = Start::Kind::Teaser;
    } else if (scene.empty()) {
        s.kind = Start::Kind::Menu;
    } else {
        return std::nullopt;
    }
    return s;
}

}  // namespace

int ExploreCommand(int argc, char** argv) {
    const std::set<std::string> options{"start", "seed", "runs", "minutes", "seconds", "out", "jobs", "content", "replay"};
    Args args(argc, argv, 2, options);
    std::set<std::string> known = options;
    known.insert("verbose");
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!args.ok() || !args.Unknown(known).empty() || !args.positional().empty()) {
        std::fprintf(stderr, "pranklore explore: %s\n\n%s", args.ok() ? "unexpected arguments" : args.error().c_str(),
                     kHelp);
        return 2;
    }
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
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto seed = number("seed", 0, 4294967295.0, 1);
    const auto runs = number("runs", 1, 100000, 2);
    const auto minutes = number("minutes", 0, 100000, 0);
    const auto jobsOption = number("jobs", 1, 256, cores);
    const auto secondsOption = number("seconds", 1, 24 * 3600, 0);
    if (!seed || !runs || !minutes || !jobsOption || !secondsOption) return 2;
    const int jobs = static_cast<int>(*jobsOption);

    std::vector<platform::LoadError> errors;
    gContent = platform::Content::Open(ContentDir(args), errors);
    if (!gContent) {
        for (const auto& e : errors) std::fprintf(stderr, "pranklore explore: %s\n", e.ToString().c_str());
        return 1;
    }
    char pattern[] = "/tmp/pranklore-explore-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "pranklore explore: cannot make a temporary folder\n");
        return 1;
    }
    const std::filesystem::path temp = pattern;
    struct Cleanup {
        std::filesystem::path p;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(p, ec);
        }
    } cleanup{temp};
    const std::filesystem::path out = args.Value("out").value_or("explore-breaks");

    std::vector<Job> list;
    if (auto replay = args.Value("replay")) {
        std::filesystem::path file = *replay;
        std::ifstream in(file);
        std::ifstream argsIn(std::filesystem::path(file).replace_extension(".args"));
        std::string line;
        std::getline(argsIn, line);
        Json script;
        try {
            script = Json::parse(in);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pranklore explore: --replay %s: %s\n", replay->c_str(), e.what());
            return 2;
        }
        std::uint32_t s = 1;
        auto start = StartOfArgs(line, s, file.stem().string().find("-played-") != std::string::npos);
        if (!start) {
            std::fprintf(stderr, "pranklore explore: --replay %s: its .args names no start\n", replay->c_str());
            return 2;
        }
        Job j{*start, s, {}};
        j.options.replay = script;
        if (auto sec = line.find("--seconds "); sec != std::string::npos) j.options.seconds = std::stod(line.substr(sec + 10));
        list.push_back(j);
    }

    std::vector<Start> starts;
    for (const Start& s : explore::AllStarts(gContent)) {
        const auto filter = args.Value("start");
        const char* kind = s.kind == Start::Kind::Level ? "level"
                           : s.kind == Start::Kind::Menu ? "menu"
                           : s.kind == Start::Kind::Teaser ? "teaser" : "match";
        if (!filter || *filter == kind || *filter == s.Name()) starts.push_back(s);
    }
    if (starts.empty()) {
        std::fprintf(stderr, "pranklore explore: --start %s names no start\n", args.Value("start")->c_str());
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const bool timed = *minutes > 0;
    std::uint32_t nextSeed = static_cast<std::uint32_t>(*seed);
    if (timed && !args.Has("seed")) nextSeed = static_cast<std::uint32_t>(std::time(nullptr));
    auto addBatch = [&] {
        for (int r = 0; r < (timed ? 1 : static_cast<int>(*runs)); ++r) {
            for (const Start& s : starts) {
                Job j{s, nextSeed, {}};
                if (*secondsOption > 0) j.options.seconds = *secondsOption;
                list.push_back(j);
            }
            ++nextSeed;
        }
    };
    if (!args.Has("replay")) addBatch();

    int totalRuns = 0, totalBreaks = 0;
    std::set<std::string> shrunk;
    struct Seen {
        int count = 0;
        std::string replay;
    };
    std::map<std::string, Seen> kinds;
    auto report = [&](const std::vector<Job>& batch, const std::vector<Outcome>& results) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            ++totalRuns;
            if (args.Has("verbose"))
                std::printf("run %s seed %u: %.1f s, %d frames, %zu actions\n", batch[i].start.Name().c_str(),
                            batch[i].seed, results[i].seconds, results[i].frames, results[i].actions.size());
            if (args.Has("verbose") && batch.size() == 1) std::printf("%s\n", results[i].actions.dump().c_str());
            for (const Break& b : results[i].breaks) {
                ++totalBreaks;
                std::printf("break %s %s seed %u at %.2fs: %s\n", b.rule.c_str(), batch[i].start.Name().c_str(),
                            batch[i].seed, b.at, b.what.c_str());
                std::fflush(stdout);
                if (args.Has("replay")) continue;
                std::error_code ec;
                std::filesystem::create_directories(out, ec);
                const std::string name =
                    batch[i].start.Name() + "-seed" + std::to_string(batch[i].seed) + "-" + Dashed(b.rule);
                // The first of each kind is shortened; the others (mostly the same fault met from
                // other starts) keep their whole run.
                Json script = results[i].actions;
                if (shrunk.insert(KindOf(b)).second && b.at > 0)
                    script = Shrink(batch[i], results[i], b, jobs, temp);
                std::ofstream(out / (name + ".json")) << script.dump(1) << "\n";
                char secs[32];
                std::snprintf(secs, sizeof secs, "%.2f", b.at + 1);
                std::ofstream(out / (name + ".args")) << batch[i].start.PlayArgs(batch[i].seed) << " --seconds " << secs
                                                      << "\n";
                // Every replay has its store, an empty one for a fresh install.
                std::filesystem::remove(out / (name + ".db"), ec);
                explore::FillStore(batch[i].start, out / (name + ".db"));
                if (!std::filesystem::exists(out / (name + ".db"))) platform::PreferenceStore::Open(out / (name + ".db"));
                std::printf("  replay %s (%zu actions)\n", (out / (name + ".json")).c_str(), script.size());
                Seen& seen = kinds[KindOf(b)];
                if (!seen.count++) seen.replay = (out / (name + ".json")).string();
            }
        }
    };
    while (true) {
        const std::vector<Job> batch = list;
        list.clear();
        report(batch, RunAll(batch, jobs, temp));
        if (!timed) break;
        if (std::chrono::steady_clock::now() - began > std::chrono::duration<double>(*minutes * 60)) break;
        addBatch();
    }
    // The same fault met from many starts is one kind: each once, with how often and its
    // shortened replay.
    if (!kinds.empty()) {
        std::printf("%zu kinds of break:\n", kinds.size());
        for (const auto& [kind, seen] : kinds)
            std::printf("  %dx %s\n     replay %s\n", seen.count, kind.c_str(), seen.replay.c_str());
    }
    std::printf("%d runs, %d breaks\n", totalRuns, totalBreaks);
    return totalBreaks ? 1 : 0;
}
