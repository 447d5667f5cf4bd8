#pragma once

#include "platform/net/NetListener.h"
#include "platform/net/NetworkBehaviour.h"

namespace platform::net {

/// Base of a component that hears the room service's callbacks while it is enabled: it
/// overrides the NetListener operations it handles.
class NetworkCallbacks : public NetworkBehaviour, public NetListener {
    PL_COMPONENT(NetworkCallbacks, NetworkBehaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform::net
