#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

class NavMeshAgent;
class NavMeshObstacle;
namespace navbake {
struct Input;
}

/// How the mesh is baked: the cell grid and the one agent size it is eroded for.
struct NavMeshBuildSettings {
    /// The cell the teacher's way through doors and between furniture needs.
    float cellSize = 0.2f;
    /// When one floor lies under everything (the garden), the house and its yard (the largest
    /// group of boxes standing close together) are baked as one tile at least this wide on
    /// `cellSize`, and the open garden around it, with whatever stands apart on it, in tiles as
    /// wide on cells about `openCellSize` wide. 0: one tile over everything.
    float tileSize = 8;
    float openCellSize = 0.8f;
    float cellHeight = 0.1f;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    /// Steps up to this height are walked over; window sills and table tops are not.
    float agentMaxClimb = 0.35f;
    float agentMaxSlope = 45;
};

/// A point found on the mesh.
struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0;
};

/// One polygon of the mesh, for drawings.
struct NavMeshPolygon {
    std::vector<Vector3> vertices;
    /// Inside an obstacle that is switched on.
    bool blocked = false;
};

/// The world's navigation: a mesh baked with Recast from the static geometry, queries on it
/// with Detour, and the agents, moved by DetourCrowd once per frame.
///
/// The mesh is baked from every enabled solid box collider on a navigation layer (the project's
/// "navigationLayers", "Default" when it names none) that has no rigid body and carries no
/// agent or character controller, with every obstacle's box cut out as a region of its own.
/// It is baked when first needed after a scene loads, and again when the solid geometry or the
/// obstacles changed (a level template placed walls or floors). Identical geometry reuses the
/// last bakes, so reloading a scene costs no bake.
class NavMeshSystem final : public WorldSystem {
public:
    explicit NavMeshSystem(World& world);
    ~NavMeshSystem() override;

    /// Moves the agents on scaled time; nothing moves at time scale 0.
    void Animate(float dt, float unscaledDt) override;
    void OnSceneLoaded(const std::string& scene) override;
    /// After tweens, so a tween that placed an agent counts as a warp this frame.
    int order() const override { return 10; }

    const NavMeshBuildSettings& settings() const { return settings_; }
    /// New settings bake the mesh again when next needed.
    void SetSettings(const NavMeshBuildSettings& settings);

    /// Brings the mesh up to date with the geometry (baking only when it changed); true when a
    /// mesh exists.
    bool EnsureMesh();
    bool hasMesh() const;
    int polygonCount() const;
    /// The mesh's polygons, for drawings.
    std::vector<NavMeshPolygon> Polygons() const;
    /// How many times this world baked the whole mesh (reused bakes included), for tests and
    /// tools.
    int bakeCount() const { return bakeCount_; }
    /// Tiles baked again in the mesh in use because the geometry under them changed.
    int tileRebakes() const { return tileRebakes_; }

    /// How many agents the crowd holds; set from the scene's "navigation": {"agents": N} when
    /// it loads (16 when it names none). Agents past it stand still, with one warning each.
    int crowdCapacity() const { return crowdCapacity_; }
    void SetCrowdCapacity(int agents);
    /// The crowd a scene's settings ask for (the default when they name none); false with
    /// `problem` when "navigation" is not {"agents": 1..1024}.
    static bool ReadSceneCrowd(const Json& sceneSettings, int& agents, std::string& problem);

    /// The mesh point nearest `source` within `maxDistance`; false when there is none.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    /// The corners of the shortest open path from `from` to `to`, both snapped within one unit.
    /// False when either end is off the mesh or no open path joins them; `partial` tells a path
    /// that ends short of `to`.
    bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners, bool* partial = nullptr);
    /// A random mesh point connected to the mesh near `center` and within `radius` of it, drawn
    /// from the world's random source. False when `center` is off the mesh.
    bool RandomPointAround(const Vector3& center, float radius, Vector3& point);

    /// The geometry and obstacles the next bake would be made from, for tools and benchmarks.
    navbake::Input GatherInput();

    /// The baked mesh and a query over it, for tools and benchmarks that talk to Detour.
    const dtNavMesh* detourMesh() const;
    dtNavMeshQuery* detourQuery() const;

    // --- used by the navigation components ---
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void ObstacleChanged(NavMeshObstacle& obstacle, bool enabled);
    /// Puts the agent in the crowd when the mesh allows; true when it is there.
    bool Place(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const Vector3& target);
    void ClearDestination(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void StopChanged(NavMeshAgent& agent);

    struct Impl;

private:
    /// `obstacles` gets the obstacles in the order of the input's boxes.
    navbake::Input GatherInput(std::vector<Ref<NavMeshObstacle>>& obstacles);
    /// A new crowd on the current mesh, of the current capacity, with every agent placed again.
    void BuildCrowd();
    /// Puts a baked tile (null: nothing walkable there) into the mesh as tile `index`.
    void AddTile(const std::shared_ptr<const std::vector<unsigned char>>& tile, std::size_t index);
    float LeastIslandArea() const;
    /// The crowd's capacity from the active scene's "navigation" settings.
    void ReadSceneSettings(const std::string& scene);

    World& world_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<Impl> impl_;
    int bakeCount_ = 0;
    int tileRebakes_ = 0;
    int crowdCapacity_ = 16;
};

/// The current world's navigation, as game code asks for it.
struct NavMesh {
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    static bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners);
    static bool RandomPointAround(const Vector3& center, float radius, Vector3& point);
};

}  // namespace platform
