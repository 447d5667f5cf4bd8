#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/physics/Geometry.h"

namespace platform {

class NavMeshSystem;

/// A box of the navigation mesh that agents may not cross while the component is enabled: the
/// mesh is cut around it when baked, and switching it on or off re-plans every agent's path at
/// once. A closed door sends agents around it when another way is open, unless they open it
/// themselves (`timeToOpen`); when it shuts the only way, they walk up to it and wait before it.
class NavMeshObstacle : public Behaviour {
    PL_COMPONENT(NavMeshObstacle, Behaviour)
    PL_FIELDS(center, size)

    /// The box in the object's own space.
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    /// Whether it may open for an agent that comes up to it while it is closed; unset, it may.
    /// An agent whose ways are all shut waits before one that may open, and before one that
    /// stays shut only when no other way could open.
    std::function<bool()> opensForAgents;
    /// Set on an obstacle the agent opens herself as she comes up to it (a door she pushes
    /// open), the seconds that takes her. While it is closed and may open it is part of her way,
    /// weighed as the way she would walk meanwhile: she heads for the point before it and goes
    /// on once it opens. Unset, a closed obstacle is a way only when no open one leads there.
    std::function<float()> timeToOpen;

    /// The box in the world, around its rotated corners.
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    NavMeshSystem* system();
};

}  // namespace platform
