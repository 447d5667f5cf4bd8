/*
 * Turns the service's room operations into frames for one ENet connection, and the frames that
 * come back into the service's state and listener calls. Connect only starts an attempt; Pump then
 * carries it on: the transport comes up, a Hello goes out, and a Welcome or a Refused decides
 * whether the client is connected. Operations such as JoinLobby or CreateRoom queue a frame and
 * mark the request in the service, and HandleFrame settles it when the reply arrives. Send drops
 * whatever is asked before the transport is up, so that order matters.
 */
#include "platform/net/RoomClient.h"

#include <enet/enet.h>

#include <algorithm>
#include <charconv>
#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetService.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/net/NetworkView.h"
#include "platform/net/wire/FrameCodec.h"

namespace platform::net {

namespace {
/// Carried by a clean hang-up, so the server tells the others "dropped", not "timed out".
constexpr enet_uint32 kHangUp = 1;
/// How long a connection attempt may take before it counts as failed.
constexpr double kConnectSeconds = 5;
/// The server's heartbeat needs a frame now and then even from a quiet client.
constexpr double kPingSeconds = 1;
/// The longest a clean hang-up waits for the server to take what was queued and the hang-up.
constexpr enet_uint32 kHangUpWaitMs = 500;

// Read from the steady clock, so a change of the system time neither ends a connection early nor
// keeps a dead one. Only differences between two readings mean anything.
double RoomClientWallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The static runs enet_initialize once, on the first call, and keeps its result: after a failure
// every later Connect in this process fails too.
bool RoomClientEnetUp() {
    static const bool up = enet_initialize() == 0;
    return up;
}
}  // namespace

// The connection's own state, in two stages: transportUp once ENet has connected, welcomed once
// the server has accepted the Hello. Pings and the heartbeat check wait for the second stage.
struct RoomClient::Impl {
    std::string host;
    int port = 0;
    // Owned here and freed by Close. The peer is part of this host's memory, so it must not be
    // used once the host is destroyed.
    ENetHost* enet = nullptr;
    ENetPeer* peer = nullptr;
    bool transportUp = false;
    bool welcomed = false;
    double startedAt = 0;
    double lastPing = 0;
    int pingSeq = 0;
    /// When the server last answered a ping (or welcomed this client), wall seconds.
    double lastPong = 0;
    double heartbeat = RoomClient::kDefaultHeartbeatSeconds;
    // The state a room request started from, put back when the server answers OpFailed.
    NetState back = NetState::Disconnected;
    // What the room was asked with. JoinedRoom reports only some of the options, and the rest are
    // taken from here.
    RoomOptions pendingOptions;
    bool closing = false;
    /// A forked copy's: the connection is the parent's (LetGoInCopy).
    bool copy = false;

