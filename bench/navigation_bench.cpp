#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshInstall.h"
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
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "teacher/chase/NeighbourController.h"

using namespace platform;

namespace {

/// A fresh install playing episode 1, level 1, in the shipped house, entered as the runner does.
struct HouseRun : FreshInstall {

    /// Loads the gameplay scene and builds the level in its first frame; false when it did not.
    bool Start() {
        world.reset();
        ResetGameStatics();
        LevelEntry::ChooseLevel(1, 1);
        world = std::make_unique<World>(content);
        if (!LevelEntry::LoadThroughFirstScene(*world, "GamePlay")) return false;
        LevelEntry::RunFirstFrameAndContinue(*world);
        return teacher() != nullptr;
    }
    NavMeshSystem& navigation() { return world->GetOrAddSystem<NavMeshSystem>(); }
    /// Every door stands open: the kitchen's and the bedroom's are shut when the level starts.
    void OpenDoors() {
        for (NavMeshObstacle* door : world->FindObjectsOfType<NavMeshObstacle>(true)) door->SetEnabled(false);
    }
    NavMeshAgent* teacher() {
        GameManager* hub = GameManager::Instance.get();
        return hub && hub->neighbourController ? hub->neighbourController->NavAgent.get() : nullptr;
    }
    bool Walking() {
        const NavMeshAgent* agent = teacher();
        return agent && agent->isActiveAndEnabled() && agent->hasPath() && !agent->isStopped() &&
               Magnitude(agent->velocity()) > 0.1f;
    }
    /// Steps until the teacher walks between her tasks; the level starts again when she stands
    /// longer than a minute (her routine ended, or the level did).
    bool StepUntilWalking() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            for (int frame = 0; frame < 3600; ++frame) {
                if (Walking()) return true;
                world->RunFrame();
            }
            if (!Start()) return false;
        }
        return false;
    }
};

/// The raw bake of the house the level stands in, from the boxes and obstacles the system
/// gathers (the system itself reuses bakes of the same geometry).
void BM_BakeShippedHouse(benchmark::State& state) {
    HouseRun run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    NavMeshSystem& navigation = run.navigation();
    const navbake::Input input = navigation.GatherInput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        auto data = navbake::Bake(input, navigation.settings(), error);
        if (!data) return state.SkipWithError(error.c_str());
        bytes = data->size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["triangles"] = static_cast<double>(input.triangles.size() / 3);
    state.counters["obstacles"] = static_cast<double>(input.obstacles.size());
    state.counters["tile bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BakeShippedHouse)->Unit(benchmark::kMillisecond);

// From the kitchen to the bedroom through the hall, the doors open: five corners.
const Vector3 kKitchen{5, 0, 6};
const Vector3 kBedroom{-7, 0, -6};

/// A path query as game code makes it.
void BM_PathKitchenToBedroomEngine(benchmark::State& state) {
    HouseRun run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    NavMeshSystem& navigation = run.navigation();
    run.OpenDoors();
    std::vector<Vector3> corners;
    bool partial = false;
    for (auto _ : state) {
        if (!navigation.CalculatePath(kKitchen, kBedroom, corners, &partial))
            return state.SkipWithError("no path from the kitchen to the bedroom");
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
    dtQueryFilter filter;
    filter.setIncludeFlags(navbake::kWalkFlag);
    filter.setExcludeFlags(navbake::kBlockedFlag);
    const float extents[3] = {1, 1, 1};
    constexpr int kMax = 256;
    dtPolyRef path[kMax];
    float straight[kMax * 3];
    int corners = 0;
    for (auto _ : state) {
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        query->findNearestPoly(&kKitchen.x, extents, &filter, &startRef, start);
        query->findNearestPoly(&kBedroom.x, extents, &filter, &endRef, end);
        int count = 0;
        query->findPath(startRef, endRef, start, end, &filter, path, &count, kMax);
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
    run.world->StepFrames(2);
    for (auto _ : state) run.world->RunFrame();
}
BENCHMARK(BM_GamePlayFrameTeacherAgentOff)->Unit(benchmark::kMicrosecond);

/// The navigation's own share of a walking frame: its agent update, the crowd's included, run
/// on its own on the walking teacher.
void BM_NavigationUpdateTeacherWalking(benchmark::State& state) {
    HouseRun run;
    if (!run.Start() || !run.StepUntilWalking()) return state.SkipWithError("the teacher never set off");
    NavMeshSystem* navigation = &run.navigation();
    constexpr float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        if (!run.Walking()) {
            state.PauseTiming();
            const bool walking = run.StepUntilWalking();
            state.ResumeTiming();
            if (!walking) return state.SkipWithError("the teacher stopped walking");
            navigation = &run.navigation();
        }
        navigation->Animate(dt, dt);
    }
}
BENCHMARK(BM_NavigationUpdateTeacherWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
