// RoomServerCore fed frame sequences from four fake clients. Each record of the input is a
// control byte and a frame: the low two bits pick the client, 0x40 disconnects it, 0x80 moves
// the clock on and ticks. Every client greets first, so the input reaches the rooms. Nothing
// the policy refuses may ever be delivered, every frame the server sends must decode, and no
// room's kept creations and no peer's queue may pass their bounds. Clients 3 and 4 never read:
// what is sent to them stays queued; a tick delivers what waits for 1 and 2.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "roomserver/RoomServerCore.h"

namespace {

namespace wire = platform::net::wire;

const wire::RoomPolicy& FuzzPolicy() {
    static const wire::RoomPolicy policy = [] {
        std::ifstream in(std::string(PRANKLORE_CONTENT_DIR) + "/server/room_policy.json");
        std::ostringstream s;
        s << in.rdbuf();
        std::string problem;
        auto p = wire::RoomPolicy::Parse(s.str(), problem);
        if (!p) {
            std::fprintf(stderr, "room fuzz: the shipped policy does not load: %s\n", problem.c_str());
            std::abort();
        }
        return *p;
    }();
    return policy;
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "room fuzz: %s\n", what);
    std::abort();
}

/// Small bounds, so that short inputs reach them.
constexpr std::size_t kQueueBound = 8 * 1024;
constexpr std::size_t kKeptBytes = 3 * 1024;
constexpr int kKeptCreations = 6;

struct Checker : roomserver::RoomServerOutput {
    std::map<roomserver::ClientId, std::size_t> queued;
    std::size_t Queued(roomserver::ClientId c) const override {
        const auto it = queued.find(c);
        return it == queued.end() ? 0 : it->second;
    }
    void Send(roomserver::ClientId client, roomserver::Channel, const std::vector<std::uint8_t>& frame) override {
        if ((queued[client] += frame.size()) > kQueueBound) Fault("a peer's queue passed its bound");
        const wire::Decoded d = wire::Decode(frame);
        if (!d.ok()) Fault("the server sent a frame that does not decode");
        if (const auto* rpc = std::get_if<wire::RpcIn>(&*d.message)) {
            const auto& c = rpc->call;
            if (FuzzPolicy().CheckCall(c.method, c.target, c.args, true) &&
                FuzzPolicy().CheckCall(c.method, c.target, c.args, false))
                Fault("a remote call the policy refuses was delivered");
        }
        if (const auto* t = std::get_if<wire::TransformIn>(&*d.message))
            if (FuzzPolicy().CheckPose(t->pose.position, t->pose.rotation)) Fault("a refused pose was delivered");
        if (const auto* i = std::get_if<wire::Instantiated>(&*d.message)) {
            if (!FuzzPolicy().FindTemplate(i->what.templateName)) Fault("a template off the list was created");
            for (int id : i->what.viewIds)
                if (id / 1000 != i->owner) Fault("a creation claimed ids outside its owner's range");
        }
    }
    void Close(roomserver::ClientId client, int) override { queued.erase(client); }
    void LogLine(const std::string& line) override {
        if (line.find("fuzz-token") != std::string::npos) Fault("a token was logged");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Checker out;
    roomserver::RoomServerConfig config;
    config.policy = FuzzPolicy();
    config.maxClients = 3;
    config.maxQueuedBytes = kQueueBound;
    config.maxKeptBytes = kKeptBytes;
    config.maxKeptCreations = kKeptCreations;
    config.listBacklogBytes = 1024;
    roomserver::RoomServerCore core(config, out);
    const auto checkKept = [&] {
        for (const auto& k : core.Kept())
            if (k.count > static_cast<std::size_t>(kKeptCreations) || k.bytes > kKeptBytes)
                Fault("a room kept more creations than its bound");
    };
    double now = 0;
    std::set<roomserver::ClientId> connected;
    std::size_t i = 0;
    while (i + 2 <= size) {
        const std::uint8_t control = data[i];
        const std::size_t len = data[i + 1];
        i += 2;
        const std::size_t n = std::min(len, size - i);
        const roomserver::ClientId client = 1 + (control & 3);
        if (control & 0x80) {
            now += 0.05 * (len % 64);
            out.queued.erase(1);
            out.queued.erase(2);
            core.Tick(now);
        } else if (control & 0x40) {
            core.Disconnect(client, now, (control & 0x20) != 0);
            out.queued.erase(client);
            connected.erase(client);
        } else {
            if (!connected.count(client)) {
                if (core.Connect(client, now)) {
                    wire::Hello hello;
                    hello.gameVersion = (control & 0x10) ? "5.3.3" : "5.3.2";
                    hello.nickName = "fuzz";
                    hello.authParams["token"] = "fuzz-token";
                    const auto e = wire::Encode(hello);
                    core.Frame(client, roomserver::Channel::Reliable, e.bytes, now);
                }
                connected.insert(client);
            }
            core.Frame(client, (control & 8) ? roomserver::Channel::Unreliable : roomserver::Channel::Reliable,
                       std::span<const std::uint8_t>(data + i, n), now);
        }
        checkKept();
        i += n;
    }
    return 0;
}
