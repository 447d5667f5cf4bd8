// The room server as its own process on loopback, driven by raw ENet peers: forged calls,
// malformed frames, a flood and UDP garbage are refused and counted in the server's own
// output, never delivered, while a bystander room plays on.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/net/wire/FrameCodec.h"

namespace wire = platform::net::wire;

namespace {

// GCC announces AddressSanitizer with a macro, while Clang answers through __has_feature. The
// __has_feature test sits in an #if of its own because a preprocessor that lacks it cannot parse
// the call, even behind a defined() check on the same line.
constexpr bool SanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

using Clock = std::chrono::steady_clock;
// The wire messages carry the target as a plain int, so the enum values are converted once here.
constexpr int kToOthers = static_cast<int>(platform::net::RpcTarget::Others);
constexpr int kToAllViaServer = static_cast<int>(platform::net::RpcTarget::AllViaServer);

/// The server process: started on a free port, its output read line by line.
class ServerProcess {
public:
    // Starts the child with the fixed arguments first and `extra` after them, then waits up to 5 s
    // for its listening line. On any failure `port` stays 0, so each test asserts a port above 0
    // before it goes on. Port 0 on the command line leaves the choice to the system, and servers
    // of parallel test runs do not collide.
    explicit ServerProcess(const std::vector<std::string>& extra) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Only standard output goes into the pipe; what the server writes to standard error
            // still lands in the test's own output.
            dup2(out[1], 1);
            close(out[0]);
            std::vector<std::string> args = {ROOM_SERVER_BIN, "--port", "0", "--exit-after", "60"};
            args.insert(args.end(), extra.begin(), extra.end());
            // execv wants a null-terminated array of mutable char pointers. They point into the
            // strings of `args`, so `args` must not grow or change once they are taken.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves at once, without running the test
            // program's destructors and exit handlers a second time in the child. The parent then
            // finds no listening line and keeps port 0.
            _exit(127);
        }
        close(out[1]);
        fd_ = out[0];
        // Read() drains the pipe until nothing is left. On a blocking descriptor that last read
        // would hang, and the deadlines in WaitLine and Stop would mean nothing.
        fcntl(fd_, F_SETFL, O_NONBLOCK);
        const std::string first = WaitLine([](const std::string& l) { return l.rfind("listening ", 0) == 0; }, 5000);
        // The port is what follows the last colon, so colons earlier in the line do no harm: a
        // line ending in ":40123" gives 40123.
        const auto colon = first.rfind(':');
        if (colon != std::string::npos) port = std::stoi(first.substr(colon + 1));
    }
    ~ServerProcess() {
        // Stop() sets pid_ to -1 once it has reaped the process, so a number the system may have
        // given to another process is not signalled here. Otherwise the server is killed outright
        // and reaped, which also covers a test that left early on a failed assertion.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    /// Reads what is there; returns the first line (from those not yet seen) that `match` takes.
    std::string WaitLine(const std::function<bool(const std::string&)>& match, int ms) {
        // Lines that do not match are passed over for good: seen_ moves beyond them and a later
        // call starts after the last match. They stay in `lines`, where Events() still finds them.
        // An empty string means the time ran out. The deadline is checked after reading, so even 0
        // ms gets one look.
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            Read();
            for (; seen_ < lines.size(); ++seen_)
                if (match(lines[seen_])) return lines[seen_++];
            if (Clock::now() > end) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    /// Asks for the counters (SIGUSR1) and returns them.
    nlohmann::json Counters() {
        // The server answers the signal on its output, so the reply is picked up there like any
        // other line. When none comes within 3 s the result is a null value, which is_object()
        // tells apart from real counters.
        kill(pid_, SIGUSR1);
        const std::string line =
            WaitLine([](const std::string& l) { return l.find("\"event\":\"counters\"") != std::string::npos; }, 3000);
        return line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
    }
    /// SIGTERM, and the exit status within `ms`.
    int Stop(int ms) {
        // Returns the exit code, -1 when a signal ended the process, or -2 when it still runs
        // after `ms`. In the last case pid_ is kept, so the destructor kills it.
        kill(pid_, SIGTERM);
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        int status = 0;
        while (Clock::now() < end) {
            // WNOHANG makes this a poll; a plain waitpid would wait forever on a server that
            // ignores SIGTERM.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // One last read after the exit collects what was written on the way down, such as
                // the closing counters line that a test expects at the end of `lines`.
                Read();
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -2;
    }
    /// The server's resident memory, kB (0 when it cannot be read).
    long RssKb() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        long value = 0;
        // Reads the first word of each line. For any key but VmRSS: the rest of the line is thrown
        // away, with `key` doubling as the scratch string.
        while (in >> key) {
            if (key == "VmRSS:") return (in >> value) ? value : 0;
            std::getline(in, key);
        }
        return 0;
    }
    /// Every line read so far that has this event.
    std::vector<nlohmann::json> Events(const std::string& event) {
        // Looks through the whole history and leaves seen_ alone, so it can be mixed freely with
        // WaitLine and called again for the same event.
        Read();
        std::vector<nlohmann::json> found;
        for (const std::string& l : lines) {
            // The output mixes plain lines, such as the listening one, with JSON. Exceptions are
            // switched off for the parse, so a line that is not valid JSON yields a discarded
            // value, fails is_object() and is skipped.
            if (l.rfind("{", 0) != 0) continue;
            auto j = nlohmann::json::parse(l, nullptr, false);
            if (j.is_object() && j.value("event", "") == event) found.push_back(std::move(j));
        }
        return found;
    }
    // Stays 0 until the listening line has been read.
    int port = 0;
    // Each complete line since the start, without its newline; lines are added and not removed.
    std::vector<std::string> lines;

private:
    void Read() {
        // Takes all that is in the pipe and then cuts out the complete lines. Both an empty pipe
        // and a closed one end the loop. A chunk may stop in mid-line: from "abc\nde" the line
        // "abc" is stored, and "de" waits in partial_ for the rest.
        char buf[4096];
        for (;;) {
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            partial_.append(buf, static_cast<std::size_t>(n));
        }
        for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
            lines.push_back(partial_.substr(0, nl));
            partial_.erase(0, nl + 1);
        }
    }
    pid_t pid_ = -1;
    int fd_ = -1;
    // The start of a line whose newline has not arrived yet.
    std::string partial_;
    // Index of the first line WaitLine has not looked at.
    std::size_t seen_ = 0;
};

