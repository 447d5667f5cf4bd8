#pragma once

#include "platform/core/World.h"

namespace platform::net {

/// Steps the process-wide room service with each frame's unscaled time, so its callbacks and
/// remote calls reach the game on the main loop, and lets the peer's networked objects appear
/// in this world. Whoever uses the service in a world adds it: `world.GetOrAddSystem<NetServicePump>()`.
class NetServicePump : public WorldSystem {
public:
    explicit NetServicePump(World& world);
    ~NetServicePump() override;
    void Animate(float dt, float unscaledDt) override;

private:
    World& world_;
};

}  // namespace platform::net
