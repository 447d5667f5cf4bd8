// The room server: one thread, an ENet event loop around RoomServerCore.

#include <enet/enet.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "RoomServerOptions.h"
#include "roomserver/RoomServerCore.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gReport = 0;

void OnStop(int) { gStop = 1; }
void OnReport(int) { gReport = 1; }

/// A client's clean hang-up carries this; an ENet timeout carries 0.
constexpr enet_uint32 kHangUp = 1;

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

class EnetOutput : public roomserver::RoomServerOutput {
public:
    std::unordered_map<roomserver::ClientId, ENetPeer*> peers;

    void Send(roomserver::ClientId client, roomserver::Channel channel, const std::vector<std::uint8_t>& frame) override {
        const auto it = peers.find(client);
        if (it == peers.end()) return;
        const bool reliable = channel == roomserver::Channel::Reliable;
        ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (packet && enet_peer_send(it->second, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }
    void Close(roomserver::ClientId client, int code) override {
        const auto it = peers.find(client);
        if (it == peers.end()) return;
        it->second->data = nullptr;
        enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(code));
        peers.erase(it);
    }
    void LogLine(const std::string& json) override { std::printf("%s\n", json.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
    RoomServerOptions options;
    const std::string error = ParseRoomServerOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (options.help) {
        std::fputs(kRoomServerHelp, stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "room_server: %s\n\n%s", error.c_str(), kRoomServerHelp);
        return 2;
    }
    roomserver::RoomServerConfig config;
    config.maxClients = options.maxClients;
    config.heartbeatTimeout = options.heartbeat;
    config.reliable = options.reliable;
    config.transforms = options.transforms;
    config.overLimitSeconds = options.overLimitSeconds;
    const std::string policyFile =
        options.policyFile.empty() ? std::string(PRANKLORE_CONTENT_DIR) + "/server/room_policy.json" : options.policyFile;
    std::string text, problem;
    if (!ReadFile(policyFile, text)) {
        std::fprintf(stderr, "room_server: cannot read the policy %s\n", policyFile.c_str());
        return 2;
    }
    auto policy = platform::net::wire::RoomPolicy::Parse(text, problem);
    if (!policy) {
        std::fprintf(stderr, "room_server: %s: %s\n", policyFile.c_str(), problem.c_str());
        return 2;
    }
    config.policy = std::move(*policy);
    if (options.auth == "tokens") {
        if (!ReadFile(options.tokensFile, text)) {
            std::fprintf(stderr, "room_server: cannot read the token table %s\n", options.tokensFile.c_str());
            return 2;
        }
        auto table = roomserver::TokenTableAuthenticator::Parse(text, problem);
        text.assign(text.size(), '\0');
        if (!table) {
            std::fprintf(stderr, "room_server: %s: %s\n", options.tokensFile.c_str(), problem.c_str());
            return 2;
        }
        config.auth = std::make_shared<roomserver::TokenTableAuthenticator>(std::move(*table));
    }

    if (enet_initialize() != 0) {
        std::fprintf(stderr, "room_server: the network layer did not start\n");
        return 1;
    }
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options.bind.c_str()) != 0) {
        std::fprintf(stderr, "room_server: --bind %s is not an IPv4 address\n", options.bind.c_str());
        return 2;
    }
    address.port = static_cast<enet_uint16>(options.port);
    ENetHost* host = enet_host_create(&address, static_cast<size_t>(options.maxClients), 2, 0, 0);
    if (!host) {
        std::fprintf(stderr, "room_server: cannot bind %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }
    // Oversized input is refused before it is assembled.
    host->maximumPacketSize = platform::net::wire::kMaxFrameBytes;
    host->maximumWaitingData = 4 * platform::net::wire::kMaxFrameBytes;
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    char ip[64] = {0};
    enet_address_get_host_ip(&bound, ip, sizeof ip);
    std::printf("listening %s:%u\n", ip, static_cast<unsigned>(bound.port));
    std::fflush(stdout);

    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    std::signal(SIGUSR1, OnReport);

    EnetOutput out;
    roomserver::RoomServerCore core(std::move(config), out);
    const auto start = std::chrono::steady_clock::now();
    auto clock = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const enet_uint32 timeoutMs = static_cast<enet_uint32>(options.heartbeat * 1000);
    roomserver::ClientId nextId = 1;
    double lastTick = 0;
    while (!gStop) {
        ENetEvent event;
        int got = enet_host_service(host, &event, 5);
        while (got > 0) {
            const double now = clock();
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    const roomserver::ClientId id = nextId++;
                    // ENet's own timeout agrees with the heartbeat.
                    enet_peer_timeout(event.peer, 32, timeoutMs, timeoutMs);
                    event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                    out.peers[id] = event.peer;
                    core.Connect(id, now);
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE: {
                    const auto id = static_cast<roomserver::ClientId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
                    if (id != 0) {
                        const auto t0 = std::chrono::steady_clock::now();
                        core.Frame(id, event.channelID == 1 ? roomserver::Channel::Unreliable : roomserver::Channel::Reliable,
                                   std::span<const std::uint8_t>(event.packet->data, event.packet->dataLength), now);
                        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - t0)
                                            .count();
                        core.counters().RecordLatency(static_cast<std::uint64_t>(us));
                    }
                    enet_packet_destroy(event.packet);
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT: {
                    const auto id = static_cast<roomserver::ClientId>(reinterpret_cast<std::uintptr_t>(event.peer->data));
                    if (id != 0) {
                        out.peers.erase(id);
                        core.Disconnect(id, now, event.data != kHangUp);
                    }
                    event.peer->data = nullptr;
                    break;
                }
                case ENET_EVENT_TYPE_NONE: break;
            }
            got = enet_host_check_events(host, &event);
        }
        const double now = clock();
        if (now - lastTick >= 0.05) {
            core.Tick(now);
            lastTick = now;
        }
        // No flush here: the next service sends what this round queued before it waits or reads,
        // and a flush is one more walk over every peer, which under load costs more than the
        // frames themselves.
        if (gReport) {
            gReport = 0;
            std::printf("%s\n", core.counters().ToJson().c_str());
        }
        std::fflush(stdout);
        if (options.exitAfter > 0 && now >= options.exitAfter) break;
    }
    std::printf("%s\n", core.counters().ToJson().c_str());
    std::fflush(stdout);
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
