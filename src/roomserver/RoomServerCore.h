#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/net/wire/FrameCodec.h"
#include "platform/net/wire/RoomPolicy.h"
#include "roomserver/RoomAuth.h"

namespace roomserver {

using ClientId = std::uint32_t;
using platform::net::wire::Rejection;

/// The transport's two channels: operations, events and remote calls go reliable and ordered,
/// transforms unreliable and sequenced.
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };

/// A token bucket: `rate` frames a second on average, up to `burst` at once.
struct RateLimit {
    double rate = 0;
    double burst = 0;
};

/// Why a client left the server, as its "client_gone" line and the counters name it.
PL_ENUM(GoneReason, HungUp = 0, TimedOut = 1, HelloTimeout = 2, HelloExpected = 3, ProtocolMismatch = 4,
        NoGameVersion = 5, BadHello = 6, AuthenticationFailed = 7, Malformed = 8, UnexpectedFrame = 9,
        RateLimited = 10, Flooding = 11, SendQueueFull = 12, FrameTooLarge = 13)

/// Why a connection was turned away before it became a client.
PL_ENUM(ConnectRefusal, ServerFull = 0, TooManyFromAddress = 1, HandshakeTimeout = 2)

struct RoomServerConfig {
    int maxClients = 4096;
    /// A client silent this long is dropped (the transport's own peer timeout agrees).
    double heartbeatTimeout = 10;
    /// A connection that has not said hello this long is dropped, so silent ones cannot hold
    /// the server's slots.
    double helloTimeout = 5;
    RateLimit reliable{60, 120};
    RateLimit transforms{40, 80};
    /// Lobby joins (each one answered with the whole room list).
    RateLimit listRequests{1, 5};
    /// A client whose frames are dropped for this many seconds running is disconnected.
    int overLimitSeconds = 3;
    /// ... and so is one whose frames were dropped in more than half of the last this many seconds.
    int floodWindowSeconds = 60;
    /// Networked creations one room keeps for later joiners, by count and by encoded bytes.
    int maxKeptCreations = 64;
    std::size_t maxKeptBytes = 64 * 1024;
    /// The data one creation may carry: string bytes plus four a number.
    std::size_t maxCreationDataBytes = 1024;
    /// Bytes handed to the transport for one peer and not yet gone; a peer past it is dropped.
    std::size_t maxQueuedBytes = 256 * 1024;
    /// A room list goes to a peer only while less than this is still queued for it; until then it
    /// is owed, and the newest list goes once the peer has caught up.
    std::size_t listBacklogBytes = 4 * 1024;
    platform::net::wire::RoomPolicy policy;
    std::shared_ptr<const Authenticator> auth = std::make_shared<NoAuthenticator>();
};

/// Where the core's output goes: the event loop sends frames and closes peers; tests record.
class RoomServerOutput {
public:
    virtual ~RoomServerOutput() = default;
    virtual void Send(ClientId client, Channel channel, const std::vector<std::uint8_t>& frame) = 0;
    /// The core has forgotten the client; the transport ends its connection with `code`.
    virtual void Close(ClientId client, int code) = 0;
    /// One JSON object per line: a room change, a member change or a rejection.
    virtual void LogLine(const std::string& json) = 0;
    /// Bytes sent to the client and not yet delivered (0 when the transport does not know).
    virtual std::size_t Queued(ClientId client) const {
        (void)client;
        return 0;
    }
};

/// What the server has done so far; printed at exit and on request.
struct RoomServerCounters {
    std::uint64_t clients = 0, peakClients = 0, clientsTotal = 0, rooms = 0, roomsTotal = 0;
    std::uint64_t framesIn = 0, bytesIn = 0, framesOut = 0, bytesOut = 0;
    std::map<std::string, std::uint64_t> rejections;
    /// Clients gone, by `GoneReason`; connections turned away, by `ConnectRefusal`.
    std::map<std::string, std::uint64_t> gone, refused;
    /// Relay latency (a frame's arrival to its relays leaving), microseconds, by upper bound.
    static constexpr std::array<std::uint32_t, 9> kLatencyBoundsUs{50, 100, 250, 500, 1000, 2000, 5000, 10000,
                                                                    0xFFFFFFFFu};
    std::array<std::uint64_t, 9> latency{};
    std::uint64_t latencyMaxUs = 0;
    void RecordLatency(std::uint64_t us);
    std::uint64_t RejectionCount(Rejection reason) const;
    std::uint64_t GoneCount(GoneReason reason) const;
    std::uint64_t RefusedCount(ConnectRefusal reason) const;
    std::string ToJson() const;
};

/// The room server's logic, without sockets: the event loop (or a test, or a fuzz target)
/// reports connections, frames and disconnections, and ticks it with the time; everything the
/// core sends goes to its output. One thread; time is whatever the caller says it is.
class RoomServerCore {
public:
    RoomServerCore(RoomServerConfig config, RoomServerOutput& out);
    ~RoomServerCore();

    /// A new connection from `source` (its address, for the log). False (told so, and closed)
    /// when the server is full.
    bool Connect(ClientId client, double now, const std::string& source = {});
    void Frame(ClientId client, Channel channel, std::span<const std::uint8_t> bytes, double now);
    /// The transport refused a frame of `bytes` from the client as over kMaxFrameBytes.
    void Oversized(ClientId client, std::size_t bytes, double now);
    /// The transport turned a connection from `source` away; counted, and logged once a second
    /// per source and reason.
    void RefuseConnection(const std::string& source, ConnectRefusal reason, double now);
    /// The transport lost the client (`timedOut`: its own timeout) or the client hung up.
    void Disconnect(ClientId client, double now, bool timedOut);
    /// Flushes coalesced room lists, drops silent clients and ends rate windows.
    void Tick(double now);

    const RoomServerCounters& counters() const { return counters_; }
    RoomServerCounters& counters() { return counters_; }
    std::size_t roomCount() const;
    std::size_t clientCount() const;
    /// Per client, the rejections counted against it (0 for an unknown client).
    std::uint64_t RejectionsOf(ClientId client) const;
    /// Per room, the creations it keeps and their encoded bytes.
    struct KeptCreations {
        std::string version, name;
        std::size_t count = 0, bytes = 0;
    };
    std::vector<KeptCreations> Kept() const;

private:
    struct Impl;
    RoomServerCounters counters_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace roomserver