/// A raw client: sends whatever frames it is told to. A peer nobody pumps reads nothing and
/// acknowledges nothing, as a client that stopped reading.
class Peer {
public:
    explicit Peer(int port) {
        // A client host with no address to bind, one outgoing peer, two channels and no bandwidth
        // limits. Channel 0 carries the reliable frames and channel 1 the unreliable ones, as
        // SendRaw uses them.
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = static_cast<enet_uint16>(port);
        peer_ = enet_host_connect(host_, &a, 2, 0);
        // enet_host_connect only starts the handshake; it completes while the host is serviced.
        // `connected` keeps the outcome of this first attempt, whereas up() follows the connection
        // as it is now.
        connected = Pump(3000, [&] { return up_; });
    }
    ~Peer() {
        // A reset drops the peer on this side without notifying the other end. To the server a
        // destroyed Peer therefore simply falls silent, which the silent-client test relies on.
        if (peer_ && up_) enet_peer_reset(peer_);
        if (host_) enet_host_destroy(host_);
    }
    void Send(const wire::Message& m, bool reliable = true) { SendRaw(wire::Encode(m).bytes, reliable); }
    void SendRaw(const std::vector<std::uint8_t>& bytes, bool reliable = true) {
        // ENet copies the bytes into the packet, so the caller's vector may go away right after
        // the call.
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        enet_peer_send(peer_, reliable ? 0 : 1, p);
        // Flushing sends what is queued without reading the socket. A peer can thus go on sending
        // and still never take in what the server sends it.
        enet_host_flush(host_);
    }
    /// Services the host until `done` or `ms` pass.
    bool Pump(int ms, const std::function<bool()>& done = [] { return false; }) {
        // Runs at least one round, so Pump(0) still services the host once. `done` is asked after
        // the waiting events are handled and once more at the deadline, so something that arrived
        // in the last round counts.
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        do {
            ENetEvent e;
            while (enet_host_service(host_, &e, 1) > 0) {
                if (e.type == ENET_EVENT_TYPE_CONNECT) up_ = true;
                if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
                    up_ = false;
                    // The data of a disconnect event is the number the server closed with; the
                    // tests compare it with wire::CloseCode.
                    closedWith = static_cast<int>(e.data);
                }
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    // Frames that do not decode are left out of `got` without a word. A received
                    // packet belongs to the receiver, so it is destroyed here after the message
                    // has been taken out of it.
                    auto d = wire::Decode(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
                    if (d.ok()) got.push_back(*d.message);
                    enet_packet_destroy(e.packet);
                }
            }
            if (done()) return true;
        } while (Clock::now() < end);
        return done();
    }
    template <typename T>
    std::vector<T> All() const {
        // Picks the messages of one type in order of arrival. `got` is never emptied, so the
        // result covers everything since the connection was made.
        std::vector<T> out;
        for (const auto& m : got)
            if (auto* t = std::get_if<T>(&m)) out.push_back(*t);
        return out;
    }
    template <typename T>
    bool Await(int ms, std::size_t count = 1) {
        // `count` is a total since connecting, not a number of new messages: with one already
        // received, Await(ms) returns true after a single round. To wait for a further message,
        // ask for a higher count.
        return Pump(ms, [&] { return All<T>().size() >= count; });
    }
    bool connected = false;
    bool up() const { return up_; }
    // -1 until a disconnect has been seen.
    int closedWith = -1;
    std::vector<wire::Message> got;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool up_ = false;
};

wire::Hello HelloFor(const std::string& nick) {
    wire::Hello h;
    h.gameVersion = "5.3.2";
    h.nickName = nick;
    return h;
}

wire::CreateRoom TwoSeats(const std::string& name) {
    wire::CreateRoom c;
    c.name = name;
    c.options.maxPlayers = 2;
    return c;
}

/// Says hello for both connected peers and seats them in a two-seat room `name`, `host` first.
::testing::AssertionResult SeatTogether(Peer& host, Peer& guest, const std::string& name) {
    // The guest may ask to join only once the room exists, so the host's seat is awaited first.
    // This order also settles the numbers the tests rely on: the host is actor 1 and the first
    // master, the guest actor 2.
    host.Send(HelloFor(name + "-host"));
    guest.Send(HelloFor(name + "-guest"));
    host.Send(TwoSeats(name));
    if (!host.Await<wire::JoinedRoom>(2000)) return ::testing::AssertionFailure() << "the host got no seat";
    guest.Send(wire::JoinRoom{name});
    if (!guest.Await<wire::JoinedRoom>(2000)) return ::testing::AssertionFailure() << "the guest got no seat";
    return ::testing::AssertionSuccess();
}

class RoomServerProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ENet must be initialised before any Peer or flood host is created, and once for the
        // suite is enough.
        platform::Log::SetEcho(false);
        ASSERT_EQ(enet_initialize(), 0);
    }
    static void TearDownTestSuite() { enet_deinitialize(); }
    /// Services every peer for `ms` so none of them times out while another is being awaited.
    static void PumpAll(std::initializer_list<Peer*> peers, int ms) {
        // ENet has no thread of its own: acknowledgements and pings go out only while a host is
        // serviced. The peers therefore take turns in slices of about a millisecond.
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end)
            for (Peer* p : peers) p->Pump(1);
    }
};

