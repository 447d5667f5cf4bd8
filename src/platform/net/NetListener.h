#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/net/NetRecords.h"

namespace platform {
class GameObject;
}

namespace platform::net {

/// What the room service tells its listeners, each on the main loop. Every operation does
/// nothing by default; a listener overrides what it handles.
class NetListener {
public:
    virtual ~NetListener() = default;
    /// The connection to the service is up (before the master server answers).
    virtual void OnConnected() {}
    /// On the master server, outside any lobby and room (only without the automatic lobby).
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    /// The lobby's listed rooms, whole, on joining it and whenever they change.
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) { (void)rooms; }
    /// This client created the room; OnJoinedRoom follows.
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(short code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(short code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void OnJoinRandomFailed(short code, const std::string& message) {
        (void)code;
        (void)message;
    }
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const NetPlayer& player) { (void)player; }
    virtual void OnPlayerLeftRoom(const NetPlayer& player) { (void)player; }
    virtual void OnMasterClientSwitched(const NetPlayer& newMaster) { (void)newMaster; }
    virtual void OnDisconnected(DisconnectCause cause) { (void)cause; }
    /// An established connection was lost; OnDisconnected follows.
    virtual void OnConnectionFail(DisconnectCause cause) { (void)cause; }
    /// A connection never came up; OnDisconnected follows.
    virtual void OnFailedToConnect(DisconnectCause cause) { (void)cause; }
    virtual void OnCustomAuthenticationFailed(const std::string& message) { (void)message; }
    virtual void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) { (void)data; }
    /// An object was created over the network, by this client or another.
    virtual void OnNetworkInstantiate(GameObject& object, int owner) {
        (void)object;
        (void)owner;
    }
    virtual void OnMaxCcuReached() {}
    virtual void OnPlayerPropertiesChanged(const NetPlayer& player) { (void)player; }
    virtual void OnFriendListUpdate() {}
    /// A remote call went out (`sent`) or came in from `actor` (the room server's back end only).
    virtual void OnRemoteCall(const std::string& method, const NetArgs& args, int actor, bool sent) {
        (void)method;
        (void)args;
        (void)actor;
        (void)sent;
    }
};

}  // namespace platform::net