    /// Closes the connection. A clean one sends what is queued and the hang-up first, and
    /// waits a moment for the server to take them (a frame queued just before, such as a
    /// rematch's answer or a leave, would be lost with the connection otherwise).
    void Close(bool clean) {
        // Without a transport there is nobody to say goodbye to, so an attempt still under way is
        // reset instead of waited for.
        if (peer && transportUp && clean) {
            enet_peer_disconnect_later(peer, kHangUp);
            const double until = RoomClientWallSeconds() + kHangUpWaitMs / 1000.0;
            bool done = false;
            ENetEvent event;
            while (!done) {
                // The time left is worked out anew each turn, so arriving frames cannot stretch
                // the wait beyond kHangUpWaitMs in total. The added millisecond rounds up: with
                // 0.0004 s left the cast gives 0, which would make ENet return at once and the
                // loop spin, while 1 lets it sleep.
                const double left = until - RoomClientWallSeconds();
                if (left <= 0) break;
                const int got = enet_host_service(enet, &event, static_cast<enet_uint32>(left * 1000) + 1);
                if (got < 0) break;
                if (got == 0) continue;
                // Frames that arrive during the hang-up are no longer handled, but a received
                // packet belongs to the receiver and must still be freed.
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
                if (event.type == ENET_EVENT_TYPE_DISCONNECT) done = true;
            }
            // The server did not confirm in time: the peer is dropped on this side without waiting
            // any longer.
            if (!done) enet_peer_reset(peer);
        } else if (peer) {
            enet_peer_reset(peer);
        }
        peer = nullptr;
        if (enet) enet_host_destroy(enet);
        enet = nullptr;
        transportUp = false;
        welcomed = false;
    }
};

// Only stores the address. No socket is opened before Connect, which expects a numeric IPv4 host
// such as ParseAddress produces.
RoomClient::RoomClient(NetService& service, std::string host, int port)
    : service_(service), impl_(std::make_unique<Impl>()) {
    impl_->host = std::move(host);
    impl_->port = port;
}

// May block for up to kHangUpWaitMs when the transport is up. After LetGoInCopy the pointers are
// null and nothing is sent.
RoomClient::~RoomClient() { impl_->Close(true); }

std::string RoomClient::address() const { return impl_->host + ":" + std::to_string(impl_->port); }

// Zero and negative values are ignored. The check in Pump uses a new value at once, but ENet's own
// timeout is set in Connect and changes only with the next connection.
void RoomClient::SetHeartbeat(double seconds) {
    if (seconds > 0) impl_->heartbeat = seconds;
}

double RoomClient::heartbeat() const { return impl_->heartbeat; }

bool RoomClient::ParseAddress(const std::string& text, std::string& host, int& port, std::string& problem) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        problem = "the server is HOST:PORT, not '" + text + "'";
        return false;
    }
    host = text.substr(0, colon);
    if (host == "localhost") host = "127.0.0.1";
    const std::string p = text.substr(colon + 1);
    int v = 0;
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "80x". An empty port fails through ec, and "-1" or "70000" through the range.
    if (ec != std::errc() || end != p.data() + p.size() || v < 1 || v > 65535) {
        problem = "the server's port is 1 to 65535, not '" + p + "'";
        return false;
    }
    // enet_address_set_host_ip only parses a numeric address and looks up no names, so a host name
    // is refused here without a wait on DNS.
    ENetAddress a{};
    if (enet_address_set_host_ip(&a, host.c_str()) != 0) {
        problem = "the server's host is an IPv4 address or localhost, not '" + host + "'";
        return false;
    }
    port = v;
    return true;
}

