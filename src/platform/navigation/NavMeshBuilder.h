#pragma once

// Bakes Detour tiles from triangles with Recast. Used by NavMeshSystem and benchmarks only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Geometry.h"

class rcContext;
struct rcConfig;
struct rcHeightfield;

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

/// How the geometry's bounds are cut into square tiles of one mesh: one tile on the fine grid
/// holds the house and its yard; the garden's tiles are baked on the coarse grid where nothing
/// but the floor is in them.
struct Grid {
    float origin[3] = {0, 0, 0};  // the geometry's lowest corner
    float top = 0;                // the geometry's highest y
    float low[2] = {0, 0}, high[2] = {0, 0};  // the geometry's xz bounds (the origin may lie below)
    float tileWidth = 0;
    int tilesX = 0, tilesZ = 0;
    int fineCells = 0, coarseCells = 0;  // across a tile
    int fineX = -1, fineZ = -1;          // the tile that holds everything but the open floor
    bool single = false;                 // one tile over the whole bounds, no border
    /// Fingerprint of the grid, the settings and the obstacles: tiles of two bakes with the
    /// same key fit one mesh.
    std::uint64_t key = 0;
    dtNavMeshParams params{};
};

/// The grid for the input, or false with `error` when there is nothing to bake or it spans
/// too far. With `keep` (the grid in use) its tiles stay when they still fit the input.
bool PlanGrid(const Input& input, const NavMeshBuildSettings& settings, Grid& grid, std::string& error,
              const Grid* keep = nullptr);

/// Fingerprint of what tile (x, z) is baked from: equal keys bake equal tiles.
std::uint64_t TileKey(const Input& input, const NavMeshBuildSettings& settings, const Grid& grid, int x, int z);

/// The Detour data of tile (x, z); null when nothing in it is walkable.
std::shared_ptr<const std::vector<unsigned char>> BakeTile(const Input& input, const NavMeshBuildSettings& settings,
                                                           const Grid& grid, int x, int z, bool* coarse = nullptr);

/// Rasterizes the input's triangles `tris` (ascending) into a tile's heightfield: once filtered,
/// it holds what Recast's clipping of every one of them leaves (the floor under everything is
/// laid out by hand, and what cannot change the heightfield is left out).
bool RasterizeTriangles(rcContext& ctx, const Input& input, const std::vector<int>& tris, const rcConfig& cfg,
                        rcHeightfield& hf);

/// A whole bake: the grid and its tiles, row by row (null where nothing is walkable).
struct Mesh {
    Grid grid;
    std::vector<std::uint64_t> keys;
    std::vector<std::shared_ptr<const std::vector<unsigned char>>> tiles;
};

/// Every tile of the input, or null with `error` when nothing walkable was found.
std::shared_ptr<const Mesh> Bake(const Input& input, const NavMeshBuildSettings& settings, std::string& error);

}  // namespace platform::navbake
