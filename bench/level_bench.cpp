#include <benchmark/benchmark.h>

#include <ctime>

#include <memory>
#include <vector>

#include "FreshInstall.h"
#include "TeacherWalkRun.h"
#include "game/Game.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/senses/EnemyAI.h"

using namespace platform;

namespace {

/// A fresh install about to play a level in the teacher's house.
struct LevelRun : FreshInstall {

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

/// The shipped levels as (episode, level) arguments.
void ShippedLevels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 14; ++level) b->Args({1, level});
    for (int level = 1; level <= 5; ++level) b->Args({2, level});
    for (int level = 1; level <= 5; ++level) b->Args({3, level});
    for (int level = 1; level <= 3; ++level) b->Args({0, level});
}

/// Loading the gameplay scene (house, HUD, teacher, player) and building level N of episode E in it.
void BM_LoadGamePlayAndBuildLevel(benchmark::State& state) {
    LevelRun run;
    for (auto _ : state) {
        run.Start(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(GameManager::Instance.get());
        state.PauseTiming();
        run.world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGamePlayAndBuildLevel)->Apply(ShippedLevels)->Unit(benchmark::kMillisecond);

/// Building the template of level N of episode E alone in a loaded gameplay scene: its objects, their Awakes and,
/// in the next frame, their Starts. The template is parsed once, as in play after the first copy.
void BM_BuildLevelTemplate(benchmark::State& state) {
    LevelRun run;
    run.Start(1, 1);
    run.world->StepFrames(120);
    const std::string path = "Levels/Ep" + std::to_string(state.range(0)) + "Level" + std::to_string(state.range(1));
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
BENCHMARK(BM_BuildLevelTemplate)->Apply(ShippedLevels)->Unit(benchmark::kMillisecond);

/// One frame of built level N of episode E with the player standing in the garden.
void BM_GamePlayFrameWithLevel(benchmark::State& state) {
    LevelRun run;
    run.Start(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    run.world->StepFrames(120);  // past the delayed traps and locks
    for (auto _ : state) run.world->RunFrame();
}
BENCHMARK(BM_GamePlayFrameWithLevel)->Apply(ShippedLevels)->Unit(benchmark::kMicrosecond);

/// This thread's CPU time in seconds: the ratio below compares work, not a shared machine's wall.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// One gameplay frame of level N of episode E while the teacher walks, against the same level's
/// frame with her agent switched off where she set off, both in this run: "ratio" is walking
/// over agent off in CPU time per frame, "agent off us" the second.
void BM_GamePlayFrameWalkingAgainstAgentOff(benchmark::State& state) {
    TeacherWalkRun run;
    run.episode = static_cast<int>(state.range(0));
    run.level = static_cast<int>(state.range(1));
    if (!run.Start() || !run.StepUntilWalking()) return state.SkipWithError("the teacher never set off");
    // The walking frames are timed in runs, from one stop of hers to the next, as the frames
    // with the agent off are: reading the clock costs about as much as a frame's navigation.
    double walking = 0;
    std::int64_t frames = 0;
    double t0 = ThreadSeconds();
    for (auto _ : state) {
        if (!run.Walking()) {
            walking += ThreadSeconds() - t0;
            state.PauseTiming();
            const bool walks = run.StepUntilWalking();
            state.ResumeTiming();
            if (!walks) return state.SkipWithError("the teacher stopped walking");
            t0 = ThreadSeconds();
        }
        run.world->RunFrame();
        ++frames;
    }
    walking += ThreadSeconds() - t0;
    // Where she walks now, her agent off: the frames without the crowd.
    if (!run.Walking() && !run.StepUntilWalking()) return state.SkipWithError("the teacher stopped walking");
    run.teacher()->SetEnabled(false);
    run.world->StepFrames(2);
    const std::int64_t offFrames = std::max<std::int64_t>(frames, 200);
    const double offStart = ThreadSeconds();
    for (std::int64_t i = 0; i < offFrames; ++i) run.world->RunFrame();
    const double off = (ThreadSeconds() - offStart) / static_cast<double>(offFrames);
    const double walk = walking / static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["agent off us"] = off * 1e6;
    state.counters["walking us"] = walk * 1e6;
    state.counters["ratio"] = off > 0 ? walk / off : 0;
}
BENCHMARK(BM_GamePlayFrameWalkingAgainstAgentOff)->Apply(ShippedLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
