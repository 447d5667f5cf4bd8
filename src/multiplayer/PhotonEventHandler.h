#pragma once

#include <string>

#include "platform/ComponentBase.h"
#include "platform/net/NetRecords.h"
#include "platform/ui/Event.h"

namespace platform::net {
class NetworkView;
}

/// The static event hub through which the connection manager tells the match scene what
/// happened. Each event is raised only when it has listeners.
class PhotonEventHandler : public Behaviour {
    PL_COMPONENT(PhotonEventHandler, Behaviour)

public:
    using RpcCallback = platform::Event<platform::net::NetworkView*, std::string, platform::net::RpcTarget,
                                        platform::net::NetArgs>;

    /// Progress notices (the texts of CentralVariables::CallBacks).
    inline static platform::Event<std::string> myCallback;
    /// Whether the local player is the room's master client.
    inline static platform::Event<bool> master;
    /// The room is full and the match can start; the argument says whether it is a bot match.
    inline static platform::Event<bool> startGame;
    /// The other player left the room.
    inline static platform::Event<> OpponentLeft;
    /// The local player left the room.
    inline static platform::Event<> ConnectionDisconnected;
    /// Remote calls seen by the hub; nothing raises it.
    inline static RpcCallback rpcCalbackEvent;

    static void RaiseMyCallback(const std::string& text);
    static void RaiseMaster(bool isMaster);
    static void RaiseStartGame(bool isLocal);
    static void RaiseOpponentLeft();
    static void RaiseConnectionDisconnected();

    /// The network test scene's sender: ignores `view` and sends through the view of the scene
    /// object named "Spawner".
    static void Call_RPC(platform::net::NetworkView* view, const std::string& methodname,
                         platform::net::RpcTarget target, const platform::net::NetArgs& args);

    /// Drops every listener (a fresh start).
    static void ResetEvents();
};
