#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/net/NetRecords.h"

namespace platform::net {

/// An object's identity on the network: remote calls go out and come in through it, and an
/// object created over the network has one owner. A view placed in a scene belongs to the
/// room's master client; its `viewID` is authored, or handed out when it wakes.
class NetworkView : public Behaviour {
    PL_COMPONENT(NetworkView, Behaviour)
    PL_FIELDS(viewID)

public:
    using RpcHandler = std::function<void(const NetArgs& args, const RpcInfo& info)>;

    /// The same on every client [Limit: 0 to 999 for scene views; 0 hands one out].
    int viewID = 0;

    /// The actor that created the object over the network; 0 for a scene view.
    int ownerActor() const { return ownerActor_; }
    /// Owned by the local client: its own networked object, or a scene view on the master client.
    bool IsMine() const;
    /// Made by networked creation (not placed in the scene).
    bool isInstantiated() const { return ownerActor_ != 0; }
    const NetArgs& instantiationData() const { return instantiationData_; }

    /// Sends `method` with `args` to `target`; false outside a room.
    bool RPC(const std::string& method, RpcTarget target, const NetArgs& args = {});
    /// Runs `handler` for incoming calls of `method`. Without one, a call of at most one
    /// argument goes to the object's components that declare `method` (PL_METHODS).
    void SetRpcHandler(const std::string& method, RpcHandler handler);
    /// Runs an incoming call here (the service calls it).
    void Receive(const std::string& method, const NetArgs& args, const RpcInfo& info);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class NetService;
    int ownerActor_ = 0;
    NetArgs instantiationData_;
    std::map<std::string, RpcHandler> handlers_;
};

}  // namespace platform::net
