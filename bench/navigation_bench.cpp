/*
 * Times navigation on its own and inside the game: baking a mesh, updating a crowd, finding a path
 * and running gameplay frames. Each benchmark prepares its world before the timed loop, and failed
 * setup ends it with SkipWithError and a return, because that call does not leave the loop by
 * itself. The bake and the path query each have a twin that calls Recast or Detour directly on the
 * same input, so the two figures can be compared. Upkeep needed mid-run, such as sending agents
 * back, sits between PauseTiming and ResumeTiming.
 */
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>

#include <memory>
#include <string>
#include <vector>

#include "FreshInstall.h"
#include "TeacherWalkRun.h"
#include "game/Game.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelEntry.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "teacher/chase/NeighbourController.h"

using namespace platform;

namespace {

/// A fresh install playing episode 1, level 1, in the shipped house, entered as the runner does.
struct HouseRun : TeacherWalkRun {
    // Looks the system up through the world on each call and keeps no copy, so the result belongs
    // to the world the run holds at that moment.
    NavMeshSystem& navigation() { return world->GetOrAddSystem<NavMeshSystem>(); }
    /// Every door stands open: the kitchen's and the bedroom's are shut when the level starts.
    void OpenDoors() {
        // Switches off the obstacle components and leaves the door objects where they are. Nothing
        // picks out doors by name, so any other obstacle the world returns is switched off too.
        for (NavMeshObstacle* door : world->FindObjectsOfType<NavMeshObstacle>(true)) door->SetEnabled(false);
    }
};

/// The raw bake of the house the level stands in, from the boxes and obstacles the system
/// gathers (the system itself reuses bakes of the same geometry): in tiles, the open garden on
/// the coarse grid (argument 1: the settings' tiles, 8 m when they name none), or as one tile on
/// the fine grid (argument 0).
void BM_BakeShippedHouse(benchmark::State& state) {
    HouseRun run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    NavMeshSystem& navigation = run.navigation();
    // Gathered once, ahead of the loop, so the timing covers the bake alone and every iteration
    // works on identical geometry.
    const navbake::Input input = navigation.GatherInput();
    // A copy, so the tile size changed below does not reach the system's own settings.
    NavMeshBuildSettings settings = navigation.settings();
    if (state.range(0) == 0) settings.tileSize = 0;
    else if (settings.tileSize <= 0) settings.tileSize = 8;
    std::size_t bytes = 0, tiles = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = navbake::Bake(input, settings, error);
        if (!mesh) return state.SkipWithError(error.c_str());
        // Cleared in each iteration so that the counters describe one bake, not the sum over all
        // iterations.
        bytes = tiles = 0;
        for (const auto& t : mesh->tiles)
            if (t) {
                // Tile slots can be null, so only those that hold data add to the size and the
                // count.
                bytes += t->size();
                ++tiles;
            }
        benchmark::DoNotOptimize(mesh);
    }
    // An untimed second pass that finds how many tiles came out coarse, which the loop above does
    // not record. It plans the grid again and bakes each tile just for its flag, dropping the
    // result. A failed plan or a single-tile grid leaves the count at 0.
    navbake::Grid grid;
    std::string error;
    int coarse = 0;
    if (navbake::PlanGrid(input, settings, grid, error) && !grid.single)
        for (int z = 0; z < grid.tilesZ; ++z)
            for (int x = 0; x < grid.tilesX; ++x) {
                // Starts false for each tile, so a tile that leaves the flag alone counts as 0 and
                // cannot inherit its neighbour's answer.
                bool c = false;
                navbake::BakeTile(input, settings, grid, x, z, &c);
                coarse += c;
            }
    state.counters["coarse tiles"] = coarse;
    // The array holds three vertex indices per triangle, so 36 entries make 12 triangles.
    state.counters["triangles"] = static_cast<double>(input.triangles.size() / 3);
    state.counters["obstacles"] = static_cast<double>(input.obstacles.size());
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["tile bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BakeShippedHouse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/// The same geometry and settings baked as one tile straight with Recast and Detour's builder,
/// the steps a plain Recast bake takes: what the engine's bake is measured against.
void BM_BakeShippedHousePlainRecast(benchmark::State& state) {
    HouseRun run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    NavMeshSystem& navigation = run.navigation();
    const navbake::Input input = navigation.GatherInput();
    const NavMeshBuildSettings s = navigation.settings();
    const int nv = static_cast<int>(input.vertices.size() / 3), nt = static_cast<int>(input.triangles.size() / 3);
    for (auto _ : state) {
        // Passing false turns off Recast's own logging and timers, which would otherwise add to
        // the measured time.
        rcContext ctx(false);
        rcConfig cfg{};
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.agentMaxSlope;
        // Recast wants these limits in whole cells, rounded towards caution: height and radius up,
        // climb down. With cells 0.25 high, an agent 1.8 tall needs 7.2, so 8 cells of headroom,
        // while a climb of 0.4 gives 1.6, so just 1 cell.
        cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
        cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
        cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
        // Also in cells: with cells 0.25 wide, 12 units become 48.
        cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
        cfg.maxSimplificationError = 1.3f;
        // Region limits are areas counted in cells, so 64 is a patch of 8 by 8 and 400 one of 20
        // by 20. Their size on the ground therefore changes with the cell size.
        cfg.minRegionArea = 64;
        cfg.mergeRegionArea = 400;
        cfg.maxVertsPerPoly = 6;
        // Unlike the limits above, the two detail values are in world units, hence the
        // multiplication by the cell size and the use of the cell height as it is.
        cfg.detailSampleDist = 6.0f * cfg.cs;
        cfg.detailSampleMaxError = cfg.ch;
        // The bounds must come first, as the grid's width and height are worked out from them. A
        // house 20 units wide with cells of 0.25 gives 80 columns.
        rcCalcBounds(input.vertices.data(), nv, cfg.bmin, cfg.bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        rcHeightfield* solid = rcAllocHeightfield();
        rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        // Zero is Recast's null area. The marking call writes only to triangles that are flat
        // enough and leaves the rest alone, so steep ones stay unwalkable because of this fill.
        std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nv, input.triangles.data(), nt,
                                areas.data());
        rcRasterizeTriangles(&ctx, input.vertices.data(), nv, input.triangles.data(), areas.data(), nt, *solid,
                             cfg.walkableClimb);
        // The order of the filters matters: this one makes low obstacles walkable again, and the
        // ledge filter must run after it so that it can still reject spans beside a drop.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
        // Erosion pulls the walkable area back from walls and edges by the agent's radius. It runs
        // before the obstacles are marked, so no such margin is cut around their boxes.
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        // Each obstacle gets its own area number, one above its index because 0 means unwalkable:
        // the first box is area 1. The boxes stay in the mesh as separate areas instead of
        // becoming holes. Where two overlap, the later one wins, and obstacles beyond
        // kMaxObstacles are left out.
        for (std::size_t i = 0; i < input.obstacles.size() && i < navbake::kMaxObstacles; ++i) {
            const Bounds& b = input.obstacles[i];
            const float bmin[3] = {b.min.x, b.min.y, b.min.z}, bmax[3] = {b.max.x, b.max.y, b.max.z};
            rcMarkBoxArea(&ctx, bmin, bmax, static_cast<unsigned char>(i + 1), *chf);
        }
        // The region builder floods outwards using these distances, so they have to be computed
        // first. Regions do not cross from one area number to another, which gives each marked
        // obstacle polygons of its own.
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        rcContourSet* cset = rcAllocContourSet();
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
        // Recast leaves the flags for the caller to fill, and a Detour filter passes a polygon
        // only if it carries an included flag.
        for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = navbake::kWalkFlag;
        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        // Detour takes the agent's sizes in world units, so these come from the settings and not
        // from the cell counts in cfg.
        params.walkableHeight = s.agentHeight;
        params.walkableRadius = s.agentRadius;
        params.walkableClimb = s.agentMaxClimb;
        std::memcpy(params.bmin, pmesh->bmin, sizeof params.bmin);
        std::memcpy(params.bmax, pmesh->bmax, sizeof params.bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        // On success Detour allocates the buffer and hands it to the caller, which is why it is
        // released with dtFree.
        if (!dtCreateNavMeshData(&params, &data, &size)) return state.SkipWithError("no navigation data");
        benchmark::DoNotOptimize(data);
        dtFree(data);
        // Releasing the intermediate structures happens inside the loop, so its cost is part of
        // the figure.
        rcFreePolyMeshDetail(dmesh);
        rcFreePolyMesh(pmesh);
        rcFreeContourSet(cset);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightField(solid);
    }
    state.counters["triangles"] = nt;
}
BENCHMARK(BM_BakeShippedHousePlainRecast)->Unit(benchmark::kMillisecond);

/// N agents crossing a plain 40 x 40 floor back and forth: the crowd's update, as its cost
/// grows with the agents.
void BM_CrowdUpdate(benchmark::State& state) {
    FreshInstall fresh;
    fresh.world = std::make_unique<World>(Content::InMemory());
    World& world = *fresh.world;
    GameObject* floor = world.CreateGameObject("Floor");
    // Half of the slab's 0.1 thickness, which puts its top at y = 0, the height at which the
    // agents are placed.
    floor->transform().SetPosition({0, -0.05f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 0.1f, 40});
    const int n = static_cast<int>(state.range(0));
    NavMeshSystem& navigation = world.GetOrAddSystem<NavMeshSystem>();
    // Sized to the number of agents before the first one is added, so that the crowd has room for
    // all of them.
    navigation.SetCrowdCapacity(n);
    std::vector<NavMeshAgent*> agents;
    // Lays the agents out on the smallest square grid that holds them, from -15 to 15 on both
    // axes. Ten agents give a side of 4 and a spacing of 10, with the last row part filled. For a
    // single agent the max keeps the divisor at 1 instead of 0.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateGameObject("Walker");
        const float x = -15 + 30.0f * static_cast<float>(i % side) / static_cast<float>(std::max(1, side - 1));
        const float z = -15 + 30.0f * static_cast<float>(i / side) / static_cast<float>(std::max(1, side - 1));
        o->transform().SetPosition({x, 0, z});
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    world.StepFrames(1);
    for (NavMeshAgent* a : agents) {
        const Vector3 p = a->transform().position();
        // The goal is the start mirrored through the centre, so an agent at (-15, -15) heads for
        // (15, 15) and the routes cross in the middle.
        if (!a->SetDestination({-p.x, 0, -p.z})) return state.SkipWithError("an agent found no way");
    }
    constexpr float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        // Drives the navigation system directly, without a world frame, so no other system's work
        // is in the figure.
        navigation.Animate(dt, dt);
        if (++frame % 600 == 0) {  // every ten seconds they turn round
            state.PauseTiming();
            // Mirrors the place each agent has reached, not its first goal, so one that stopped at
            // (12, 12) is sent to (-12, -12). The new path requests are not timed.
            for (NavMeshAgent* a : agents) {
                const Vector3 p = a->transform().position();
                a->SetDestination({-p.x, 0, -p.z});
            }
            state.ResumeTiming();
        }
    }
    int placed = 0;
    for (const NavMeshAgent* a : agents) placed += a->isOnNavMesh();
    state.counters["in crowd"] = placed;
}
BENCHMARK(BM_CrowdUpdate)->Arg(1)->Arg(10)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// From the kitchen to the bedroom through the hall, the doors open: five corners.
const Vector3 kKitchen{5, 0, 6};
const Vector3 kBedroom{-7, 0, -6};

/// A path query as game code makes it.
void BM_PathKitchenToBedroomEngine(benchmark::State& state) {
    HouseRun run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    NavMeshSystem& navigation = run.navigation();
    run.OpenDoors();
    // Declared outside the loop so that its storage can be reused from one query to the next.
    std::vector<Vector3> corners;
    bool partial = false;
    for (auto _ : state) {
        if (!navigation.CalculatePath(kKitchen, kBedroom, corners, &partial))
            return state.SkipWithError("no path from the kitchen to the bedroom");
        // A path that stops short would be cheaper work and give a misleading time, so it ends the
        // benchmark.
        if (partial) return state.SkipWithError("a door on the way is shut");
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PathKitchenToBedroomEngine)->Unit(benchmark::kMicrosecond);

/// The same query straight on Detour, on the same mesh and query object: what the engine's
/// query is measured against.
void BM_PathKitchenToBedroomDetour(benchmark::State& state) {
    HouseRun run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    NavMeshSystem& navigation = run.navigation();
    run.OpenDoors();
    if (!navigation.EnsureMesh()) return state.SkipWithError("no navigation mesh");
    dtNavMeshQuery* query = navigation.detourQuery();
    // A polygon passes if it has the walk flag and lacks the blocked flag.
    dtQueryFilter filter;
    filter.setIncludeFlags(navbake::kWalkFlag);
    filter.setExcludeFlags(navbake::kBlockedFlag);
    // Half sizes of the search box, so the nearest polygon is sought within 1 unit of the point
    // along each axis.
    const float extents[3] = {1, 1, 1};
    constexpr int kMax = 256;
    dtPolyRef path[kMax];
    float straight[kMax * 3];
    int corners = 0;
    for (auto _ : state) {
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        // Passes the vector's x as the start of three floats, which relies on x, y and z lying
        // next to each other. If no polygon is near, the reference stays 0 and findPath then
        // yields an empty path.
        query->findNearestPoly(&kKitchen.x, extents, &filter, &startRef, start);
        query->findNearestPoly(&kBedroom.x, extents, &filter, &endRef, end);
        int count = 0;
        query->findPath(startRef, endRef, start, end, &filter, path, &count, kMax);
        // When the goal cannot be reached, Detour still returns a path to the closest polygon it
        // found, so the last entry has to be compared with the goal's.
        if (count == 0 || path[count - 1] != endRef) return state.SkipWithError("no open way to the bedroom");
        query->findStraightPath(start, end, path, count, straight, nullptr, nullptr, &corners, kMax);
        benchmark::DoNotOptimize(straight);
    }
    state.counters["corners"] = corners;
}
BENCHMARK(BM_PathKitchenToBedroomDetour)->Unit(benchmark::kMicrosecond);

/// One gameplay frame while the teacher walks between her tasks.
void BM_GamePlayFrameTeacherWalking(benchmark::State& state) {
    HouseRun run;
    if (!run.Start() || !run.StepUntilWalking()) return state.SkipWithError("the teacher never set off");
    for (auto _ : state) {
        // Keeps the measured frames to those in which she walks; the frames spent getting her
        // going again are run with the timer stopped.
        if (!run.Walking()) {
            state.PauseTiming();
            const bool walking = run.StepUntilWalking();
            state.ResumeTiming();
            if (!walking) return state.SkipWithError("the teacher stopped walking");
        }
        run.world->RunFrame();
    }
}
BENCHMARK(BM_GamePlayFrameTeacherWalking)->Unit(benchmark::kMicrosecond);

/// The same frame with her agent switched off where she set off: what the frame costs without
/// the crowd.
void BM_GamePlayFrameTeacherAgentOff(benchmark::State& state) {
    HouseRun run;
    if (!run.Start() || !run.StepUntilWalking()) return state.SkipWithError("the teacher never set off");
    run.teacher()->SetEnabled(false);
    // Two untimed frames keep whatever follows directly from the switch-off out of the
    // measurement.
    run.world->StepFrames(2);
    for (auto _ : state) run.world->RunFrame();
}
BENCHMARK(BM_GamePlayFrameTeacherAgentOff)->Unit(benchmark::kMicrosecond);

/// The navigation's own share of a walking frame: its agent update, the crowd's included, run
/// on its own on the walking teacher.
void BM_NavigationUpdateTeacherWalking(benchmark::State& state) {
    HouseRun run;
    if (!run.Start() || !run.StepUntilWalking()) return state.SkipWithError("the teacher never set off");
    // A pointer and not a reference, because it is set anew after each wait below.
    NavMeshSystem* navigation = &run.navigation();
    constexpr float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        if (!run.Walking()) {
            state.PauseTiming();
            const bool walking = run.StepUntilWalking();
            state.ResumeTiming();
            if (!walking) return state.SkipWithError("the teacher stopped walking");
            // Stepping the run hands control back to the game, so the system is looked up again
            // instead of trusting the earlier pointer.
            navigation = &run.navigation();
        }
        // Only navigation advances here; the rest of the world stands still until StepUntilWalking
        // runs it again.
        navigation->Animate(dt, dt);
    }
}
BENCHMARK(BM_NavigationUpdateTeacherWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
