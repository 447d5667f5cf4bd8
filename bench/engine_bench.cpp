/*
 * Times the world's per-frame overhead for component updates and for coroutines. One benchmark
 * mixes updating components with idle ones, one keeps many routines waiting through every frame,
 * and one starts and finishes a batch per iteration. The idle component also serves as the owner
 * that routines are started on.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Register.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

class Spinner : public Behaviour {
    PL_COMPONENT(Spinner, Behaviour)
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Behaviour {
    PL_COMPONENT(Idle, Behaviour)
};

Routine LongWait(float seconds) { co_await WaitForSeconds{seconds}; }

}  // namespace

PL_REGISTER(Spinner)
PL_REGISTER(Idle)

namespace {

void FrameOf1000UpdatingComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.CreateGameObject("Spinner")->AddComponent<Spinner>();
    // Components that override no hook must cost nothing per frame.
    for (int i = 0; i < 1000; ++i) world.CreateGameObject("Idle")->AddComponent<Idle>();
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    // Only the 1000 spinners count as items; time spent on idle components would show up as a
    // higher cost per spinner.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameOf1000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void FrameWith10000PendingTimedRoutines(benchmark::State& state) {
    World world;
    auto* owner = world.CreateGameObject("Owner")->AddComponent<Idle>();
    // Waits run from 1,000,000 to 1,009,999 seconds, far beyond the run, so frames measure pending
    // routines and not resumed ones. The differing lengths keep them from sharing one due time.
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(LongWait(1e6f + static_cast<float>(i)));
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
}
BENCHMARK(FrameWith10000PendingTimedRoutines)->Unit(benchmark::kMicrosecond);

void StartAndFinish10000Routines(benchmark::State& state) {
    World world;
    auto* owner = world.CreateGameObject("Owner")->AddComponent<Idle>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) owner->StartCoroutine(LongWait(0));
        world.RunFrame();  // all resume and finish
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(StartAndFinish10000Routines)->Unit(benchmark::kMillisecond);

}  // namespace
