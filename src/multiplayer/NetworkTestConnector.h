#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/net/NetworkCallbacks.h"

/// Brings the network test scene into a room of two: connects, joins any open room or
/// creates one, and switches `startWhenFull` on once a second player is in the room.
class NetworkTestConnector : public platform::net::NetworkCallbacks {
    PL_COMPONENT(NetworkTestConnector, platform::net::NetworkCallbacks)
    PL_FIELDS(startWhenFull)

public:
    /// Off until the room holds two players; its components start then.
    Ref<GameObject> startWhenFull;

    void OnEnable() override;
    void OnJoinedLobby() override;
    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(short code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnPlayerEnteredRoom(const platform::net::NetPlayer& player) override;

private:
    void StartWhenFull();
};
