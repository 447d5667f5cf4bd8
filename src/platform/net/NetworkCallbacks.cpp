/*
 * Ties listening to the enabled state: enabling ensures the world has the pump that steps the
 * service, then adds this listener, and disabling removes it.
 */
#include "platform/net/NetworkCallbacks.h"

#include "platform/core/Register.h"
#include "platform/core/World.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"

namespace platform::net {

PL_REGISTER(NetworkCallbacks)

void NetworkCallbacks::OnEnable() {
    world().GetOrAddSystem<NetServicePump>();
    NetService::Current().AddCallbackTarget(this);
}

void NetworkCallbacks::OnDisable() { NetService::Current().RemoveCallbackTarget(this); }

}  // namespace platform::net
