// Load on one room server: the server pinned to one core, ROOMS two-player rooms whose clients
// run in generator processes on the other cores. Each client sends ten poses a second, a remote
// call every three seconds and a ping a second for SECONDS. Reports the relay latency (send to
// the other member's receipt) of poses and of calls at p50, p99 and max, the server's and the
// generators' CPU, poses lost on the unreliable channel, calls lost on the reliable one (there
// must be none), disconnections (none: the load is legitimate) and the machine's load average,
// which sets the tail on a shared machine.
//   room_load [--benchmark_...]      ROOM_LOAD_ROOMS (default 1000), ROOM_LOAD_SECONDS (default 60),
//                                    ROOM_LOAD_GENERATORS (default 4)

#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/wire/FrameCodec.h"

namespace {

namespace wire = platform::net::wire;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::max(1, std::atoi(v)) : fallback;
}

/// How often each client pings the server (the game's own client does so every second).
constexpr double kPingSeconds = 1;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

void Pin(int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core % static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), &set);
    sched_setaffinity(0, sizeof set, &set);
}

/// Every core but the server's: a generator pinned to one core starves (and its clients miss
/// their heartbeats) as soon as anything else runs there, while it may move between the others.
void AvoidCore(int core) {
    const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    if (cores < 2) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < cores; ++i)
        if (i != core) CPU_SET(i, &set);
    sched_setaffinity(0, sizeof set, &set);
}

struct LoadClient {
    ENetPeer* peer = nullptr;
    int index = 0;       // in this generator
    int actor = 0;
    bool ready = false;  // in its room with its avatar made
    bool welcomed = false;
    bool roomMade = false;
    int view = 0;
    int seq = 0;
    double nextPose = 0, nextCall = 0, nextPing = 0;
    int pingSeq = 0;
    double poseSent[128] = {};
    double callSent[7] = {};
};

