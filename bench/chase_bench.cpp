#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "FreshInstall.h"
#include "game/Game.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyAI.h"

using namespace platform;

namespace {

/// Episode 1, level 2 on a fresh install, played past the teacher's intro cutaway, with the
/// teacher chasing the pupil up and down the hall: he stands in the open, and whenever she is
/// about to reach him he is at the hall's other end again. She never catches him (her catch
/// distance is below zero) and never loses him (he stays in view), so every frame is a chase
/// frame: her sight ray every 0.2 s, her agent running, her animator.
struct ChaseRun : FreshInstall {
    NeighbourController* teacher = nullptr;
    GameObject* pupil = nullptr;
    bool pupilEast = true;

    static constexpr Vector3 kEast{3, 0, -5};
    static constexpr Vector3 kWest{-3, 0, -5};

    ChaseRun() {
        ResetGameStatics();
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        Constant::currentEpisode = 1;
        Constant::CurrLevel = 2;
        world = std::make_unique<World>(content);
        world->LoadSceneNow("GamePlay");
        world->RunFrame();
        GameManager* hub = GameManager::Instance.get();
        if (!hub || !hub->neighbourController || !hub->player) return;
        if (hub->enemyAI) hub->enemyAI->IncreaseLevelPlayIterations();
        for (int i = 0; i < 400 && hub->wayPointMovement->isCameraEnlarged; ++i) world->Step(0.1);
        world->Step(1.0);
        teacher = hub->neighbourController.get();
        pupil = hub->player.get();
        teacher->StoppingDistance = -1;
        teacher->NavAgent->Warp(kWest);
        pupil->transform().SetPosition(kEast);
        world->StepFrames(2);
        teacher->Alert(pupil, false);
        world->StepFrames(30);
    }
    /// Keeps him ahead of her: once she is near, he is at the other end.
    void KeepAhead() {
        const Vector3 at = teacher->transform().position();
        const Vector3 him = pupil->transform().position();
        if (Distance(Vector3{at.x, 0, at.z}, Vector3{him.x, 0, him.z}) > 1.5f) return;
        pupilEast = !pupilEast;
        pupil->transform().SetPosition(pupilEast ? kEast : kWest);
    }
};

/// One gameplay frame while the teacher chases the pupil she sees.
void BM_GamePlayFrameWithTheTeacherChasing(benchmark::State& state) {
    ChaseRun run;
    if (!run.teacher || !run.teacher->isAlert) {
        state.SkipWithError("the chase did not start");
        return;
    }
    for (auto _ : state) {
        run.KeepAhead();
        run.world->RunFrame();
    }
    if (!run.teacher->isAlert) state.SkipWithError("the chase ended");
}
BENCHMARK(BM_GamePlayFrameWithTheTeacherChasing)->Unit(benchmark::kMicrosecond);

}  // namespace
