#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/net/NetRecords.h"

namespace platform::net {

class NetService;

/// The network service's real back end: one ENet connection to a room server (apps/room_server).
/// It sends what the service's operations ask and turns what arrives into the service's state
/// and callbacks, only from `Pump` (the service's Advance, in the frame's network pump), never
/// from another thread nor inside an operation.
class RoomClient {
public:
    RoomClient(NetService& service, std::string host, int port);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    /// "HOST:PORT" with an IPv4 host or "localhost" and a port 1 to 65535; false with the reason.
    static bool ParseAddress(const std::string& text, std::string& host, int& port, std::string& problem);
    std::string address() const;

    /// The server drops a client it has not heard from for its heartbeat; a server this client
    /// has not heard from (no answer to its pings) for as long counts as lost. The room
    /// server's default.
    static constexpr double kDefaultHeartbeatSeconds = 10;
    void SetHeartbeat(double seconds);
    double heartbeat() const;

    bool Connect();
    /// Hangs up cleanly: a room it is in is left first, and what it queued is sent before the
    /// connection closes (waiting at most a moment for the server to take it).
    void Disconnect(bool leaveRoom);
    bool JoinLobby();
    bool LeaveLobby();
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool JoinRandomRoom(const std::map<std::string, NetValue>& expected, int expectedMaxPlayers);
    bool LeaveRoom();
    void SendRoomFlags();
    void SendRpc(int viewId, const std::string& method, RpcTarget target, const NetArgs& args);
    void SendInstantiate(const std::string& templateName, const std::vector<int>& viewIds, const Vector3& position,
                         const Quaternion& rotation, int group, const NetArgs& data);
    void SendDestroy(int viewId);
    void SendPose(int viewId, const Vector3& position, const Quaternion& rotation);
    const std::vector<RoomInfo>& rooms() const { return rooms_; }

    /// Services the connection and delivers what arrived, in order.
    void Pump();

    /// In a forked copy of the process: the copy shares the parent's socket and the server's
    /// one connection to it, so whatever the copy read or sent would be taken from, or spoken
    /// for, the parent. It lets go of the connection without a word and makes no new one; the
    /// network is silent to it from then on.
    void LetGoInCopy();

private:
    bool StartRoomRequest(const char* what);
    void HandleFrame(const std::uint8_t* data, std::size_t size);
    void Lost(DisconnectCause cause);
    void Send(const void* message, bool reliable);

    NetService& service_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<RoomInfo> rooms_;
};

}  // namespace platform::net
