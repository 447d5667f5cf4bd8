// The room server: one thread, an ENet event loop around RoomServerCore.

#include <enet/enet.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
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
/// Connections beyond --max-clients, so that the ones past the cap can be told the server is full.
constexpr int kSpareSlots = 8;

/// Bytes handed to ENet per client and not yet freed by it (sent, or acknowledged when
/// reliable). ENet frees a packet through its callback, which carries no context but the packet.
std::unordered_map<roomserver::ClientId, std::size_t> gQueued;

void OnPacketFreed(ENetPacket* packet) {
    const auto id = static_cast<roomserver::ClientId>(reinterpret_cast<std::uintptr_t>(packet->userData));
    const auto it = gQueued.find(id);
    if (it != gQueued.end()) it->second -= std::min(it->second, packet->dataLength);
}

std::string SourceOf(const ENetAddress& address) {
    char ip[64] = {0};
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return ip;
}

/// What the datagram filter saw, acted on once ENet's service returns.
struct Screened {
    /// Connect requests refused because their source holds --per-address connections.
    std::vector<std::string> crowded;
    /// Clients that started a frame over the size limit.
    std::vector<std::pair<roomserver::ClientId, std::size_t>> oversized;
    std::set<roomserver::ClientId> reported;
    std::size_t perAddress = 32;
};
Screened gScreened;

