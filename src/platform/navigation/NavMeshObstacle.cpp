/*
 * Gives the bake an obstacle's world box and reports switching on or off to the navigation system,
 * which flags the polygons cut for it.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshSystem.h"

namespace platform {

PL_REGISTER(NavMeshObstacle)

Bounds NavMeshObstacle::worldBounds() const {
    const Transform& t = transform();
    // Starts inside out, so the first corner sets both ends.
    Bounds b{Vector3{std::numeric_limits<float>::max()}, Vector3{std::numeric_limits<float>::lowest()}};
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the sides: i = 5 gives (0.5, -0.5, 0.5) * size.
        const Vector3 corner = center + Vector3{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f} * size;
        const Vector3 p = t.TransformPoint(corner);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Only a world that navigates cares; an obstacle alone bakes nothing.
NavMeshSystem* NavMeshObstacle::system() { return world().GetSystem<NavMeshSystem>(); }

void NavMeshObstacle::OnEnable() {
    if (NavMeshSystem* s = system()) s->ObstacleChanged(*this, true);
}
void NavMeshObstacle::OnDisable() {
    // A baked obstacle's cut stays in the mesh, so enabling it again needs no bake.
    if (NavMeshSystem* s = system()) s->ObstacleChanged(*this, false);
}

}  // namespace platform
