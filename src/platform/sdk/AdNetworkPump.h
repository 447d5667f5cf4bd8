#pragma once

#include "platform/core/World.h"

namespace platform::sdk {

/// Steps the process-wide ad network with each frame's unscaled time, so its notifications
/// reach the game on the main loop, and an ad plays on while the game stands at time scale 0.
/// Whoever uses the network in a world adds it: `world.GetOrAddSystem<AdNetworkPump>()`.
class AdNetworkPump : public WorldSystem {
public:
    explicit AdNetworkPump(World& world) { (void)world; }
    void Animate(float dt, float unscaledDt) override;
};

}  // namespace platform::sdk
