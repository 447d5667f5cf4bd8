#include "explore/Online.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "explore/Run.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/core/Content.h"
#include "platform/core/Enum.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetService.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"

namespace explore {

using platform::Json;

/// Notes each time the other player leaves the room: the moment this side heard of a leave.
struct MatchWatch::RoomWatch : platform::net::NetListener {
    explicit RoomWatch(MatchWatch& watch) : watch_(watch) { platform::net::NetService::Current().AddCallbackTarget(this); }
    ~RoomWatch() override { platform::net::NetService::Current().RemoveCallbackTarget(this); }
    void OnPlayerLeftRoom(const platform::net::NetPlayer&) override { watch_.Note("opponent left"); }
    MatchWatch& watch_;
};

MatchWatch::MatchWatch(platform::World& world) : world_(world), room_(std::make_unique<RoomWatch>(*this)) {
    using platform::sdk::AnalyticsEventKind;
    listener_ = platform::sdk::Analytics::Current().AddListener([this](const platform::sdk::AnalyticsEvent& e) {
        if (e.kind == AnalyticsEventKind::Design && e.eventId.rfind("Multiplayer:", 0) == 0) Note("design " + e.eventId);
        if (e.kind != AnalyticsEventKind::Resource) return;
        if (e.itemType == "MultiplayerFees") Note("fee " + std::to_string(static_cast<int>(e.amount)));
        if (e.itemType.rfind("MultiplayerRewardFor", 0) == 0)
            Note("reward " + std::to_string(static_cast<int>(e.amount)) + " " + e.itemType);
    });
}

MatchWatch::~MatchWatch() { platform::sdk::Analytics::Current().RemoveListener(listener_); }

void MatchWatch::Note(const std::string& what) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    log_.push_back({{"at", world_.unscaledTime()}, {"wall", wall}, {"what", what}});
}

void MatchWatch::AfterFrame() {
    GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
    MultiplayerUIController* screens = match ? match->mUIControllerMultiplayer.get() : nullptr;
    const void* shown = nullptr;
    const char* result = nullptr;
    if (screens) {
        const std::pair<platform::GameObject*, const char*> all[] = {{screens->LevelWinScreen.get(), "won"},
                                                                     {screens->LevelFailScreen.get(), "lost"},
                                                                     {screens->LevelDrawScreen.get(), "draw"}};
        for (const auto& [screen, name] : all)
            if (screen && screen->activeInHierarchy()) shown = screen, result = name;
    }
    if (shown && shown != shown_)
        Note(std::string("result ") + result + " " + platform::EnumName(CentralVariables::Curr_Mission_State) +
             (CentralVariables::isLocalMultiplayer ? " bot" : " online"));
    shown_ = shown;
}

namespace {

/// Game seconds a wall second: the pace scripts/play-online plays a match at.
constexpr double kPace = 8;
/// The room server's heartbeat and the games' (wall seconds).
constexpr int kHeartbeat = 3;
/// Game seconds a side may take to hear of what the other did (a heartbeat and more, at the pace).
constexpr double kHearing = 40;
/// Game seconds the second of two games sets off after the first: well inside the match
/// search's 30 s, well past a lobby's answer.
constexpr double kSecondLag = 12;


/// The starts the two games play, by the run's seed: the menu's way into the match on both
/// sides, or a shipped two-game script's moment on each.
const std::pair<const char*, const char*> kPairs[] = {
    {"match", "match"},
    {"script:online_match_thief", "script:online_match_teacher"},
    {"script:online_rematch_thief", "script:online_rematch_teacher"},
    {"script:online_escape_thief", "script:online_escape_teacher"},
    {"script:online_decline_thief", "script:online_decline_teacher"},
    {"script:online_match_thief", "match"},
};

Start StartNamed(const std::string& name) {
    Start s;
    if (name == "match") {
        s.kind = Start::Kind::Match;
    } else {
        s.kind = Start::Kind::Script;
        s.script = name.substr(name.find(':') + 1);
    }
    return s;
}

struct Side {
    Start start;
    std::uint32_t seed = 1;
    std::optional<Json> replay;
};

struct Pair {
    std::uint32_t seed = 1;
    Side sides[2];
    double seconds = 300;
};

const char* const kWho[] = {"first", "second"};

std::filesystem::path RoomServerBinary() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "room_server" / "room_server";
}

