#pragma once

#include "platform/core/Behaviour.h"

namespace platform::net {

class NetworkView;

/// Base of a networked component: reaches the network view on its object.
class NetworkBehaviour : public Behaviour {
    PL_COMPONENT(NetworkBehaviour, Behaviour)

public:
    /// The view on this object, or nullptr.
    NetworkView* networkView();

private:
    NetworkView* view_ = nullptr;
};

}  // namespace platform::net