bool SameAddress(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

/// ENet's own checks refuse silently: a connect past the per-source cap is ignored, a fragment of
/// an oversized frame is dropped unacknowledged (its sender retries until its timeout). This filter
/// sees every datagram first, so both are counted, and the sender of an oversized frame closed.
/// It reads only the commands' headers, which ENet has not checked yet: every read is bounded.
int ENET_CALLBACK Screen(ENetHost* host, ENetEvent*) {
    const enet_uint8* data = host->receivedData;
    const std::size_t size = host->receivedDataLength;
    if (size < offsetof(ENetProtocolHeader, sentTime)) return 0;
    enet_uint16 peerId = 0;
    std::memcpy(&peerId, data, sizeof peerId);
    peerId = ENET_NET_TO_HOST_16(peerId);
    const enet_uint16 flags = peerId & ENET_PROTOCOL_HEADER_FLAG_MASK;
    peerId &= ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    // No compressor is set, so ENet drops compressed datagrams itself.
    if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 0;
    std::size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader)
                                                                  : offsetof(ENetProtocolHeader, sentTime);
    while (at + sizeof(ENetProtocolCommandHeader) <= size) {
        const enet_uint8 command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
        if (command == ENET_PROTOCOL_COMMAND_NONE || command >= ENET_PROTOCOL_COMMAND_COUNT) return 0;
        const std::size_t commandSize = enet_protocol_command_size(command);
        if (commandSize == 0 || at + commandSize > size) return 0;
        ENetProtocol p;
        std::memcpy(&p, data + at, commandSize);
        if (command == ENET_PROTOCOL_COMMAND_CONNECT && peerId == ENET_PROTOCOL_MAXIMUM_PEER_ID) {
            const enet_uint32 connectId = p.connect.connectID;
            std::size_t fromThere = 0;
            for (ENetPeer* peer = host->peers; peer < &host->peers[host->peerCount]; ++peer) {
                if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->address.host != host->receivedAddress.host)
                    continue;
                // A repeated request of a connection being made: ENet answers it as before.
                if (peer->address.port == host->receivedAddress.port && peer->connectID == connectId) return 0;
                ++fromThere;
            }
            if (fromThere >= gScreened.perAddress) {
                gScreened.crowded.push_back(SourceOf(host->receivedAddress));
                return 1;
            }
            return 0;
        }
        if (command == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT || command == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT) {
            const std::size_t total = ENET_NET_TO_HOST_32(p.sendFragment.totalLength);
            if (total > host->maximumPacketSize && peerId < host->peerCount) {
                ENetPeer& peer = host->peers[peerId];
                const auto id = static_cast<roomserver::ClientId>(reinterpret_cast<std::uintptr_t>(peer.data));
                if (SameAddress(peer.address, host->receivedAddress) && id != 0 && gScreened.reported.insert(id).second)
                    gScreened.oversized.emplace_back(id, total);
                // ENet refuses the fragment itself; the acknowledgements before it in the datagram
                // still count, so the close that follows completes.
                return 0;
            }
        }
        at += commandSize;
        switch (command) {
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: at += ENET_NET_TO_HOST_16(p.sendReliable.dataLength); break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: at += ENET_NET_TO_HOST_16(p.sendUnreliable.dataLength); break;
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: at += ENET_NET_TO_HOST_16(p.sendUnsequenced.dataLength); break;
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
                at += ENET_NET_TO_HOST_16(p.sendFragment.dataLength);
                break;
            default: break;
        }
    }
    return 0;
}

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
        if (!packet) return;
        packet->userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(client));
        packet->freeCallback = OnPacketFreed;
        gQueued[client] += packet->dataLength;
        if (enet_peer_send(it->second, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }
    std::size_t Queued(roomserver::ClientId client) const override {
        const auto it = gQueued.find(client);
        return it == gQueued.end() ? 0 : it->second;
    }
    void Close(roomserver::ClientId client, int code) override {
        const auto it = peers.find(client);
        if (it == peers.end()) return;
        it->second->data = nullptr;
        // A peer that stopped reading would hold its queue (and its slot) until ENet's timeout:
        // what waits for it is dropped. Others are sent what is queued (the refusal) first.
        if (code == platform::net::wire::CloseCode::SendQueueFull)
            enet_peer_disconnect(it->second, static_cast<enet_uint32>(code));
        else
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
    config.helloTimeout = options.helloTimeout;
    config.maxKeptCreations = options.keptCreations;
    config.maxKeptBytes = static_cast<std::size_t>(options.keptBytes);
    config.maxCreationDataBytes = static_cast<std::size_t>(options.creationData);
    config.maxQueuedBytes = static_cast<std::size_t>(options.queueBytes);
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
    ENetHost* host = enet_host_create(&address, static_cast<size_t>(options.maxClients + kSpareSlots), 2, 0, 0);
    if (!host) {
        std::fprintf(stderr, "room_server: cannot bind %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }
    // Oversized input is refused before it is assembled.
    host->maximumPacketSize = platform::net::wire::kMaxFrameBytes;
    host->maximumWaitingData = 4 * platform::net::wire::kMaxFrameBytes;
    gScreened.perAddress = static_cast<std::size_t>(options.perAddress);
    host->duplicatePeers = gScreened.perAddress;
    host->intercept = Screen;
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
    double lastTick = 0, lastSweep = 0;
    // Connections still being made, by slot, with their connect id and when they were first seen:
    // a source that never finishes the handshake must not hold a slot past the hello timeout.
    std::unordered_map<ENetPeer*, std::pair<enet_uint32, double>> handshakes;
    auto screened = [&](double now) {
        for (const std::string& source : gScreened.crowded)
            core.RefuseConnection(source, roomserver::ConnectRefusal::TooManyFromAddress, now);
        gScreened.crowded.clear();
        for (const auto& [id, bytes] : gScreened.oversized) core.Oversized(id, bytes, now);
        gScreened.oversized.clear();
    };
    while (!gStop) {
        ENetEvent event;
        int got = enet_host_service(host, &event, 5);
        screened(clock());
        while (got > 0) {
            const double now = clock();
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    const roomserver::ClientId id = nextId++;
                    handshakes.erase(event.peer);
                    // ENet's own timeout agrees with the heartbeat.
                    enet_peer_timeout(event.peer, 32, timeoutMs, timeoutMs);
                    event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                    out.peers[id] = event.peer;
                    gQueued[id] = 0;
                    core.Connect(id, now, SourceOf(event.peer->address));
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
            screened(clock());
        }
        const double now = clock();
        if (now - lastSweep >= 1.0) {
            lastSweep = now;
            // Drop the counts of clients whose last packet ENet has freed.
            for (auto it = gQueued.begin(); it != gQueued.end();)
                it = (it->second == 0 && !out.peers.count(it->first)) ? gQueued.erase(it) : std::next(it);
            for (auto it = gScreened.reported.begin(); it != gScreened.reported.end();)
                it = out.peers.count(*it) ? std::next(it) : gScreened.reported.erase(it);
            std::unordered_map<ENetPeer*, std::pair<enet_uint32, double>> still;
            for (ENetPeer* peer = host->peers; peer < &host->peers[host->peerCount]; ++peer) {
                const bool making = peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                                    peer->state == ENET_PEER_STATE_CONNECTION_PENDING ||
                                    peer->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
                if (!making || peer->data != nullptr) continue;
                const auto seen = handshakes.find(peer);
                const double since =
                    seen != handshakes.end() && seen->second.first == peer->connectID ? seen->second.second : now;
                if (now - since > options.helloTimeout) {
                    core.RefuseConnection(SourceOf(peer->address), roomserver::ConnectRefusal::HandshakeTimeout, now);
                    enet_peer_reset(peer);
                    continue;
                }
                still[peer] = {peer->connectID, since};
            }
            handshakes.swap(still);
        }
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
