#pragma once

// Bakes Detour tile data from triangles with Recast. Used by NavMeshSystem only.

#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Geometry.h"

namespace platform::navbake {

/// Polygon flags: every polygon is walkable; the blocked bit is set at run time on the
/// polygons of obstacles that are switched on, and the query filters exclude it.
inline constexpr unsigned short kWalkFlag = 1;
inline constexpr unsigned short kBlockedFlag = 2;
/// Obstacle i is cut out as area i + 1; the rest of the mesh is area 63.
inline constexpr int kMaxObstacles = 62;

struct Input {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each, counter-clockwise seen from outside
    std::vector<Bounds> obstacles;
};

/// Appends the twelve triangles of a box, faces outward.
void AddBox(Input& input, const WorldShape& box);

/// The Detour tile data of the mesh, or null with `error` when nothing walkable was found.
std::shared_ptr<const std::vector<unsigned char>> Bake(const Input& input, const NavMeshBuildSettings& settings,
                                                       std::string& error);

}  // namespace platform::navbake
