#include <benchmark/benchmark.h>

#include <memory>

#include "FreshInstall.h"
#include "game/Game.h"
#include "game_core/level/LevelEntry.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "player/pupil/PlayerController.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

/// Episode 1 level 1 built in the shipped gameplay scene, as the runner enters it.
struct GamePlayLevel : FreshInstall {
    bool Start() {
        ResetGameStatics();
        LevelEntry::ChooseLevel(1, 1);
        world = std::make_unique<World>(content);
        if (!LevelEntry::LoadThroughFirstScene(*world, "GamePlay")) return false;
        LevelEntry::RunFirstFrameAndContinue(*world);
        world->StepFrames(60);
        return true;
    }
};

/// What the run button asks ten times a second in single play: a multiplayer movement
/// controller, which only an online match has. From the index.
void BM_FindAbsentTypeIndexed(benchmark::State& state) {
    GamePlayLevel run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    for (auto _ : state) benchmark::DoNotOptimize(run.world->FindObjectOfType<Controller3DExampleMultiplayer>());
    state.counters["objects"] = static_cast<double>(run.world->objects().size());
}
BENCHMARK(BM_FindAbsentTypeIndexed);

/// The same question answered by walking every object and casting each component.
void BM_FindAbsentTypeScanned(benchmark::State& state) {
    GamePlayLevel run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    const TypeInfo& type = Controller3DExampleMultiplayer::StaticType();
    for (auto _ : state) benchmark::DoNotOptimize(run.world->ScanComponentsOfType(type));
    state.counters["objects"] = static_cast<double>(run.world->objects().size());
}
BENCHMARK(BM_FindAbsentTypeScanned)->Unit(benchmark::kMicrosecond);

/// A type the scene holds once (the pupil), from the index.
void BM_FindPresentTypeIndexed(benchmark::State& state) {
    GamePlayLevel run;
    if (!run.Start()) return state.SkipWithError("the gameplay scene did not load");
    for (auto _ : state) benchmark::DoNotOptimize(run.world->FindObjectOfType<PlayerController>());
}
BENCHMARK(BM_FindPresentTypeIndexed);

}  // namespace