TEST_F(RoomServerProcessTest, ForgedCallsMalformedFramesFloodsAndGarbageAreRefusedAndCounted) {
    // The rate is set low so that 100 calls in a burst are well over it, while the few frames of
    // the setup stay under it.
    ServerProcess server({"--rate", "20:40", "--over-limit", "2", "--heartbeat", "5"});
    ASSERT_GT(server.port, 0) << "no listening line";

    Peer victim(server.port), attacker(server.port), b1(server.port), b2(server.port);
    ASSERT_TRUE(victim.connected && attacker.connected && b1.connected && b2.connected);
    victim.Send(HelloFor("victim"));
    attacker.Send(HelloFor("attacker"));
    b1.Send(HelloFor("b1"));
    b2.Send(HelloFor("b2"));
    victim.Send(TwoSeats("Match"));
    // The room has to exist before the second peer asks for it, and the victim has to sit first to
    // be actor 1.
    ASSERT_TRUE(victim.Await<wire::JoinedRoom>(2000));
    attacker.Send(wire::JoinRoom{"Match"});
    b1.Send(TwoSeats("Bystander"));
    ASSERT_TRUE(attacker.Await<wire::JoinedRoom>(2000));
    ASSERT_TRUE(b1.Await<wire::JoinedRoom>(2000));
    b2.Send(wire::JoinRoom{"Bystander"});
    ASSERT_TRUE(b2.Await<wire::JoinedRoom>(2000));
    // The victim owns object 1001 and the second peer 2001. Any call or pose from the second peer
    // that names 1001 is thus about an object it does not own.
    victim.Send(wire::Instantiate{"Multiplayer/Thief", {1001}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}});
    attacker.Send(wire::Instantiate{"Multiplayer/Teacher", {2001}, {4, 0, 4}, {1, 0, 0, 0}, 0, {}});
    ASSERT_TRUE(victim.Await<wire::Instantiated>(2000));

    // Forged: another actor's avatar, a method off the policy, a value no end gives, a pose
    // for the other's avatar, and a frame the server alone sends... then UDP that is not ENet.
    attacker.Send(wire::Rpc{1001, "ChangeAnimation", kToOthers, {5}});
    attacker.Send(wire::Rpc{1, "GiveCoins", kToOthers, {1000}});
    attacker.Send(wire::Rpc{1, "remoteMissionComplete", kToAllViaServer, {1, 4}});
    attacker.Send(wire::Transform{1001, {9, 0, 9}, {1, 0, 0, 0}}, false);
    {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(server.port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const char garbage[] = "\xff\xff\x00\x01 this is not the transport's protocol";
        // sizeof is used because the text has a zero byte near its start, where strlen would stop.
        // The datagrams come from a plain socket that belongs to no ENet connection.
        for (int i = 0; i < 20; ++i) sendto(s, garbage, sizeof garbage, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        close(s);
    }
    // Gives the server time to handle all of this before the bystander's call is tried.
    PumpAll({&victim, &attacker, &b1, &b2}, 300);

    // The bystander room plays on.
    b1.Send(wire::Rpc{1, "IsRematch", kToOthers, {true}});
    ASSERT_TRUE(b2.Await<wire::RpcIn>(2000));
    EXPECT_EQ(b2.All<wire::RpcIn>().back().call.method, "IsRematch");

    // A flood that stays over the rate: dropped, then the connection closed; the victim is told.
    for (int second = 0; second < 4 && attacker.up(); ++second) {
        for (int i = 0; i < 100; ++i) attacker.Send(wire::Rpc{1, "IsRematch", kToOthers, {false}});
        PumpAll({&victim, &attacker, &b1, &b2}, 1000);
    }
    EXPECT_FALSE(attacker.up()) << "the flooding client is still connected";
    EXPECT_EQ(attacker.closedWith, wire::CloseCode::RateLimited);
    ASSERT_TRUE(victim.Await<wire::PlayerLeft>(2000));
    // The two sides learn different things: the closed client gets the exact close code, while the
    // room is told the broader leave reason.
    EXPECT_EQ(victim.All<wire::PlayerLeft>().back().reason, static_cast<int>(wire::LeaveReason::ProtocolError));

    // A malformed frame costs the connection.
    Peer broken(server.port);
    ASSERT_TRUE(broken.connected);
    broken.Send(HelloFor("broken"));
    // Waiting for the welcome makes sure the hello was accepted, so the close that follows can
    // only come from the bad frame.
    ASSERT_TRUE(broken.Await<wire::Welcome>(2000));
    // The first byte is the genuine tag of an Rpc, so the frame is taken for a call and it is the
    // body behind it that fails to decode.
    broken.SendRaw({wire::TagOf(wire::Rpc{}), 4, 0xFF, 0xFF});
    broken.Pump(2000, [&] { return !broken.up(); });
    EXPECT_EQ(broken.closedWith, wire::CloseCode::MalformedFrame);

    // Some IsRematch calls of the flood may have passed before the limit took hold, and those are
    // legitimate. Any other method here would be one of the forged calls.
    for (const auto& in : victim.All<wire::RpcIn>()) EXPECT_EQ(in.call.method, "IsRematch") << "forged call delivered";
    EXPECT_TRUE(victim.All<wire::TransformIn>().empty()) << "a forged pose was delivered";
    EXPECT_TRUE(b2.All<wire::PlayerLeft>().empty()) << "the bystander room was touched";
    // The first call in this direction: b1 has received no RpcIn before, so the Await below cannot
    // be satisfied by an older one.
    b2.Send(wire::Rpc{1, "IsRematch", kToOthers, {false}});
    EXPECT_TRUE(b1.Await<wire::RpcIn>(2000)) << "the bystander room stopped playing";

    const nlohmann::json counters = server.Counters();
    ASSERT_TRUE(counters.is_object()) << "no counters on SIGUSR1";
    const auto& r = counters["rejections"];
    EXPECT_GE(r.value("NotOwner", 0), 2);
    EXPECT_EQ(r.value("MethodNotAllowed", 0), 1);
    EXPECT_EQ(r.value("ValueOutOfRange", 0), 1);
    EXPECT_GT(r.value("RateLimited", 0), 0);
    EXPECT_EQ(r.value("Malformed", 0), 1);
    EXPECT_GE(counters.value("frames_in", 0), 10);
    EXPECT_EQ(server.Stop(5000), 0);
    ASSERT_FALSE(server.lines.empty());
    // Stop() has read the output to its end, so the last line is the last thing the server wrote.
    EXPECT_NE(server.lines.back().find("\"event\":\"counters\""), std::string::npos) << "no counters at exit";
}

TEST_F(RoomServerProcessTest, AClientThatGoesSilentIsTimedOutAndTheOtherIsTold) {
    ServerProcess server({"--heartbeat", "1"});
    ASSERT_GT(server.port, 0);
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto gone = std::make_unique<Peer>(server.port);
    Peer stays(server.port);
    ASSERT_TRUE(gone->connected && stays.connected);
    ASSERT_TRUE(SeatTogether(*gone, stays, "R"));
    // As a killed process: no goodbye, nothing more from it.
    gone.reset();
    ASSERT_TRUE(stays.Await<wire::PlayerLeft>(6000)) << "the other was never told";
    const int reason = stays.All<wire::PlayerLeft>().back().reason;
    // Either reason will do, since the test cares that the room is told, not by which path the
    // server noticed.
    EXPECT_TRUE(reason == static_cast<int>(wire::LeaveReason::TimedOut) ||
                reason == static_cast<int>(wire::LeaveReason::Dropped))
        << reason;
    EXPECT_EQ(stays.All<wire::MasterSwitched>().back().actor, 2);
    EXPECT_EQ(server.Stop(5000), 0);
}

// The game's side: the network service with the room server as its back end.
struct RecordingListener : platform::net::NetListener {
    // Every callback in order of arrival, as short text that tests compare literally, for example
    // "entered 2" or "disconnected MaxCcuReached". Nothing is removed, so Has() answers whether an
    // event has ever happened.
    std::vector<std::string> events;
    void OnConnected() override { events.push_back("connected"); }
    void OnJoinedLobby() override { events.push_back("lobby"); }
    void OnRoomListUpdate(const std::vector<platform::net::RoomInfo>& rooms) override {
        events.push_back("rooms " + std::to_string(rooms.size()));
    }
    void OnCreatedRoom() override { events.push_back("created"); }
    void OnJoinedRoom() override { events.push_back("joined"); }
    void OnJoinRandomFailed(short code, const std::string&) override { events.push_back("random failed " + std::to_string(code)); }
    void OnPlayerEnteredRoom(const platform::net::NetPlayer& p) override {
        events.push_back("entered " + std::to_string(p.actorNumber));
    }
    void OnPlayerLeftRoom(const platform::net::NetPlayer& p) override { events.push_back("left " + std::to_string(p.actorNumber)); }
    void OnMasterClientSwitched(const platform::net::NetPlayer& p) override {
        events.push_back("master " + std::to_string(p.actorNumber));
    }
    void OnCustomAuthenticationFailed(const std::string&) override { events.push_back("auth failed"); }
    void OnDisconnected(platform::net::DisconnectCause cause) override {
        events.push_back("disconnected " + platform::EnumName(cause));
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// A game's end of the connection with its recorder. The service is given the address of `heard`,
// so the object must stay where it was built.
struct GameClient {
    platform::net::NetService service;
    RecordingListener heard;
    explicit GameClient(int port) {
        std::string problem;
        // A constructor cannot use the ASSERT macros, so a bad address is only recorded as a
        // failure here and the test goes on.
        EXPECT_TRUE(service.UseServer("127.0.0.1:" + std::to_string(port), problem)) << problem;
        service.AddCallbackTarget(&heard);
    }
    // Members are destroyed in reverse order, `heard` before `service`. Unregistering first keeps
    // the service from calling a listener that is already gone.
    ~GameClient() { service.RemoveCallbackTarget(&heard); }
    bool PumpUntil(const std::string& event, int ms = 3000) {
        // Looks at the whole history, so an event that came earlier ends the wait after one step.
        // Each round advances the service by 16 ms but sleeps only 2 ms, so its clock can run
        // faster than the real one. A name that no callback records, such as "never", turns this
        // into pumping for a fixed time.
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            service.Advance(0.016);
            if (heard.Has(event)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return heard.Has(event);
    }
};

TEST_F(RoomServerProcessTest, TheServiceDeliversTheServersAnswersOnlyFromItsPump) {
    ServerProcess server({"--heartbeat", "2"});
    ASSERT_GT(server.port, 0);
    GameClient a(server.port), b(server.port);
    ASSERT_TRUE(a.service.ConnectUsingSettings("5.3.2"));
    // Time enough for an answer to arrive over loopback, with no Advance in between. Had another
    // thread delivered it, the list would not be empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(a.heard.events.empty()) << "a callback arrived outside the pump";
    ASSERT_TRUE(a.PumpUntil("lobby"));
    EXPECT_TRUE(a.PumpUntil("rooms 0")) << "the lobby lists its rooms on joining, even none";
    platform::net::RoomOptions two;
    two.maxPlayers = 2;
    ASSERT_TRUE(a.service.CreateRoom("", two));
    // Checked before the next Advance: the request may only start the work, and its result has to
    // wait for the pump.
    EXPECT_FALSE(a.heard.Has("created")) << "a callback ran inside the operation";
    ASSERT_TRUE(a.PumpUntil("joined"));
    EXPECT_TRUE(a.service.IsMasterClient());
    EXPECT_EQ(a.service.LocalActor(), 1);

    ASSERT_TRUE(b.service.ConnectUsingSettings("5.3.2"));
    ASSERT_TRUE(b.PumpUntil("lobby"));
    ASSERT_TRUE(b.service.JoinRandomRoom({}, 2));
    ASSERT_TRUE(b.PumpUntil("joined"));
    EXPECT_EQ(b.service.LocalActor(), 2);
    EXPECT_FALSE(b.service.IsMasterClient());
    EXPECT_EQ(b.service.room()->playerCount(), 2);
    // `a` has not been pumped while `b` connected and joined, so this event was waiting and comes
    // out only now.
    ASSERT_TRUE(a.PumpUntil("entered 2"));

    // The master hangs up: the other hears it left and takes over.
    a.service.Disconnect();
    ASSERT_TRUE(b.PumpUntil("left 1"));
    ASSERT_TRUE(b.PumpUntil("master 2"));
    EXPECT_TRUE(b.service.IsMasterClient());
    EXPECT_EQ(server.Stop(5000), 0);
}

// A forked copy of a game in a room (the explorer tries presses in such copies) shares its
// socket: whatever the copy read would be lost to the game played on, and whatever it sent
// would be the game's word. Let go in the copy, the connection stays the game's: the copy's
// pumping, its hang-up and its new connection reach no one, and the game still hears what the
// other player does meanwhile and keeps its connection.
TEST_F(RoomServerProcessTest, AForkedCopyThatLetsGoLeavesTheConnectionToTheGame) {
    ServerProcess server({"--heartbeat", "2"});
    ASSERT_GT(server.port, 0);
    GameClient a(server.port), b(server.port);
    a.service.SetServerHeartbeat(2);
    ASSERT_TRUE(a.service.ConnectUsingSettings("5.3.2"));
    ASSERT_TRUE(a.PumpUntil("lobby"));
    platform::net::RoomOptions two;
    two.maxPlayers = 2;
    ASSERT_TRUE(a.service.CreateRoom("", two));
    ASSERT_TRUE(a.PumpUntil("joined"));
    ASSERT_TRUE(b.service.ConnectUsingSettings("5.3.2"));
    ASSERT_TRUE(b.PumpUntil("lobby"));
    ASSERT_TRUE(b.service.JoinRandomRoom({}, 2));
    ASSERT_TRUE(b.PumpUntil("joined"));
    ASSERT_TRUE(a.PumpUntil("entered 2"));

    // Buffered output is written out before the fork, so the copy does not inherit text it could
    // print a second time.
    std::fflush(nullptr);
    const pid_t copy = fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        // Must come before the copy's first Advance, which would otherwise read from the socket
        // both processes share.
        a.service.LetGoOfServerInCopy();
        // The copy pumps for 1200 ms and the other player leaves after about 300 ms, so the news
        // arrives while the copy is busy. The game is not pumped in that time, which leaves the
        // message lying where a copy still attached would take it.
        const auto end = Clock::now() + std::chrono::milliseconds(1200);
        while (Clock::now() < end) {
            a.service.Advance(0.016);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        a.service.Disconnect();
        a.service.ConnectUsingSettings("5.3.2");
        for (int i = 0; i < 50; ++i) a.service.Advance(0.016), std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Returning instead would run the destructors in the copy, and ~ServerProcess would kill
        // the server that the game is still using.
        _exit(0);
    }
    // While the copy runs, the other leaves the room.
    b.PumpUntil("never", 300);
    ASSERT_TRUE(b.service.LeaveRoom());
    // Together with the 300 ms before, this outlasts the copy's run of about 1300 ms.
    b.PumpUntil("never", 1300);
    int status = 0;
    // The game is pumped again only after the copy has ended, so the copy had every chance to do
    // damage first.
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(a.PumpUntil("left 2", 2500)) << "the copy took what was sent to the game";
    EXPECT_TRUE(a.service.InRoom());
    // A hang-up caused by the copy might show only after a while, so the game plays on for another
    // 2.5 s before its events are searched.
    a.PumpUntil("never", 2500);
    for (const std::string& e : a.heard.events) EXPECT_EQ(e.rfind("disconnected", 0), std::string::npos) << e;
    EXPECT_TRUE(a.service.InRoom()) << "the game lost its connection";
    EXPECT_EQ(server.Stop(5000), 0);
}

TEST_F(RoomServerProcessTest, AFailedAuthenticationReachesTheGameAsAFailureAndADisconnect) {
    // mkstemp writes the generated name into this array, so it has to be a writable array and not
    // a pointer to a literal.
    char path[] = "/tmp/pranklore-tokens-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string table = R"({"tokens": [{"user": "1001", "token": "right-token-1001"}]})";
    ASSERT_EQ(write(fd, table.data(), table.size()), static_cast<ssize_t>(table.size()));
    close(fd);
    ServerProcess server({"--auth", "tokens", "--tokens", path});
    ASSERT_GT(server.port, 0);
    struct Case {
        const char* token;
        bool ok;
    };
    // Both cases run against the same server, the wrong token first, so the test also shows that a
    // refused login does not stand in the way of a correct one.
    for (const Case c : {Case{"wrong-token-1001", false}, Case{"right-token-1001", true}}) {
        GameClient client(server.port);
        platform::net::AuthValues auth;
        auth.authType = platform::net::AuthType::Facebook;
        auth.userId = "1001";
        auth.AddAuthParameter("username", "1001");
        auth.AddAuthParameter("token", c.token);
        // Set before connecting, because the credentials belong to the connection attempt.
        client.service.authValues = auth;
        ASSERT_TRUE(client.service.ConnectUsingSettings("5.3.2"));
        if (c.ok) {
            EXPECT_TRUE(client.PumpUntil("lobby")) << c.token;
            EXPECT_FALSE(client.heard.Has("auth failed"));
        } else {
            ASSERT_TRUE(client.PumpUntil("disconnected CustomAuthenticationFailed")) << c.token;
            EXPECT_TRUE(client.heard.Has("auth failed"));
            EXPECT_EQ(client.service.state(), platform::net::NetState::Disconnected);
        }
    }
    EXPECT_EQ(server.Stop(5000), 0);
    unlink(path);
    // Done after Stop(), when the output is complete. The text searched for is the common tail of
    // both tokens, so one search covers the refused one as well as the accepted one.
    for (const std::string& line : server.lines)
        EXPECT_EQ(line.find("token-1001"), std::string::npos) << "a token in the server's output: " << line;
}

TEST_F(RoomServerProcessTest, TheSocialLoginIssuesTheTokenTheServersTableHoldsForItsUser) {
    using platform::net::SocialNetwork;
    char path[] = "/tmp/pranklore-tokens-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The default social profile's user is 10001.
    const std::string table = R"({"tokens": [{"user": "10001", "token": "issued-for-10001"}]})";
    ASSERT_EQ(write(fd, table.data(), table.size()), static_cast<ssize_t>(table.size()));
    close(fd);
    ServerProcess server({"--auth", "tokens", "--tokens", path});
    ASSERT_GT(server.port, 0);

    struct Case {
        const char* name;
        bool useTable;
        bool accepted;
    };
    // Both logins give the same user, so only the origin of the token differs: read from the file
    // the server uses, or produced by the kit and unknown to that file.
    for (const Case c : {Case{"from the table", true, true}, Case{"made up by the kit", false, false}}) {
        // Both objects are shared by the whole process. Without the reset the second case would
        // still have the token table of the first.
        SocialNetwork::ResetCurrent();
        platform::net::NetService::ResetCurrent();
        std::string problem;
        if (c.useTable) {
            ASSERT_TRUE(SocialNetwork::Current().UseTokenTable(path, problem)) << problem;
        }
        bool loggedIn = false;
        SocialNetwork::Current().Init([&] {
            SocialNetwork::Current().LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { loggedIn = r.ok(); });
        });
        // Up to 100 steps of 0.1 s, ten seconds on the service's clock, without sleeping. The
        // callbacks hold `loggedIn` by reference, which is why the loop waits for it in this
        // scope.
        for (int i = 0; i < 100 && !loggedIn; ++i) platform::net::NetService::Current().Advance(0.1);
        ASSERT_TRUE(loggedIn) << c.name;
        const platform::net::SocialToken token = SocialNetwork::Current().CurrentAccessToken();
        EXPECT_EQ(token.userId, "10001") << c.name;

        // The custom authentication the connection manager builds from the login.
        GameClient client(server.port);
        platform::net::AuthValues auth;
        auth.authType = platform::net::AuthType::Facebook;
        auth.userId = token.userId;
        auth.AddAuthParameter("username", token.userId);
        auth.AddAuthParameter("token", token.tokenString);
        client.service.authValues = auth;
        ASSERT_TRUE(client.service.ConnectUsingSettings("5.3.2"));
        if (c.accepted) {
            EXPECT_TRUE(client.PumpUntil("lobby")) << c.name;
        } else {
            EXPECT_TRUE(client.PumpUntil("disconnected CustomAuthenticationFailed")) << c.name;
        }
    }
    // Puts the shared objects back so that later tests do not start with this login.
    SocialNetwork::ResetCurrent();
    platform::net::NetService::ResetCurrent();
    EXPECT_EQ(server.Stop(5000), 0);
    unlink(path);
    for (const std::string& line : server.lines)
        EXPECT_EQ(line.find("issued-for-10001"), std::string::npos) << "a token in the server's output: " << line;
}

wire::CreateRoom Listed(const std::string& name, std::size_t propertyBytes) {
    wire::CreateRoom c = TwoSeats(name);
    // Properties make a room's entry in the list large: sixteen of up to 1 KiB.
    for (int i = 0; i < 16; ++i) c.options.customProperties["p" + std::to_string(i)] = std::string(propertyBytes, 'v');
    return c;
}

TEST_F(RoomServerProcessTest, ClientsThatStopReadingCostNeitherMemoryNorABystandersTime) {
    // Built with AddressSanitizer, freed blocks wait in its quarantine (256 MB by default), and
    // the server's size would show them rather than what it holds: the server runs without one.
    if (SanitizedBuild()) {
        const char* options = std::getenv("ASAN_OPTIONS");
        // Options already in the environment are kept: the new one is appended behind a colon, or
        // stands alone when there were none.
        const std::string withoutQuarantine =
            std::string(options ? options : "") + (options && *options ? ":" : "") + "quarantine_size_mb=0";
        // The server inherits the environment at the fork, so this has to be set before
        // ServerProcess is constructed.
        setenv("ASAN_OPTIONS", withoutQuarantine.c_str(), 1);
    }
    ServerProcess server({"--heartbeat", "20", "--per-address", "64"});
    ASSERT_GT(server.port, 0);
    Peer b1(server.port), b2(server.port), toggler(server.port), reader(server.port), asker(server.port);
    std::vector<Peer*> listers;
    for (const std::string name : {"Big1", "Big2"}) {
        auto* p = new Peer(server.port);
        ASSERT_TRUE(p->connected);
        p->Send(HelloFor(name));
        p->Send(Listed(name, 1000));
        listers.push_back(p);
    }
    ASSERT_TRUE(b1.connected && b2.connected && toggler.connected && reader.connected && asker.connected);
    for (Peer* p : {&b1, &b2, &toggler, &reader, &asker}) p->Send(HelloFor("p"));
    toggler.Send(Listed("Toggles", 1000));
    b1.Send(TwoSeats("Bystander"));
    ASSERT_TRUE(b1.Await<wire::JoinedRoom>(2000));
    b2.Send(wire::JoinRoom{"Bystander"});
    ASSERT_TRUE(b2.Await<wire::JoinedRoom>(2000));
    ASSERT_TRUE(toggler.Await<wire::JoinedRoom>(2000));
    for (Peer* p : listers) ASSERT_TRUE(p->Await<wire::JoinedRoom>(2000));
    reader.Send(wire::JoinLobby{});
    ASSERT_TRUE(reader.Await<wire::RoomList>(2000));
    // Three rooms with 16,000 bytes of properties each make about 48,000 bytes. The check guards
    // the test itself, since small lists would prove nothing about memory.
    ASSERT_GE(wire::Encode(reader.All<wire::RoomList>().back()).bytes.size(), 40000u) << "lists of some size";

    // Thirty lobby members that stop reading once they have joined.
    std::vector<std::unique_ptr<Peer>> stalled;
    for (int i = 0; i < 30; ++i) {
        // The constructor pumps only through the handshake. After that these peers send and are
        // never pumped again, so whatever the server sends them stays unacknowledged.
        stalled.push_back(std::make_unique<Peer>(server.port));
        ASSERT_TRUE(stalled.back()->connected);
        stalled.back()->Send(HelloFor("s"));
        stalled.back()->Send(wire::JoinLobby{});
    }
    // The baseline is taken once the joins have had time to be handled, so the growth measured
    // later is not the cost of the thirty connections themselves.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long before = server.RssKb();
    ASSERT_GT(before, 0);

    // For 8 s: the room's flags toggle at 50 a second, one client re-asks for the list 440 times
    // without reading, and the bystander room calls every 100 ms.
    for (int i = 0; i < 440; ++i) asker.Send(wire::JoinLobby{});
    long peak = before;
    int sent = 0, flips = 0;
    // sentAt[k] is when call k was sent, and `late` collects the delay of each call that arrived.
    std::vector<double> sentAt, late;
    const auto start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    while (seconds() < 8) {
        // Keeps pace with the clock: at 2 s the target is 100 flips, and a round that finds fewer
        // sends one more. A slow round is thus caught up over the next ones and not lost.
        if (seconds() * 50 > flips) toggler.Send(wire::SetRoomFlags{++flips % 2 == 0, true, false});
        if (seconds() * 10 > sent) {
            // The argument runs through 0 to 6 over and over, which lets the check at the end
            // recognise a call that was lost or overtaken.
            b1.Send(wire::Rpc{1, "ChangeAnimation", kToOthers, {sent % 7}});
            sentAt.push_back(seconds());
            ++sent;
        }
        // Counting before and after the pumping shows which calls are new. The calls are reliable
        // and share one channel, so the k-th to arrive is the k-th sent, and sentAt[k] is its own
        // time.
        const std::size_t had = b2.All<wire::RpcIn>().size();
        for (Peer* p : {&b1, &b2, &toggler, &reader}) p->Pump(1);
        for (Peer* p : listers) p->Pump(0);
        for (std::size_t k = had; k < b2.All<wire::RpcIn>().size(); ++k) late.push_back(seconds() - sentAt[k]);
        // At 50 flips a second this samples the memory about every half second, as reading /proc
        // in each round would slow the loop.
        if (flips % 25 == 0) peak = std::max(peak, server.RssKb());
    }
    peak = std::max(peak, server.RssKb());
    // Collects the calls still under way when the loop ended, so that the order check covers all
    // of them.
    ASSERT_TRUE(b2.Await<wire::RpcIn>(2000, static_cast<std::size_t>(sent)));
    const auto calls = b2.All<wire::RpcIn>();
    for (int k = 0; k < sent; ++k)
        EXPECT_EQ(calls[static_cast<std::size_t>(k)].call.args[0], platform::net::NetValue(k % 7)) << "out of order";
    ASSERT_FALSE(late.empty());
    EXPECT_LT(*std::max_element(late.begin(), late.end()), 0.25) << "a bystander's call was held up";
    // Both figures are in kB, so the limit is 48 MB. For scale, 400 toggles with a 40,000-byte
    // list queued for each of 30 stalled members would come to 480 MB.
    EXPECT_LT(peak - before, 48 * 1024) << "the server's memory grew by " << (peak - before) / 1024 << " MB";
    // The counterpart to the memory limit: it must not be kept by sending lists to nobody.
    EXPECT_GE(reader.All<wire::RoomList>().size(), 10u) << "a member that reads is sent the changes";

    const nlohmann::json counters = server.Counters();
    ASSERT_TRUE(counters.is_object());
    // Of the 440 requests sent in one go, more than 100 have to be turned away by the limit on
    // lists.
    EXPECT_GT(counters["rejections"].value("ListRateLimited", 0), 100);
    EXPECT_LT(counters.value("bytes_out", 0), 400 * 1024 * 1024) << "lists were sent without bound";
    for (Peer* p : listers) delete p;
    EXPECT_EQ(server.Stop(5000), 0);
}

TEST_F(RoomServerProcessTest, AMemberThatStopsReadingIsDroppedOnceItsQueueIsFull) {
    // The rate is raised far above what the test sends, so that the full queue and not the rate
    // limit ends the connection. The queue is kept small, 128 KiB, to fill quickly.
    ServerProcess server({"--rate", "100000:100000", "--queue-bytes", "131072", "--kept-bytes", "65536"});
    ASSERT_GT(server.port, 0);
    Peer sender(server.port), sleeper(server.port);
    ASSERT_TRUE(sender.connected && sleeper.connected);
    ASSERT_TRUE(SeatTogether(sender, sleeper, "R"));
    ASSERT_TRUE(sender.Await<wire::PlayerEntered>(2000));
    // The sleeper reads nothing from here on.
    for (int i = 0; i < 100 && sender.All<wire::PlayerLeft>().empty(); ++i) {
        for (int k = 0; k < 100; ++k) sender.Send(wire::Rpc{1, "IsRematch", kToOthers, {k % 2 == 0}});
        sender.Pump(10);
    }
    ASSERT_TRUE(sender.Await<wire::PlayerLeft>(3000)) << "the member that stopped reading is still in the room";
    EXPECT_EQ(sender.All<wire::PlayerLeft>().back().actor, 2);
    const nlohmann::json counters = server.Counters();
    EXPECT_EQ(counters["gone"].value("SendQueueFull", 0), 1);
    bool lined = false;
    // The departure has to appear in the log as well as in the counters.
    for (const auto& j : server.Events("client_gone")) lined |= j.value("reason", "") == "SendQueueFull";
    EXPECT_TRUE(lined);
    EXPECT_EQ(server.Stop(5000), 0);
}

TEST_F(RoomServerProcessTest, AConnectFloodFromOneSocketNeitherLocksOutARealClientNorGoesUnlogged) {
    ServerProcess server({"--hello-timeout", "2"});
    ASSERT_GT(server.port, 0);
    // Connect requests from one socket of another loopback address, never finishing the handshake.
    ENetAddress from{};
    enet_address_set_host_ip(&from, "127.0.0.2");
    from.port = 0;
    // One ENet host is one socket, with room here for 4000 connection attempts, just under ENet's
    // limit of 4095 peers.
    ENetHost* flood = enet_host_create(&from, 4000, 2, 0, 0);
    ASSERT_NE(flood, nullptr);
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = static_cast<enet_uint16>(server.port);
    // Paced a little, so that the kernel's socket buffer, not the server, is never what refuses.
    for (int i = 0; i < 4000; ++i) {
        // This only queues the request and the flush below sends it. The host is never serviced,
        // so the server's replies are not read and no handshake completes.
        enet_host_connect(flood, &to, 2, 0);
        if (i % 50 == 49) {
            enet_host_flush(flood);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    enet_host_flush(flood);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The clock starts before the constructor, so the 2 s limit covers the handshake and the
    // welcome together.
    const auto asked = Clock::now();
    Peer real(server.port);
    ASSERT_TRUE(real.connected) << "a real client got no connection";
    real.Send(HelloFor("real"));
    ASSERT_TRUE(real.Await<wire::Welcome>(2000));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), 2.0);

    // The half-made connections go after the hello timeout.
    PumpAll({&real}, 4500);
    const nlohmann::json counters = server.Counters();
    ASSERT_TRUE(counters.is_object());
    const auto& refused = counters["refused"];
    EXPECT_GE(refused.value("TooManyFromAddress", 0), 3500);
    // The source was allowed 32 half-made connections at once and each of them timed out. All the
    // other requests were refused on arrival.
    EXPECT_EQ(refused.value("HandshakeTimeout", 0), 32) << "the slots the source held were not freed";
    const auto lines = server.Events("refused");
    EXPECT_LE(lines.size(), 12u) << "more than a line a second per source and reason";
    // Each line carries the number of refusals it stands for. Their sum has to equal the counter,
    // so limiting the lines loses no refusal.
    std::int64_t logged = 0;
    for (const auto& j : lines) {
        EXPECT_EQ(j.value("source", ""), "127.0.0.2");
        if (j.value("reason", "") == "TooManyFromAddress") logged += j.value("count", 0);
    }
    EXPECT_EQ(logged, refused.value("TooManyFromAddress", 0));
    enet_host_destroy(flood);
    EXPECT_EQ(server.Stop(5000), 0);
}

TEST_F(RoomServerProcessTest, AClientPastTheCapHearsTheServerIsFull) {
    ServerProcess server({"--max-clients", "1"});
    ASSERT_GT(server.port, 0);
    GameClient in(server.port), late(server.port);
    ASSERT_TRUE(in.service.ConnectUsingSettings("5.3.2"));
    ASSERT_TRUE(in.PumpUntil("lobby"));
    ASSERT_TRUE(late.service.ConnectUsingSettings("5.3.2"));
    // Both clients are advanced by hand, since PumpUntil would service only one and leave the
    // client that holds the single place silent.
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end && !late.heard.Has("disconnected MaxCcuReached")) {
        in.service.Advance(0.016);
        late.service.Advance(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(late.heard.Has("disconnected MaxCcuReached")) << "a full server looks like none at all";
    EXPECT_EQ(server.Counters()["refused"].value("ServerFull", 0), 1);
    EXPECT_EQ(server.Stop(5000), 0);
}

TEST_F(RoomServerProcessTest, AnOversizedFrameClosesItsSenderAtOnceUnderItsOwnReason) {
    ServerProcess server({});
    ASSERT_GT(server.port, 0);
    Peer big(server.port), other(server.port);
    ASSERT_TRUE(big.connected && other.connected);
    ASSERT_TRUE(SeatTogether(big, other, "R"));
    // 4000 bytes past the limit, with a valid tag in front, so the frame is refused for its size
    // and not for an unknown type.
    std::vector<std::uint8_t> huge(wire::kMaxFrameBytes + 4000, 0x42);
    huge[0] = wire::TagOf(wire::Rpc{});
    big.SendRaw(huge);
    const auto sent = Clock::now();
    // The condition also services the other peer in every round, which keeps it connected during
    // the wait.
    big.Pump(3000, [&] { other.Pump(0); return !big.up(); });
    EXPECT_FALSE(big.up()) << "the sender stays connected";
    EXPECT_EQ(big.closedWith, wire::CloseCode::FrameTooLarge);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - sent).count(), 3.0);
    ASSERT_TRUE(other.Await<wire::PlayerLeft>(2000));
    const nlohmann::json counters = server.Counters();
    EXPECT_EQ(counters["gone"].value("FrameTooLarge", 0), 1);
    const auto lines = server.Events("oversized");
    ASSERT_EQ(lines.size(), 1u);
    // The log gives the size of the frame that arrived, so it has to lie above the limit.
    EXPECT_GT(lines[0].value("bytes", 0), static_cast<int>(wire::kMaxFrameBytes));
    EXPECT_EQ(server.Stop(5000), 0);
}

// A mistyped command line is refused before anything is bound, saying what was wrong with it.
TEST(RoomServerCommandLine, AMistypedArgumentIsNamedForWhatItIs) {
    // The first two cases expect the same answer: an unknown option is reported as such whether or
    // not a value follows it. Their text ends in a newline, so nothing may be added on that line.
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--frob", "room_server: --frob is no option\n"},
        {"--frob 3", "room_server: --frob is no option\n"},
        {"7000", "room_server: unexpected argument '7000': every argument is an --option and its value"},
        {"--port", "room_server: --port needs a value"},
        {"--port x", "room_server: --port takes 0 to 65535"},
    };
    for (const auto& c : cases) {
        // popen captures standard output only, so standard error is folded into it for the shell.
        const std::string command = std::string(ROOM_SERVER_BIN) + " " + c.args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[4096];
        while (const std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        const int status = pclose(pipe);
        // pclose gives a wait status, so the exit code has to be taken out of it. A shell that
        // could not start the server would give 127, which does not pass for the 2 of a refused
        // command line.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
        EXPECT_EQ(out.find("listening 1"), std::string::npos) << "nothing is served: " << c.args;
    }
}

TEST(SocialTokenTable, AFileThatIsNotATableIsRefusedWithoutShowingItsText) {
    // Three ways to be no table: JSON that is cut short, a "tokens" value that is not a list, and
    // an entry whose user is empty.
    const char* texts[] = {R"({"tokens": [{"user": "1", "token": "secret-token-x"} )", R"({"tokens": "secret-token-x"})",
                           R"({"tokens": [{"user": "", "token": "secret-token-x"}]})"};
    for (const char* text : texts) {
        // Declared inside the loop because mkstemp overwrites the X characters, and each round
        // needs a fresh template.
        char path[] = "/tmp/pranklore-tokens-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text, strlen(text)), static_cast<ssize_t>(strlen(text)));
        close(fd);
        platform::net::SocialNetwork kit;
        std::string problem;
        EXPECT_FALSE(kit.UseTokenTable(path, problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
        // A parser's own error message can quote the text it stopped at, as nlohmann's does, so
        // the reported problem is searched for any piece of the token.
        EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
        unlink(path);
    }
}

}  // namespace
