/*
 * Gives an object its network identity and routes remote calls through it. On waking, the view is
 * claimed by a networked creation under way or takes a scene id if it has none, then registers
 * with the service. RPC sends under that id; Receive passes an incoming call to its handler or,
 * without one, to the object's components.
 */
#include "platform/net/NetworkView.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"

namespace platform::net {

PL_REGISTER(NetworkView)

void NetworkView::Awake() {
    NetService& service = NetService::Current();
    // Claiming comes first because a view that gains an owner must not also use up a scene id.
    // Registration follows, once the id is settled.
    if (ownerActor_ == 0 && service.IsClaiming()) service.ClaimInstantiatedView(*this);
    if (ownerActor_ == 0 && viewID == 0) viewID = service.NextSceneViewId();
    service.RegisterView(this);
}

void NetworkView::OnDestroy() { NetService::Current().UnregisterView(this); }

bool NetworkView::IsMine() const {
    const NetService& service = NetService::Current();
    if (ownerActor_ != 0) return service.InRoom() && ownerActor_ == service.LocalActor();
    return service.IsMasterClient();
}

bool NetworkView::RPC(const std::string& method, RpcTarget target, const NetArgs& args) {
    return NetService::Current().Rpc(viewID, method, target, args);
}

void NetworkView::SetRpcHandler(const std::string& method, RpcHandler handler) {
    // An empty handler removes the entry, so later calls fall through to SendMessage instead of
    // invoking an empty function.
    if (handler) handlers_[method] = std::move(handler);
    else handlers_.erase(method);
}

void NetworkView::Receive(const std::string& method, const NetArgs& args, const RpcInfo& info) {
    if (const auto it = handlers_.find(method); it != handlers_.end()) {
        // The handler may replace itself: call a copy.
        const RpcHandler handler = it->second;
        handler(args, info);
        return;
    }
    if (args.size() > 1) {
        Log::Error("Remote call " + method + " with " + std::to_string(args.size()) + " arguments has no handler on " +
                   gameObject().name());
        return;
    }
    // With no arguments, arg keeps its default value; otherwise the visit copies whichever type
    // the single argument holds.
    MethodArg arg;
    if (!args.empty()) std::visit([&](const auto& v) { arg = v; }, args.front());
    gameObject().SendMessage(method, arg);
}

}  // namespace platform::net