// The pointer must be to a wire::Message, never to one of its alternatives, because the cast
// cannot check it. That is why the callers first put their frame in a wire::Message variable.
// Before the transport is up, the frame is dropped silently rather than queued.
void RoomClient::Send(const void* message, bool reliable) {
    if (!impl_->peer || !impl_->transportUp) return;
    const wire::Encoded e = wire::Encode(*static_cast<const wire::Message*>(message));
    if (!e.ok()) {
        Log::Warning("Room service: a frame was not sent: " + EnumName(e.error));
        return;
    }
    // ENet copies the bytes, so the encoded buffer may go out of scope. Reliable frames use
    // channel 0 and unreliable ones channel 1, so a pose does not wait behind a reliable frame
    // that is being resent.
    ENetPacket* packet = enet_packet_create(e.bytes.data(), e.bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A successful send hands the packet to ENet; only after a failed one is it still ours to
    // destroy.
    if (packet && enet_peer_send(impl_->peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

// True means only that an attempt has begun. Its outcome arrives through Pump, as OnConnected
// after a Welcome or as OnFailedToConnect.
bool RoomClient::Connect() {
    if (impl_->copy) return false;
    if (!RoomClientEnetUp()) {
        Log::Error("Room service: the network layer did not start");
        return false;
    }
    // An earlier connection is closed before its pointers are overwritten. If it was up, this can
    // wait for the hang-up.
    impl_->Close(true);
    // The null address makes this a client host that accepts no connections. It has one peer, two
    // channels to match Send, and no bandwidth limits.
    impl_->enet = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!impl_->enet) return false;
    // ENet applies this limit both to packets it sends and to those it puts together from
    // fragments.
    impl_->enet->maximumPacketSize = wire::kMaxFrameBytes;
    ENetAddress a{};
    enet_address_set_host_ip(&a, impl_->host.c_str());
    a.port = static_cast<enet_uint16>(impl_->port);
    impl_->peer = enet_host_connect(impl_->enet, &a, 2, 0);
    // The transport gives up on unanswered frames within the heartbeat too, as the server does.
    if (impl_->peer) {
        // Minimum and maximum are the same, so the retry limit of 32 cannot end the connection
        // sooner: a heartbeat of 10 s gives 10000 ms for both.
        const auto ms = static_cast<enet_uint32>(impl_->heartbeat * 1000);
        enet_peer_timeout(impl_->peer, 32, ms, ms);
    }
    impl_->startedAt = RoomClientWallSeconds();
    rooms_.clear();
    return impl_->peer != nullptr;
}

void RoomClient::Disconnect(bool leaveRoom) {
    // Leaving first tells the other players this one left, not that its connection dropped.
    if (leaveRoom && impl_->welcomed) {
        // Must be queued before Close, whose hang-up goes out after the packets already waiting.
        const wire::Message m = wire::LeaveRoom{};
        Send(&m, true);
    }
    impl_->Close(true);
    rooms_.clear();
}

// The state moves to JoinedLobby only when LobbyJoined arrives. Until then the in-flight flag
// turns away a second request. HandleFrame calls this too, when autoJoinLobby is set.
bool RoomClient::JoinLobby() {
    NetService& s = service_;
    if (s.state_ != NetState::ConnectedToMaster || s.requestInFlight_) return false;
    s.requestInFlight_ = true;
    const wire::Message m = wire::JoinLobby{};
    Send(&m, true);
    return true;
}

// Unlike joining, this takes effect at once and sets no in-flight flag. The server's LobbyLeft
// later only triggers the callback.
bool RoomClient::LeaveLobby() {
    NetService& s = service_;
    if (s.state_ != NetState::JoinedLobby || s.requestInFlight_) return false;
    s.state_ = NetState::ConnectedToMaster;
    const wire::Message m = wire::LeaveLobby{};
    Send(&m, true);
    return true;
}

// The common gate of the three room requests. It allows one request at a time and holds the
// service in Joining until JoinedRoom or OpFailed arrives; the text serves only the warning.
bool RoomClient::StartRoomRequest(const char* what) {
    NetService& s = service_;
    if (!s.IsConnectedAndReady() || s.InRoom() || s.requestInFlight_) {
        Log::Warning(std::string("Room service: ") + what + " asked while " + EnumName(s.state_));
        return false;
    }
    // Must be saved before the next line overwrites the state: a request made from JoinedLobby
    // that fails returns to JoinedLobby, not to ConnectedToMaster.
    impl_->back = s.state_;
    s.state_ = NetState::Joining;
    s.requestInFlight_ = true;
    return true;
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!StartRoomRequest("create room")) return false;
    impl_->pendingOptions = options;
    const wire::Message m = wire::CreateRoom{name, options};
    Send(&m, true);
    return true;
}

bool RoomClient::JoinRoom(const std::string& name) {
    if (!StartRoomRequest("join room")) return false;
    // Cleared so that the options of an earlier CreateRoom do not turn up in a room somebody else
    // made.
    impl_->pendingOptions = RoomOptions{};
    const wire::Message m = wire::JoinRoom{name};
    Send(&m, true);
    return true;
}

bool RoomClient::JoinRandomRoom(const std::map<std::string, NetValue>& expected, int expectedMaxPlayers) {
    if (!StartRoomRequest("join random room")) return false;
    impl_->pendingOptions = RoomOptions{};
    const wire::Message m = wire::JoinRandom{expectedMaxPlayers, expected};
    Send(&m, true);
    return true;
}

// The room is left on this side at once, and the service then waits in Joining until the server's
// LeftRoom makes it ConnectedToMaster. OnLeftRoom is called only then.
bool RoomClient::LeaveRoom() {
    NetService& s = service_;
    if (!s.InRoom() || s.requestInFlight_) return false;
    s.requestInFlight_ = true;
    s.LeaveRoomNow(false);
    s.state_ = NetState::Joining;
    const wire::Message m = wire::LeaveRoom{};
    Send(&m, true);
    return true;
}

// Sends all three flags as they now stand, not just the changed one, so room_ must be updated
// before the call.
void RoomClient::SendRoomFlags() {
    const NetRoom& r = service_.room_;
    const wire::Message m = wire::SetRoomFlags{r.isOpen, r.isVisible, r.removedFromList};
    Send(&m, true);
}

void RoomClient::SendRpc(int viewId, const std::string& method, RpcTarget target, const NetArgs& args) {
    const wire::Message m = wire::Rpc{viewId, method, static_cast<int>(target), args};
    Send(&m, true);
}

// The view ids come from the caller and travel with the frame, so that later calls and poses can
// name the same views on both sides.
void RoomClient::SendInstantiate(const std::string& templateName, const std::vector<int>& viewIds,
                                 const Vector3& position, const Quaternion& rotation, int group, const NetArgs& data) {
    const wire::Message m = wire::Instantiate{templateName, viewIds, position, rotation, group, data};
    Send(&m, true);
}

void RoomClient::SendDestroy(int viewId) {
    const wire::Message m = wire::Destroy{viewId};
    Send(&m, true);
}

// Sent unreliably: a lost pose is not sent again, since a later one replaces it.
void RoomClient::SendPose(int viewId, const Vector3& position, const Quaternion& rotation) {
    const wire::Message m = wire::Transform{viewId, position, rotation};
    Send(&m, false);
}

// For a connection that is already gone: nothing is sent or waited for. The service is told last,
// when the connection and the room list have been cleared.
void RoomClient::Lost(DisconnectCause cause) {
    impl_->Close(false);
    rooms_.clear();
    service_.DisconnectNow(cause, service_.IsConnectedAndReady() || service_.state_ == NetState::Joining);
}

void RoomClient::LetGoInCopy() {
    // Left as they are, not destroyed: a reset or a close would still send for the parent.
    impl_->peer = nullptr;
    impl_->enet = nullptr;
    impl_->transportUp = false;
    impl_->welcomed = false;
    // Makes every later Connect fail. With the host pointer null, Pump returns at once, and Close
    // finds nothing to reset or destroy.
    impl_->copy = true;
}

// The order is: give up on a late attempt, handle what arrived, check the heartbeat, ping, flush.
// Arrivals come before the heartbeat check so that a Pong already waiting still counts.
void RoomClient::Pump() {
    if (!impl_->enet) return;
    NetService& s = service_;
    // Read once, before the events. A Pong handled below sets lastPong slightly later than this,
    // which gives a small negative difference (100.00 - 100.01) and so no timeout.
    const double wall = RoomClientWallSeconds();
    if (!impl_->transportUp && wall - impl_->startedAt > kConnectSeconds) {
        Log::Warning("Room service: no answer from " + address());
        impl_->Close(false);
        // State and epoch change before the listeners are called, so a listener that asks sees
        // Disconnected. The return keeps the rest of Pump off a connection that a listener may
        // have just started.
        s.state_ = NetState::Disconnected;
        ++s.connectionEpoch_;
        s.NotifyAll([](NetListener& l) { l.OnFailedToConnect(DisconnectCause::ExceptionOnConnect); });
        s.NotifyAll([](NetListener& l) { l.OnDisconnected(DisconnectCause::ExceptionOnConnect); });
        return;
    }
    ENetEvent event;
    // The host is tested again each turn because handling a frame can close it, as Refused does.
    // The zero timeout means the frame is never held up waiting for data.
    while (impl_->enet && enet_host_service(impl_->enet, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // Must come before the Hello, which Send would otherwise drop.
                impl_->transportUp = true;
                wire::Hello hello;
                hello.gameVersion = s.gameVersion;
                hello.nickName = s.nickName;
                // Without authentication values, the Hello keeps its default authentication
                // fields.
                if (s.connectionAuth_) {
                    hello.authType = static_cast<int>(s.connectionAuth_->authType);
                    hello.userId = s.connectionAuth_->userId;
                    hello.authParams = s.connectionAuth_->parameters;
                }
                const wire::Message m = hello;
                Send(&m, true);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                HandleFrame(event.packet->data, event.packet->dataLength);
                // A delivered packet no longer belongs to the host, so it can be freed here even
                // when HandleFrame has closed the connection.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                // Kept before the flag is cleared: it separates an attempt that never got through
                // from a connection that was lost. ENet has already reset the peer, so the pointer
                // is dropped to keep Close from resetting it again.
                const bool wasUp = impl_->transportUp;
                impl_->peer = nullptr;
                impl_->transportUp = false;
                if (s.state_ != NetState::Disconnected) {
                    if (!wasUp) {
                        impl_->Close(false);
                        s.state_ = NetState::Disconnected;
                        ++s.connectionEpoch_;
                        s.NotifyAll([](NetListener& l) { l.OnFailedToConnect(DisconnectCause::ExceptionOnConnect); });
                        s.NotifyAll([](NetListener& l) { l.OnDisconnected(DisconnectCause::ExceptionOnConnect); });
                    } else {
                        // Zero data is taken as a timeout, any other value as the server hanging
                        // up on purpose.
                        Lost(event.data == 0 ? DisconnectCause::ServerTimeout : DisconnectCause::DisconnectByServer);
                    }
                }
                return;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    // The server answers every ping: one that has not answered for its heartbeat has dropped
    // this client (or is gone), whatever else is still arriving from before.
    if (impl_->welcomed && wall - impl_->lastPong > impl_->heartbeat) {
        Log::Warning("Room service: no answer from " + address() + " for " + std::to_string(wall - impl_->lastPong) +
                     " s; the connection is lost");
        Lost(DisconnectCause::ServerTimeout);
        return;
    }
    // At most one ping goes out per kPingSeconds. The number starts at 1 and runs on across
    // reconnects; a Pong is accepted without comparing it.
    if (impl_->welcomed && wall - impl_->lastPing >= kPingSeconds) {
        impl_->lastPing = wall;
        const wire::Message m = wire::Ping{++impl_->pingSeq};
        Send(&m, true);
    }
    // Sends what this call queued now instead of at the next Pump. The host may be gone by here,
    // after a Refused for example.
    if (impl_->enet) enet_host_flush(impl_->enet);
}

// Decodes one frame and handles it by its type. A frame that cannot be decoded is logged and
// skipped, and the connection stays up.
void RoomClient::HandleFrame(const std::uint8_t* data, std::size_t size) {
    NetService& s = service_;
    wire::Decoded d = wire::Decode(std::span<const std::uint8_t>(data, size));
    if (!d.ok()) {
        Log::Warning("Room service: the server sent a frame this client cannot read (" + EnumName(d.error) + ")");
        return;
    }
    // Reads localActor_ and masterActor from the service, so both must be current before it is
    // called; JoinedRoom sets them ahead of its player loop.
    auto playerOf = [&](const wire::WirePlayer& w) {
        NetPlayer p;
        p.actorNumber = w.actor;
        p.nickName = w.nickName;
        p.userId = w.userId;
        p.isLocal = w.actor == s.localActor_;
        p.isMasterClient = w.actor == s.room_.masterActor;
        return p;
    };
    // A return inside a branch ends only the handling of this frame; Pump goes on with the next
    // one.
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, wire::Welcome>) {
                impl_->welcomed = true;
                // Both clocks start here. If lastPong kept its initial 0, the next heartbeat check
                // would measure from there and report the connection lost at once.
                impl_->lastPing = RoomClientWallSeconds();
                impl_->lastPong = impl_->lastPing;
                s.state_ = NetState::ConnectedToMaster;
                Log::Debug("Room service: connected to " + address());
                s.NotifyAll([](NetListener& l) { l.OnConnected(); });
                if (s.connectionAuth_ && s.connectionAuth_->authType != AuthType::None)
                    s.NotifyAll([](NetListener& l) { l.OnCustomAuthenticationResponse({}); });
                if (s.autoJoinLobby) {
                    // On this path OnConnectedToMaster is not called; the listeners hear
                    // OnJoinedLobby when the server answers.
                    JoinLobby();
                } else {
                    s.NotifyAll([](NetListener& l) { l.OnConnectedToMaster(); });
                }
            } else if constexpr (std::is_same_v<T, wire::Refused>) {
                Log::Warning("Room service: the server refused the connection (" + std::to_string(m.code) + ")");
                const bool auth = m.code == wire::CloseCode::AuthenticationFailed;
                if (auth) {
                    const std::string message = m.message;
                    s.NotifyAll([&](NetListener& l) { l.OnCustomAuthenticationFailed(message); });
                }
                const bool full = m.code == wire::CloseCode::ServerFull;
                if (full) s.NotifyAll([](NetListener& l) { l.OnMaxCcuReached(); });
                impl_->Close(false);
                rooms_.clear();
                s.DisconnectNow(auth   ? DisconnectCause::CustomAuthenticationFailed
                                : full ? DisconnectCause::MaxCcuReached
                                       : DisconnectCause::DisconnectByServer,
                                false);
            } else if constexpr (std::is_same_v<T, wire::LobbyJoined>) {
                // Cleared before the state check, so an answer that comes too late still frees the
                // service for the next request.
                s.requestInFlight_ = false;
                if (s.state_ != NetState::ConnectedToMaster) return;
                s.state_ = NetState::JoinedLobby;
                s.NotifyAll([](NetListener& l) { l.OnJoinedLobby(); });
            } else if constexpr (std::is_same_v<T, wire::LobbyLeft>) {
                s.NotifyAll([](NetListener& l) { l.OnLeftLobby(); });
            } else if constexpr (std::is_same_v<T, wire::RoomList>) {
                rooms_ = m.rooms;
                if (!s.InLobby()) return;
                // Listeners get a copy, because one of them may cause rooms_ to be cleared while
                // the others are still reading.
                const std::vector<RoomInfo> rooms = rooms_;
                s.NotifyAll([&](NetListener& l) { l.OnRoomListUpdate(rooms); });
            } else if constexpr (std::is_same_v<T, wire::JoinedRoom>) {
                s.requestInFlight_ = false;
                s.room_ = NetRoom{};
                s.room_.name = m.name;
                s.room_.maxPlayers = m.maxPlayers;
                s.room_.isOpen = m.open;
                s.room_.isVisible = m.visible;
                // The requested options come first and the server's values then overwrite them: a
                // room asked for with 8 players but granted 4 ends with 4.
                s.room_.options = impl_->pendingOptions;
                s.room_.options.maxPlayers = m.maxPlayers;
                s.room_.options.customProperties = m.props;
                s.room_.masterActor = m.masterActor;
                s.localActor_ = m.localActor;
                for (const wire::WirePlayer& w : m.players) s.room_.players[w.actor] = playerOf(w);
                // The index operator adds the local player if the server's list lacked it, so the
                // room contains this client in either case.
                s.room_.players[s.localActor_].isLocal = true;
                if (s.room_.players[s.localActor_].nickName.empty()) s.room_.players[s.localActor_].nickName = s.nickName;
                ++s.roomEpoch_;
                s.state_ = NetState::Joined;
                // Both view counters restart with each room joined.
                s.nextViewNumber_[0] = s.nextViewNumber_[1] = 1;
                rooms_.clear();
                Log::Debug("Room service: in room " + s.room_.name + " with " + std::to_string(s.room_.playerCount()) +
                           " players");
                if (m.created) s.NotifyAll([](NetListener& l) { l.OnCreatedRoom(); });
                s.NotifyAll([](NetListener& l) { l.OnJoinedRoom(); });
            } else if constexpr (std::is_same_v<T, wire::OpFailed>) {
                s.requestInFlight_ = false;
                // Only a service still waiting in Joining goes back; in another state the failure
                // is just reported.
                if (s.state_ == NetState::Joining) s.state_ = impl_->back;
                const short code = static_cast<short>(m.code);
                const std::string message = m.message;
                if (m.op == static_cast<int>(wire::RoomOp::Create))
                    s.NotifyAll([&](NetListener& l) { l.OnCreateRoomFailed(code, message); });
                else if (m.op == static_cast<int>(wire::RoomOp::Join))
                    s.NotifyAll([&](NetListener& l) { l.OnJoinRoomFailed(code, message); });
                else
                    s.NotifyAll([&](NetListener& l) { l.OnJoinRandomFailed(code, message); });
            } else if constexpr (std::is_same_v<T, wire::LeftRoom>) {
                s.requestInFlight_ = false;
                s.state_ = NetState::ConnectedToMaster;
                s.NotifyAll([](NetListener& l) { l.OnLeftRoom(); });
                // Runs after the listeners. If one of them has already started a request,
                // JoinLobby's own check turns this one away.
                if (s.autoJoinLobby) JoinLobby();
            } else if constexpr (std::is_same_v<T, wire::PlayerEntered>) {
                // Frames for the old room can still arrive after LeaveRoom, and they must not
                // change the emptied one.
                if (!s.InRoom()) return;
                const NetPlayer p = playerOf(m.player);
                s.room_.players[p.actorNumber] = p;
                Log::Debug("Room service: " + p.nickName + " entered room " + s.room_.name);
                s.NotifyAll([&](NetListener& l) { l.OnPlayerEnteredRoom(p); });
            } else if constexpr (std::is_same_v<T, wire::PlayerLeft>) {
                if (!s.InRoom()) return;
                const auto it = s.room_.players.find(m.actor);
                if (it == s.room_.players.end()) return;
                // Copied before the erase, since the log and the listeners need the player
                // afterwards.
                const NetPlayer p = it->second;
                s.room_.players.erase(it);
                // The server hands the master's part to the lowest remaining actor; the room
                // knows it before its listeners hear of the leave.
                if (s.room_.masterActor == m.actor && !s.room_.players.empty())
                    s.room_.masterActor = s.room_.players.begin()->first;
                // The flags are stored per player, so they are set anew: if master 1 leaves actors
                // 3 and 5 behind, 3 becomes true and 5 stays false.
                for (auto& [actor, q] : s.room_.players) q.isMasterClient = actor == s.room_.masterActor;
                Log::Debug("Room service: " + p.nickName + " left room " + s.room_.name + " (" +
                           EnumName(static_cast<wire::LeaveReason>(m.reason)) + ")");
                s.NotifyAll([&](NetListener& l) { l.OnPlayerLeftRoom(p); });
            } else if constexpr (std::is_same_v<T, wire::MasterSwitched>) {
                if (!s.InRoom()) return;
                s.room_.masterActor = m.actor;
                for (auto& [actor, q] : s.room_.players) q.isMasterClient = actor == m.actor;
                const auto it = s.room_.players.find(m.actor);
                // The new master is recorded even when the actor is unknown here, but there is
                // then no player to hand to the listeners.
                if (it == s.room_.players.end()) return;
                const NetPlayer p = it->second;
                s.NotifyAll([&](NetListener& l) { l.OnMasterClientSwitched(p); });
            } else if constexpr (std::is_same_v<T, wire::Instantiated>) {
                if (!s.InRoom()) return;
                s.CreateFromNetwork(m.owner, m.what.templateName, m.what.position, m.what.rotation, m.what.data,
                                    m.what.viewIds);
            } else if constexpr (std::is_same_v<T, wire::Destroyed>) {
                for (int id : m.viewIds) s.DestroyView(id);
            } else if constexpr (std::is_same_v<T, wire::RpcIn>) {
                if (!s.InRoom()) return;
                s.ReceivedRpc(m.call.viewId, m.call.method, m.call.args, m.sender);
            } else if constexpr (std::is_same_v<T, wire::TransformIn>) {
                if (!s.InRoom()) return;
                NetworkView* view = s.FindView(m.pose.viewId);
                // A pose for a view unknown here, or for one without a NetworkTransformView, is
                // dropped without a warning.
                if (!view) return;
                if (auto* sync = view->gameObject().GetComponent<NetworkTransformView>())
                    sync->ReceivePose(m.pose.position, m.pose.rotation);
            } else if constexpr (std::is_same_v<T, wire::Pong>) {
                impl_->lastPong = RoomClientWallSeconds();
            } else {
                // Reached by frame types that decode correctly but are meant to travel from client
                // to server.
                Log::Warning("Room service: the server sent a client's frame");
            }
        },
        *d.message);
}

}  // namespace platform::net