/// Starts a room server on a free loopback port, paced as the games are; its address, or empty.
std::string StartServer(const std::filesystem::path& temp, double wallSeconds, pid_t& pid) {
    const std::filesystem::path log = temp / "server.log";
    const std::string binary = RoomServerBinary().string();
    const std::string rate = std::to_string(static_cast<int>(60 * kPace)) + ":" + std::to_string(static_cast<int>(120 * kPace));
    const std::string transform =
        std::to_string(static_cast<int>(40 * kPace)) + ":" + std::to_string(static_cast<int>(80 * kPace));
    const std::string exitAfter = std::to_string(static_cast<int>(wallSeconds) + 40);
    const std::string heartbeat = std::to_string(kHeartbeat);
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 1), dup2(fd, 2);
        execl(binary.c_str(), binary.c_str(), "--port", "0", "--heartbeat", heartbeat.c_str(), "--exit-after",
              exitAfter.c_str(), "--rate", rate.c_str(), "--transform-rate", transform.c_str(), nullptr);
        _exit(127);
    }
    if (pid < 0) return "";
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(log);
        std::string line;
        if (std::getline(in, line) && line.rfind("listening ", 0) == 0) return line.substr(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return "";
}

/// Plays one side in a forked process, through the server at `address`.
pid_t StartSide(const std::shared_ptr<platform::Content>& content, const Pair& pair, int who,
                const std::string& address, const std::filesystem::path& temp) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    alarm(static_cast<unsigned>(pair.seconds / kPace) + 120);
    if (int devnull = open("/dev/null", O_WRONLY); devnull >= 0) dup2(devnull, 1), dup2(devnull, 2);
    const Side& side = pair.sides[who];
    const std::filesystem::path store = temp / (std::string(kWho[who]) + ".db");
    std::error_code ec;
    std::filesystem::remove(store, ec);
    Outcome o;
    std::string problem;
    if (!platform::net::NetService::Current().UseServer(address, problem)) {
        o.breaks.push_back(Break{explore::rule::kNoError, 0, "the room server " + address + " cannot be used: " + problem});
    } else {
        platform::net::NetService::Current().SetServerHeartbeat(kHeartbeat);
        RunOptions options;
        options.seconds = pair.seconds;
        options.replay = side.replay;
        options.realtime = kPace;
        // A script's moment may come before its way into the match: the rest of the run is random.
        options.randomSeconds = pair.seconds;
        options.matchLog = true;
        o = Play(content, side.start, side.seed, options, store);
        // Hung up cleanly, as the runner does, so the other hears of it at once.
        platform::net::NetService::Current().Disconnect();
    }
    std::ofstream(temp / (std::string(kWho[who]) + ".json")) << OutcomeJson(o).dump();
    std::fflush(nullptr);
    _exit(0);
}

