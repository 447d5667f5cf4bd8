#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FreshInstall.h"
#include "game/Game.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/World.h"
#include "teacher/senses/EnemyAI.h"

using namespace platform;

namespace {

/// A fresh install about to play a level of episode 3 (the winter episode) or 0 (the special
/// chapter) in the teacher's house. Benchmarks take the episode as their first argument and the
/// level as their second.
struct LaterLevelRun : FreshInstall {
    /// Loads the gameplay scene, builds the level in its first frame and hands it over.
    void Start(int episode, int level) {
        ResetGameStatics();
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        Constant::currentEpisode = episode;
        Constant::CurrLevel = level;
        world = std::make_unique<World>(content);
        world->LoadSceneNow("GamePlay");
        world->RunFrame();
        if (GameManager* hub = GameManager::Instance.get(); hub && hub->enemyAI)
            hub->enemyAI->IncreaseLevelPlayIterations();
    }
};

void LaterLevels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 5; ++level) b->Args({3, level});
    for (int level = 1; level <= 3; ++level) b->Args({0, level});
}

/// Loading the gameplay scene (house, HUD, teacher, player) and building the level in it.
void BM_LoadGamePlayAndBuildLaterLevel(benchmark::State& state) {
    LaterLevelRun run;
    for (auto _ : state) {
        run.Start(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(GameManager::Instance.get());
        state.PauseTiming();
        run.world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGamePlayAndBuildLaterLevel)->Apply(LaterLevels)->Unit(benchmark::kMillisecond);

/// Building the level's template alone in a loaded gameplay scene: its objects, their Awakes and,
/// in the next frame, their Starts. The template is parsed once, as in play after the first copy.
void BM_BuildLaterLevelTemplate(benchmark::State& state) {
    LaterLevelRun run;
    run.Start(1, 1);
    run.world->StepFrames(120);
    const std::string path =
        "Levels/Ep" + std::to_string(state.range(0)) + "Level" + std::to_string(state.range(1));
    for (auto _ : state) {
        GameObject* level = run.world->Instantiate(path);
        run.world->RunFrame();
        state.PauseTiming();
        if (!level) return state.SkipWithError("the level template did not build");
        run.world->Destroy(level);
        run.world->RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLaterLevelTemplate)->Apply(LaterLevels)->Unit(benchmark::kMillisecond);

/// One frame of the built level with the player standing in the garden.
void BM_GamePlayFrameWithLaterLevel(benchmark::State& state) {
    LaterLevelRun run;
    run.Start(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    run.world->StepFrames(120);  // past the delayed traps and locks
    for (auto _ : state) run.world->RunFrame();
}
BENCHMARK(BM_GamePlayFrameWithLaterLevel)->Apply(LaterLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