void SendTo(ENetPeer* peer, const wire::Message& m, bool reliable) {
    const auto e = wire::Encode(m);
    ENetPacket* p = enet_packet_create(e.bytes.data(), e.bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    enet_peer_send(peer, reliable ? 0 : 1, p);
}

/// One generator process: `rooms` rooms, both members of each here. Writes its samples to `out`.
int Generate(int port, int firstRoom, int rooms, double seconds, const std::string& out) {
    if (enet_initialize() != 0) return 1;
    const int n = 2 * rooms;
    ENetHost* host = enet_host_create(nullptr, static_cast<size_t>(n), 2, 0, 0);
    if (!host) return 1;
    std::vector<LoadClient> clients(static_cast<std::size_t>(n));
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = static_cast<enet_uint16>(port);
    for (int i = 0; i < n; ++i) clients[i].index = i;
    // Connections open a few at a time, as players arrive: a whole generator's at once would
    // overflow the server's socket and leave the ones lost to ENet's slow connect retries.
    int connecting = 0;
    double nextConnect = 0;
    std::vector<double> poseLatency, callLatency;
    poseLatency.reserve(static_cast<std::size_t>(n * 10 * seconds));
    callLatency.reserve(static_cast<std::size_t>(n * seconds / 3 + n));
    long posesSent = 0, posesGot = 0, callsSent = 0, callsGot = 0, closed = 0;
    int ready = 0;
    const double start = Now();
    double loadStart = 0;
    // The earliest pose or call due once the load runs: the loop waits for input only until then.
    double nextDue = 0;
    auto partner = [&](LoadClient& c) -> LoadClient& { return clients[static_cast<std::size_t>(c.index ^ 1)]; };
    auto roomName = [&](const LoadClient& c) { return "Load" + std::to_string(firstRoom + c.index / 2); };
    auto handle = [&](ENetEvent& e) {
        auto* c = static_cast<LoadClient*>(e.peer->data);
        if (e.type == ENET_EVENT_TYPE_CONNECT) {
            c->nextPing = Now() + kPingSeconds;
            wire::Hello h;
            h.gameVersion = "5.3.2";
            h.nickName = "load";
            SendTo(c->peer, h, true);
        } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
            ++closed;
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            const double t = Now();
            const auto d = wire::Decode(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
            enet_packet_destroy(e.packet);
            if (!d.ok()) return;
            if (std::holds_alternative<wire::Welcome>(*d.message)) {
                c->welcomed = true;
                if (c->index % 2 == 0) {
                    wire::CreateRoom m;
                    m.name = roomName(*c);
                    m.options.maxPlayers = 2;
                    SendTo(c->peer, m, true);
                } else if (partner(*c).roomMade) {
                    SendTo(c->peer, wire::JoinRoom{roomName(*c)}, true);
                }
            } else if (auto* j = std::get_if<wire::JoinedRoom>(&*d.message)) {
                c->actor = j->localActor;
                c->view = c->actor * 1000 + 1;
                SendTo(c->peer, wire::Instantiate{c->actor == 1 ? "Multiplayer/Thief" : "Multiplayer/Teacher",
                                                  {c->view}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
                       true);
                if (!c->ready) ++ready;
                c->ready = true;
                // The creator's partner joins once the room exists and it is greeted.
                if (j->created) {
                    c->roomMade = true;
                    if (partner(*c).welcomed) SendTo(partner(*c).peer, wire::JoinRoom{roomName(*c)}, true);
                }
            } else if (auto* p = std::get_if<wire::TransformIn>(&*d.message)) {
                LoadClient& from = partner(*c);
                const int s = static_cast<int>(p->pose.position.y);
                if (loadStart > 0 && s >= 0 && s < 128 && from.poseSent[s] > 0) {
                    poseLatency.push_back(t - from.poseSent[s]);
                    ++posesGot;
                }
            } else if (auto* r = std::get_if<wire::RpcIn>(&*d.message)) {
                LoadClient& from = partner(*c);
                const int* s = r->call.args.empty() ? nullptr : std::get_if<int>(&r->call.args[0]);
                if (loadStart > 0 && s && *s >= 0 && *s < 7 && from.callSent[*s] > 0) {
                    callLatency.push_back(t - from.callSent[*s]);
                    ++callsGot;
                }
            }
        }
    };
    while (Now() - start < seconds + 20) {
        // One service a round, so ENet's acknowledgements and pings never wait on the sends; it
        // blocks (woken by input) only until the next send is due, and everything it took in
        // is handled before the next.
        double t = Now();
        enet_uint32 waitMs = 1;
        if (loadStart > 0) waitMs = nextDue <= t ? 0 : static_cast<enet_uint32>(std::min(1.0, std::ceil((nextDue - t) * 1000)));
        ENetEvent e;
        for (int got = enet_host_service(host, &e, waitMs); got > 0; got = enet_host_check_events(host, &e)) handle(e);
        t = Now();
        for (; connecting < n && t >= nextConnect; nextConnect = t + 0.01)
            for (int k = 0; k < 25 && connecting < n; ++k, ++connecting) {
                clients[connecting].peer = enet_host_connect(host, &a, 2, 0);
                clients[connecting].peer->data = &clients[connecting];
            }
        // Every connected client pings the server each second, as the game does: the heartbeat
        // keeps the ones already in their rooms alive while the others are still joining.
        for (LoadClient& c : clients)
            if (c.nextPing > 0 && t >= c.nextPing) {
                c.nextPing += kPingSeconds;
                SendTo(c.peer, wire::Ping{++c.pingSeq}, true);
            }
        if (loadStart == 0 && ready == n) {
            loadStart = t;
            // Spread evenly over the period, so the server sees a steady stream and not the
            // bursts a few shared phases would make.
            for (LoadClient& c : clients) {
                c.nextPose = t + 0.1 * c.index / n;
                c.nextCall = t + 3.0 * c.index / n;
            }
        }
        if (loadStart > 0 && t - loadStart > seconds) break;
        if (loadStart == 0) continue;
        nextDue = t + 1;
        for (LoadClient& c : clients) {
            if (t >= c.nextPose) {
                c.nextPose += 0.1;
                const int s = c.seq++ % 128;
                c.poseSent[s] = t;
                SendTo(c.peer, wire::Transform{c.view, {1, static_cast<float>(s), 1}, {1, 0, 0, 0}}, false);
                ++posesSent;
            }
            if (t >= c.nextCall) {
                c.nextCall += 3.0;
                const int s = (c.seq / 7) % 7;
                c.callSent[s] = t;
                SendTo(c.peer, wire::Rpc{c.view, "ChangeAnimation", static_cast<int>(platform::net::RpcTarget::Others), {s}},
                       true);
                ++callsSent;
            }
            nextDue = std::min({nextDue, c.nextPose, c.nextCall});
        }
        enet_host_flush(host);
    }
    // Calls still in flight are given a moment to arrive before the count.
    for (double until = Now() + 1; Now() < until;) {
        ENetEvent e;
        while (enet_host_service(host, &e, 1) > 0) {
            if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const auto d = wire::Decode(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
            if (d.ok() && std::holds_alternative<wire::RpcIn>(*d.message)) ++callsGot;
            enet_packet_destroy(e.packet);
        }
    }
    std::ofstream f(out);
    f << posesSent << ' ' << posesGot << ' ' << callsSent << ' ' << callsGot << ' ' << closed << '\n';
    for (double v : poseLatency) f << v << ' ';
    f << '\n';
    for (double v : callLatency) f << v << ' ';
    f << '\n';
    enet_host_destroy(host);
    return 0;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), {});
    const auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_RoomLoad(benchmark::State& state) {
    const int rooms = EnvInt("ROOM_LOAD_ROOMS", 1000);
    const double seconds = EnvInt("ROOM_LOAD_SECONDS", 60);
    const int generators = std::min(EnvInt("ROOM_LOAD_GENERATORS", 4), rooms);
    for (auto _ : state) {
        // The server's lines go to a file: a pipe nobody reads would fill and stall its loop.
        const std::string logFile = "/tmp/room_load_server_" + std::to_string(getpid());
        const pid_t server = fork();
        if (server == 0) {
            Pin(0);
            if (!std::freopen(logFile.c_str(), "w", stdout)) _exit(126);
            // Every client comes from loopback: the per-address cap is lifted, every other bound stays.
            execl(ROOM_SERVER_BIN, ROOM_SERVER_BIN, "--port", "0", "--exit-after", std::to_string(seconds + 60).c_str(),
                  "--per-address", "4000", static_cast<char*>(nullptr));
            _exit(127);
        }
        auto lastLine = [&](const std::string& marker) {
            std::ifstream in(logFile);
            std::string l, found;
            while (std::getline(in, l))
                if (l.find(marker) != std::string::npos) found = l;
            return found;
        };
        int port = 0;
        for (int i = 0; i < 100 && port == 0; ++i) {
            const std::string l = lastLine("listening ");
            if (!l.empty()) port = std::atoi(l.substr(l.rfind(':') + 1).c_str());
            else usleep(50000);
        }
        if (port == 0) {
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
            return state.SkipWithError("the server did not start");
        }
        const double cpu0 = CpuSeconds(server);
        const auto wall0 = Clock::now();
        std::vector<pid_t> gens;
        std::vector<std::string> files;
        for (int g = 0; g < generators; ++g) {
            const int first = rooms * g / generators, last = rooms * (g + 1) / generators;
            files.push_back("/tmp/room_load_" + std::to_string(getpid()) + "_" + std::to_string(g));
            const pid_t pid = fork();
            if (pid == 0) {
                AvoidCore(0);
                _exit(Generate(port, first, last - first, seconds, files.back()));
            }
            gens.push_back(pid);
        }
        double generatorCpu = 0;
        for (pid_t p : gens) {
            struct rusage use{};
            wait4(p, nullptr, 0, &use);
            generatorCpu += static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                            1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
        }
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        double load1 = 0;
        std::ifstream("/proc/loadavg") >> load1;
        const double cpu = CpuSeconds(server) - cpu0;
        kill(server, SIGUSR1);
        usleep(300000);
        const std::string counters = lastLine("\"event\":\"counters\"");
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        std::remove(logFile.c_str());
        long posesSent = 0, posesGot = 0, callsSent = 0, callsGot = 0, closed = 0;
        std::vector<double> poses, calls;
        for (const std::string& file : files) {
            std::ifstream f(file);
            long a, b, c, d, e;
            if (f >> a >> b >> c >> d >> e) {
                posesSent += a, posesGot += b, callsSent += c, callsGot += d, closed += e;
                std::string l;
                std::getline(f, l);
                for (auto* into : {&poses, &calls}) {
                    std::getline(f, l);
                    std::istringstream s(l);
                    for (double v; s >> v;) into->push_back(v);
                }
            }
            std::remove(file.c_str());
        }
        state.SetIterationTime(wall);
        state.counters["rooms"] = rooms;
        state.counters["pose_p50_ms"] = 1000 * Percentile(poses, 0.5);
        state.counters["pose_p99_ms"] = 1000 * Percentile(poses, 0.99);
        state.counters["pose_max_ms"] = 1000 * Percentile(poses, 1.0);
        state.counters["call_p50_ms"] = 1000 * Percentile(calls, 0.5);
        state.counters["call_p99_ms"] = 1000 * Percentile(calls, 0.99);
        state.counters["call_max_ms"] = 1000 * Percentile(calls, 1.0);
        state.counters["server_cpu_pct"] = 100 * cpu / wall;
        state.counters["generators_cpu_pct"] = 100 * generatorCpu / wall;
        state.counters["loadavg_1m"] = load1;
        state.counters["poses_lost"] = static_cast<double>(posesSent - posesGot);
        state.counters["calls_lost"] = static_cast<double>(callsSent - callsGot);
        state.counters["disconnected"] = static_cast<double>(closed);
        std::fprintf(stderr, "room_load: server %s\n", counters.c_str());
    }
}
BENCHMARK(BM_RoomLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
