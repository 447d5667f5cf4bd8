#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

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

struct RoomServerConfig {
    int maxClients = 4096;
    /// A client silent this long is dropped (the transport's own peer timeout agrees).
    double heartbeatTimeout = 10;
    RateLimit reliable{60, 120};
    RateLimit transforms{40, 80};
    /// A client whose frames are dropped for this many seconds running is disconnected.
    int overLimitSeconds = 3;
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
};

/// What the server has done so far; printed at exit and on request.
struct RoomServerCounters {
    std::uint64_t clients = 0, peakClients = 0, clientsTotal = 0, rooms = 0, roomsTotal = 0;
    std::uint64_t framesIn = 0, bytesIn = 0, framesOut = 0, bytesOut = 0;
    std::map<std::string, std::uint64_t> rejections;
    /// Relay latency (a frame's arrival to its relays leaving), microseconds, by upper bound.
    static constexpr std::array<std::uint32_t, 9> kLatencyBoundsUs{50, 100, 250, 500, 1000, 2000, 5000, 10000,
                                                                    0xFFFFFFFFu};
    std::array<std::uint64_t, 9> latency{};
    std::uint64_t latencyMaxUs = 0;
    void RecordLatency(std::uint64_t us);
    std::uint64_t RejectionCount(Rejection reason) const;
    std::string ToJson() const;
};

/// The room server's logic, without sockets: the event loop (or a test, or a fuzz target)
/// reports connections, frames and disconnections, and ticks it with the time; everything the
/// core sends goes to its output. One thread; time is whatever the caller says it is.
class RoomServerCore {
public:
    RoomServerCore(RoomServerConfig config, RoomServerOutput& out);
    ~RoomServerCore();

    /// A new connection. False (and closed) when the server is full.
    bool Connect(ClientId client, double now);
    void Frame(ClientId client, Channel channel, std::span<const std::uint8_t> bytes, double now);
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

private:
    struct Impl;
    RoomServerCounters counters_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace roomserver
