/*
 * Times world frames under a load of 1,000 tweens, once with the tweens already running and once
 * including their creation and first frame. Both benchmarks get their objects and tweens from the
 * same helper. The first keeps one set for the whole run, while the second makes a new set in each
 * iteration and destroys it with the timer paused.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

/// 1,000 endless tweens on 1,000 objects: a quarter each of local moves, rotations, scales and values.
void Request1000(World& world, std::vector<GameObject*>& objects, float& sink) {
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = world.CreateGameObject("Prop");
        objects.push_back(go);
        Transform& t = go->transform();
        const float f = static_cast<float>(i);
        TweenHandle h;
        switch (i % 4) {
            // Durations run from 0.5 at i = 0 to 1.496 at i = 996, so the moves don't all turn
            // back in the same frame.
            case 0: h = Tween::LocalMoveTo(t, {f, 1, 0}, 0.5f + f * 1e-3f); break;
            case 1: h = Tween::LocalRotateTo(t, {0, 90 + f, 0}, 0.7f); break;
            case 2: h = Tween::ScaleTo(t, {1.2f, 1.2f, 1}, 0.4f); break;
            default: h = Tween::ValueTo(*go, "fill", 0.0f, f, 0.9f, [&sink](float v) { sink = v; }); break;
        }
        h.SetEase(Ease::InOutSine).SetLoops(-1, LoopMode::PingPong);
    }
}

void FrameWith1000RunningTweens(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    float sink = 0;
    Request1000(world, objects, sink);
    // This untimed frame starts the tweens, so the loop measures only running ones.
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameWith1000RunningTweens)->Unit(benchmark::kMicrosecond);

void Request1000TweensAndStartThem(benchmark::State& state) {
    World world;
    float sink = 0;
    for (auto _ : state) {
        std::vector<GameObject*> objects;
        Request1000(world, objects, sink);
        world.RunFrame();  // every tween starts: reads its start and checks for a tween to replace
        // Cleanup stays off the clock but must happen in each iteration: without it the second
        // timed frame would carry 2,000 objects.
        state.PauseTiming();
        for (GameObject* go : objects) world.Destroy(go);
        world.RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Request1000TweensAndStartThem)->Unit(benchmark::kMicrosecond);

}  // namespace