/// A side's log read as its matches: when each began and each result it showed.
struct Log {
    struct Entry {
        double at;
        std::string what;
    };
    std::vector<Entry> all;
    double end = 0;
    std::vector<Entry> Where(const std::string& prefix) const {
        std::vector<Entry> out;
        for (const Entry& e : all)
            if (e.what.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

/// The result words of "result won Caught online": {"won", "Caught"}.
std::pair<std::string, std::string> ResultOf(const std::string& what) {
    std::istringstream in(what);
    std::string word, result, reason;
    in >> word >> result >> reason;
    return {result, reason};
}

/// Where a log's game clock started on the wall clock (seconds), by its first line that tells
/// (the earliest, before the game could fall behind its pace); none without one.
std::optional<double> ClockStart(const Json& log, double pace) {
    for (const Json& e : log)
        if (e.contains("wall")) return e.at("wall").get<double>() - e.at("at").get<double>() / pace;
    return std::nullopt;
}

}  // namespace

Json OnFirstClock(const Json& first, const Json& second, double pace, double& secondEnd) {
    const std::optional<double> a = ClockStart(first, pace), b = ClockStart(second, pace);
    if (!a || !b) return second;
    const double shift = (*b - *a) * pace;
    Json out = second;
    for (Json& e : out) e["at"] = e.at("at").get<double>() + shift;
    secondEnd += shift;
    return out;
}

std::vector<Break> CrossRules(const Json& firstLog, double firstEnd, const Json& secondLog, double secondEnd) {
    Log logs[2];
    for (int s = 0; s < 2; ++s) {
        for (const Json& e : s == 0 ? firstLog : secondLog)
            logs[s].all.push_back({e.at("at").get<double>(), e.at("what").get<std::string>()});
        logs[s].end = s == 0 ? firstEnd : secondEnd;
    }
    std::vector<Break> out;
    auto broke = [&](const char* rule, double at, const std::string& what) { out.push_back(Break{rule, at, what}); };
    std::vector<Log::Entry> results[2], starts[2], found[2];
    for (int s = 0; s < 2; ++s) {
        for (const Log::Entry& e : logs[s].Where("result "))
            if (e.what.size() > 7 && e.what.compare(e.what.size() - 7, 7, " online") == 0) results[s].push_back(e);
        starts[s] = logs[s].Where("design Multiplayer:MatchStart:");
        // A match found is a match even when it never starts: an opponent who leaves in the
        // versus intro or the objective count gives the Left win there, and its fee was taken.
        found[s] = logs[s].Where("design Multiplayer:MatchFound:");
    }
    // One result a match on each side: a match started shows its result once.
    for (int s = 0; s < 2; ++s)
        for (std::size_t i = 1; i < results[s].size(); ++i) {
            bool began = false;
            for (const std::vector<Log::Entry>* begins : {&starts[s], &found[s]})
                for (const Log::Entry& st : *begins) began |= st.at > results[s][i - 1].at && st.at <= results[s][i].at;
            if (!began)
                broke(rule::kOneResultEach, results[s][i].at,
                      std::string("the ") + kWho[s] + " was shown a second result (" + results[s][i].what +
                          ") with no match begun since its " + results[s][i - 1].what);
        }
    // The two agree on each match's result: won against lost, or a draw on both. A side's
    // results are not one a match: a player who leaves (home from the pause, Cancel or a
    // private search in the versus intro) is shown none for the match he left, while the
    // other wins it by the leave. So results pair by the match they end, whose beginning both
    // sides see in the same moment: the match found (the join) or the rematch started.
    std::vector<double> begins[2];
    for (int s = 0; s < 2; ++s) {
        for (const std::vector<Log::Entry>& kind : {found[s], logs[s].Where("design Multiplayer:Rematch:Start")})
            for (const Log::Entry& e : kind) begins[s].push_back(e.at);
        // A log that tells no match found (one written by hand) has its matches' starts.
        if (begins[s].empty())
            for (const Log::Entry& e : starts[s]) begins[s].push_back(e.at);
        std::sort(begins[s].begin(), begins[s].end());
    }
    auto beginOf = [&](int s, double at) -> std::optional<double> {
        std::optional<double> b;
        for (double t : begins[s])
            if (t <= at) b = t;
        return b;
    };
    auto nearest = [&](int s, double at) -> std::optional<double> {
        std::optional<double> n;
        for (double t : begins[s])
            if (!n || std::abs(t - at) < std::abs(*n - at)) n = t;
        return n;
    };
    // One match: each side's beginning is the other's nearest (no result begun: both none).
    auto sameMatch = [&](const Log::Entry& a, const Log::Entry& b) {
        const std::optional<double> ba = beginOf(0, a.at), bb = beginOf(1, b.at);
        if (!ba || !bb) return !ba && !bb;
        return nearest(1, *ba) == bb && nearest(0, *bb) == ba;
    };
    std::vector<bool> paired[2] = {std::vector<bool>(results[0].size()), std::vector<bool>(results[1].size())};
    for (std::size_t i = 0; i < results[0].size(); ++i)
        for (std::size_t j = 0; j < results[1].size(); ++j) {
            if (paired[1][j] || !sameMatch(results[0][i], results[1][j])) continue;
            paired[0][i] = paired[1][j] = true;
            const auto [a, why] = ResultOf(results[0][i].what);
            const auto [b, whyB] = ResultOf(results[1][j].what);
            const bool agree = (a == "won" && b == "lost") || (a == "lost" && b == "won") || (a == "draw" && b == "draw");
            if (!agree || why != whyB)
                broke(rule::kOneResultEach, std::max(results[0][i].at, results[1][j].at),
                      "match " + std::to_string(i + 1) + ": the first was shown '" + results[0][i].what +
                          "', the second '" + results[1][j].what + "'");
            break;
        }
    // A result on one side only: the other had left (or its run ended), else it was never told.
    for (int s = 0; s < 2; ++s)
        for (std::size_t i = 0; i < results[s].size(); ++i) {
            if (paired[s][i]) continue;
            const Log& other = logs[1 - s];
            if (ResultOf(results[s][i].what).second == "Left" || other.end < results[s][i].at + kHearing) continue;
            broke(rule::kOneResultEach, results[s][i].at,
                  std::string("the ") + kWho[s] + " was shown '" + results[s][i].what + "' and the " + kWho[1 - s] +
                      " no result for that match by " + std::to_string(static_cast<int>(other.end)) + " s");
        }
    // Each win paid its reward once, nothing else paid one; a fee for each match begun, at most.
    for (int s = 0; s < 2; ++s) {
        int wins = 0;
        for (const Log::Entry& e : logs[s].Where("result won ")) wins += 1, (void)e;
        const auto rewards = logs[s].Where("reward ");
        if (static_cast<int>(rewards.size()) != wins)
            broke(rule::kPaidOnce, rewards.empty() ? logs[s].end : rewards.back().at,
                  std::string("the ") + kWho[s] + " won " + std::to_string(wins) + " matches and was paid " +
                      std::to_string(rewards.size()) + " rewards");
        const auto fees = logs[s].Where("fee ");
        // Each match found charges its fee, and each rematch started.
        const std::size_t begun =
            std::max(starts[s].size() + logs[s].Where("design Multiplayer:BotMatchStart:").size(),
                     found[s].size() + logs[s].Where("design Multiplayer:Rematch:Start").size() +
                         logs[s].Where("design Multiplayer:Bot:Rematch:Start").size());
        // The fee of a search still under way is paid before its match begins.
        if (fees.size() > begun + 1)
            broke(rule::kPaidOnce, fees.back().at,
                  std::string("the ") + kWho[s] + " paid " + std::to_string(fees.size()) + " fees for " +
                      std::to_string(begun) + " matches begun");
    }
    // A rematch one asked for and the other accepted begins on both.
    for (int s = 0; s < 2; ++s)
        for (const Log::Entry& yes : logs[s].Where("design Multiplayer:Rematch:InviteResponse:Yes")) {
            if (logs[0].end < yes.at + kHearing || logs[1].end < yes.at + kHearing) continue;
            for (int t = 0; t < 2; ++t) {
                bool began = false;
                for (const Log::Entry& st : starts[t]) began |= st.at >= yes.at - 1 && st.at <= yes.at + kHearing;
                if (!began)
                    broke(rule::kRematchOnBoth, yes.at + kHearing,
                          std::string("the ") + kWho[s] + " accepted a rematch at " + std::to_string(yes.at) +
                              " s and the " + kWho[t] + "'s match did not begin again");
            }
        }
    // A player who goes home from the match ends the other's: its result shows soon after.
    const char* const kHome = "design Multiplayer:PauseScreen_Home:RealGameplay";
    for (int s = 0; s < 2; ++s)
        for (const Log::Entry& home : logs[s].Where(kHome)) {
            const int o = 1 - s;
            if (logs[o].end < home.at + kHearing) continue;
            // Only a match under way on the other side: its last begun by then, with no result
            // and no leave of its own since.
            const Log::Entry* began = nullptr;
            for (const Log::Entry& st : starts[o])
                if (st.at <= home.at) began = &st;
            if (!began) continue;
            const std::vector<Log::Entry> itsHomes = logs[o].Where(kHome);
            auto since = [&](const std::vector<Log::Entry>& ends) {
                bool any = false;
                for (const Log::Entry& e : ends) any |= e.at >= began->at && e.at <= home.at;
                return any;
            };
            const bool over = since(results[o]) || since(itsHomes);
            if (over) continue;
            bool ended = false;
            for (const Log::Entry& r : results[o]) ended |= r.at > home.at && r.at <= home.at + kHearing;
            // The two leaves crossed: the other went home itself before it heard of this one
            // (and once gone hears of no leave), so its match ended by its own leave and owes
            // no result. One that heard of the leave shows its result at once.
            bool crossed = false;
            for (const Log::Entry& its : itsHomes) {
                if (its.at <= home.at || its.at > home.at + kHearing) continue;
                bool heard = false;
                for (const Log::Entry& left : logs[o].Where("opponent left"))
                    heard |= left.at >= began->at && left.at <= its.at;
                crossed |= !heard;
            }
            if (!ended && !crossed)
                broke(rule::kLeaverEndsIt, home.at + kHearing,
                      std::string("the ") + kWho[s] + " left the match at " + std::to_string(home.at) + " s and the " +
                          kWho[o] + "'s went on without a result");
        }
    return out;
}

namespace {

/// Plays a pair: a server and the two sides; the sides' outcomes, breaks of both games.
std::vector<Break> PlayPair(const std::shared_ptr<platform::Content>& content, const Pair& pair,
                            const std::filesystem::path& temp, Outcome (&outcomes)[2]) {
    std::vector<Break> breaks;
    pid_t server = -1;
    const std::string address = StartServer(temp, pair.seconds / kPace, server);
    if (address.empty()) {
        if (server > 0) kill(server, SIGKILL), waitpid(server, nullptr, 0);
        breaks.push_back(Break{explore::rule::kNoError, 0, "the room server did not start"});
        return breaks;
    }
    pid_t pids[2];
    for (int who = 0; who < 2; ++who) {
        // Two games on the same road reach the search in the same instant: each joins the lobby
        // before the other's room is listed, each makes a room of its own, and both end against
        // the bot; a shipped pair's second, a few seconds behind its first, can overtake it where
        // the first falls behind the wall clock on a loaded machine. The second sets off later by
        // a fraction of the search's time, so the pair meets as its scripts meant.
        if (who == 1) std::this_thread::sleep_for(std::chrono::duration<double>(kSecondLag / kPace));
        pids[who] = StartSide(content, pair, who, address, temp);
    }
    for (int who = 0; who < 2; ++who) {
        int status = 0;
        if (pids[who] > 0) waitpid(pids[who], &status, 0);
        std::ifstream in(temp / (std::string(kWho[who]) + ".json"));
        bool read = false;
        if (in && pids[who] > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            try {
                outcomes[who] = OutcomeOf(Json::parse(in));
                read = true;
            } catch (const std::exception&) {
            }
        }
        if (!read)
            outcomes[who].breaks.push_back(Break{explore::rule::kNoError, 0, std::string("the ") + kWho[who] + " game died"});
        std::error_code ec;
        std::filesystem::remove(temp / (std::string(kWho[who]) + ".json"), ec);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    for (int who = 0; who < 2; ++who)
        for (Break b : outcomes[who].breaks) {
            b.what = std::string(kWho[who]) + ": " + b.what;
            breaks.push_back(b);
        }
    // Across the two, the second's log is read on the first's clock: its process and so its
    // clock started later (by its lag behind the first, and by its start).
    double secondEnd = outcomes[1].seconds;
    const Json second = OnFirstClock(outcomes[0].match, outcomes[1].match, kPace, secondEnd);
    for (const Break& b : CrossRules(outcomes[0].match, outcomes[0].seconds, second, secondEnd)) breaks.push_back(b);
    return breaks;
}

std::string Dashed(std::string s) {
    for (char& c : s)
        if (c == ' ' || c == ':') c = '-';
    return s;
}

/// Writes a pair's replay: NAME.online.json (what --replay reads) and each side's script, its
/// store (fresh: both start from a fresh install) and the runner's arguments it plays with
/// (beside a room server given by --server).
std::filesystem::path WriteReplay(const std::filesystem::path& out, const std::string& name, const Pair& pair,
                                  const Outcome (&outcomes)[2], const std::filesystem::path& content) {
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    Json j;
    j["seed"] = pair.seed;
    j["seconds"] = pair.seconds;
    j["content"] = content.string();
    j["sides"] = Json::array();
    for (int who = 0; who < 2; ++who) {
        const std::string base = name + "-" + kWho[who];
        std::ofstream(out / (base + ".json")) << outcomes[who].actions.dump(1) << "\n";
        std::filesystem::remove(out / (base + ".db"), ec);
        platform::PreferenceStore::Open(out / (base + ".db"));
        char pace[64];
        std::snprintf(pace, sizeof pace, " --realtime %g --heartbeat %d --seconds %g", kPace, kHeartbeat, pair.seconds);
        std::ofstream(out / (base + ".args"))
            << pair.sides[who].start.PlayArgs(pair.sides[who].seed, content) << pace << "\n";
        j["sides"].push_back({{"start", pair.sides[who].start.Name()},
                              {"seed", pair.sides[who].seed},
                              {"script", base + ".json"}});
    }
    const std::filesystem::path file = out / (name + ".online.json");
    std::ofstream(file) << j.dump(1) << "\n";
    return file;
}

}  // namespace

bool IsOnlineReplay(const std::filesystem::path& file) {
    const std::string n = file.filename().string();
    return n.size() > 12 && n.compare(n.size() - 12, 12, ".online.json") == 0;
}

int ExploreOnline(const OnlineOptions& options, OnlineTally* tally) {
    std::vector<Pair> pairs;
    std::filesystem::path contentDir = options.content;
    if (options.replay) {
        Json j;
        try {
            std::ifstream in(*options.replay);
            j = Json::parse(in);
            Pair p;
            p.seed = j.at("seed").get<std::uint32_t>();
            p.seconds = j.at("seconds").get<double>();
            if (j.contains("content") && !options.contentGiven) contentDir = j["content"].get<std::string>();
            for (int who = 0; who < 2; ++who) {
                const Json& side = j.at("sides").at(static_cast<std::size_t>(who));
                p.sides[who].start = StartNamed(side.at("start").get<std::string>());
                p.sides[who].seed = side.at("seed").get<std::uint32_t>();
                std::ifstream script(options.replay->parent_path() / side.at("script").get<std::string>());
                p.sides[who].replay = Json::parse(script);
            }
            pairs.push_back(p);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pranklore explore: --replay %s: %s\n", options.replay->c_str(), e.what());
            return 2;
        }
    }
    auto pairOf = [&](std::uint32_t seed) {
        Pair p;
        p.seed = seed;
        const auto& [first, second] = kPairs[(p.seed - 1) % std::size(kPairs)];
        p.sides[0] = Side{StartNamed(first), p.seed, std::nullopt};
        // The two sides play their own choices, even from the same start.
        p.sides[1] = Side{StartNamed(second), p.seed ^ 0x9e3779b9u, std::nullopt};
        if (options.seconds) p.seconds = *options.seconds;
        return p;
    };
    const bool timed = !options.replay && options.minutes;
    if (!options.replay && !timed)
        for (int r = 0; r < options.runs; ++r) pairs.push_back(pairOf(options.seed + static_cast<std::uint32_t>(r)));
    if (!std::filesystem::is_regular_file(RoomServerBinary()) ) {
        std::fprintf(stderr, "pranklore explore: the room server %s is not built\n", RoomServerBinary().c_str());
        return 2;
    }
    std::vector<platform::LoadError> errors;
    auto content = platform::Content::Open(contentDir, errors);
    if (!content) {
        for (const auto& e : errors) std::fprintf(stderr, "pranklore explore: %s\n", e.ToString().c_str());
        return 1;
    }
    const char* tmpdir = std::getenv("TMPDIR");
    const std::filesystem::path tempRoot = tmpdir && *tmpdir ? tmpdir : "/tmp";
    // Two games and a server a pair: as many pairs at a time as the jobs allow, half of them.
    const std::size_t atOnce = static_cast<std::size_t>(std::max(1, options.jobs / 2));
    const auto began = std::chrono::steady_clock::now();
    // A timed run starts a pair while its minutes last, the first always: each pair plays whole.
    auto timeLeft = [&] {
        return pairs.empty() || std::chrono::steady_clock::now() - began <
                                    std::chrono::duration<double>(*options.minutes * 60);
    };
    int totalBreaks = 0;
    std::size_t next = 0;
    std::map<pid_t, std::size_t> running;
    std::map<std::size_t, std::filesystem::path> temps;
    while (true) {
        while (running.size() < atOnce) {
            if (timed && next == pairs.size() && timeLeft())
                pairs.push_back(pairOf(options.seed + static_cast<std::uint32_t>(pairs.size())));
            if (next == pairs.size()) break;
            const std::size_t i = next++;
            std::string pattern = (tempRoot / "pranklore-online-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::fprintf(stderr, "pranklore explore: cannot make a temporary folder in %s\n", tempRoot.c_str());
                return 1;
            }
            temps[i] = pattern;
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                Outcome outcomes[2];
                const std::vector<Break> breaks = PlayPair(content, pairs[i], temps[i], outcomes);
                Json j;
                j["breaks"] = BreaksJson(breaks);
                j["sides"] = {OutcomeJson(outcomes[0]), OutcomeJson(outcomes[1])};
                std::ofstream(temps[i] / "pair.json") << j.dump();
                std::fflush(nullptr);
                _exit(0);
            }
            running[pid] = i;
        }
        if (running.empty()) break;
        const std::optional<std::size_t> ended = WaitForRun(running);
        if (!ended) break;
        const std::size_t i = *ended;
        const Pair& pair = pairs[i];
        const std::filesystem::path temp = temps[i];
        temps.erase(i);
        {
            std::vector<Break> breaks;
            Outcome outcomes[2];
            try {
                std::ifstream in(temp / "pair.json");
                const Json j = Json::parse(in);
                breaks = BreaksOf(j.at("breaks"));
                for (int who = 0; who < 2; ++who) outcomes[who] = OutcomeOf(j.at("sides").at(static_cast<std::size_t>(who)));
            } catch (const std::exception&) {
                breaks.push_back(Break{explore::rule::kNoError, 0, "the two-game run died"});
            }
            std::error_code ec;
            std::filesystem::remove_all(temp, ec);
            const std::string name = "online " + pair.sides[0].start.Name() + " + " + pair.sides[1].start.Name();
            if (options.verbose)
                for (int who = 0; who < 2; ++who) {
                    std::string log;
                    for (const Json& e : outcomes[who].match)
                        log += (log.empty() ? "" : "; ") + e.at("what").get<std::string>();
                    std::printf("run %s seed %u %s: %.1f s, %zu actions (%s)\n", name.c_str(), pair.seed, kWho[who],
                                outcomes[who].seconds, outcomes[who].actions.size(), log.c_str());
                }
            for (const Break& b : breaks) {
                ++totalBreaks;
                std::printf("break %s %s seed %u at %.2fs: %s\n", b.rule.c_str(), name.c_str(), pair.seed, b.at,
                            b.what.c_str());
                std::string replay;
                if (!options.replay) {
                    const std::string file = "online-seed" + std::to_string(pair.seed) + "-" + Dashed(b.rule);
                    replay = WriteReplay(options.out, file, pair, outcomes,
                                         std::filesystem::absolute(content->root()).lexically_normal())
                                 .string();
                    std::printf("  replay %s\n", replay.c_str());
                }
                if (tally) tally->breaks.push_back({b, replay});
            }
            std::fflush(stdout);
        }
    }
    if (tally)
        tally->runs += static_cast<int>(pairs.size());
    else
        std::printf("%zu runs, %d breaks\n", pairs.size(), totalBreaks);
    return totalBreaks ? 1 : 0;
}

}  // namespace explore
