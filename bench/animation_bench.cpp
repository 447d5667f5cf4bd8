/*
 * Times world frames under two loads: 200 animators sharing one generated controller, and 200
 * looping audio sources that also take one-shots. The controller is built as JSON text and loaded
 * into the world's animation system before an animator names it, and its clip events call back
 * into a receiver component on the same object. Each benchmark owns its world and does its setup
 * outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Register.h"

using namespace platform;

namespace {

class StepReceiver : public Behaviour {
    PL_COMPONENT(StepReceiver, Behaviour)
    PL_METHODS(Footstep)
    int steps = 0;
    // Adds the event's int, not one per call: a full pass of a clip fires 1 and 2, so steps grows
    // by 3.
    void Footstep(int foot) { steps += foot; }
};

}  // namespace

PL_REGISTER(StepReceiver)

namespace {

// A teacher-sized controller: 40 body states picked by an int from any state, each a looping
// clip with two footsteps, and four partial layers.
std::string TeacherController() {
    std::string states, transitions;
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before every element but the first, since JSON allows no trailing one.
        if (i) states += ",", transitions += ",";
        states += R"({"name": "S)" + n + R"(", "length": 1.5, "loop": true, "events": [
            {"time": 0.4, "method": "Footstep", "int": 1}, {"time": 1.1, "method": "Footstep", "int": 2}]})";
        // State i is entered when State equals i, so the number in the name and the condition
        // value must stay in step: 7 selects S7.
        transitions += R"({"from": "any", "to": "S)" + n +
                       R"(", "conditions": [{"parameter": "State", "mode": "equals", "value": )" + n + "}]}";
    }
    std::string layers = R"({"name": "Base", "states": [)" + states + R"(], "transitions": [)" + transitions + "]}";
    for (const char* name : {"OneArm", "TwoArm", "Face", "LeftArm"})
        layers += std::string(R"(, {"name": ")") + name +
                  R"(", "weight": 0, "states": [{"name": "Pose", "length": 1, "loop": true}]})";
    return R"({"parameters": [{"name": "State", "type": "int"}, {"name": "FaceState", "type": "int"}],
               "layers": [)" + layers + "]}";
}

void FrameOf200TeacherAnimators(benchmark::State& state) {
    World world;
    std::vector<LoadError> errors;
    if (!world.GetOrAddSystem<AnimationSystem>().AddController("Teacher", TeacherController(), errors)) {
        state.SkipWithError("the controller did not load");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        GameObject* go = world.CreateGameObject("Teacher");
        go->AddComponent<StepReceiver>();
        auto* animator = go->AddComponent<Animator>();
        animator->SetController({"Teacher"});
        // Spreads the animators evenly, five to a state: numbers 7, 47, 87, 127 and 167 all ask
        // for S7. Values outside 0 to 39 would match no transition.
        animator->SetInteger("State", i % 40);
    }
    // One untimed frame first, so work done only on the first frame stays out of the measurement.
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(FrameOf200TeacherAnimators)->Unit(benchmark::kMicrosecond);

void FrameOf200PlayingSources(benchmark::State& state) {
    World world;
    auto& audio = world.GetOrAddSystem<AudioSystem>();
    audio.AddClip("Ambience", 30);
    audio.AddClip("Beep", 0.2f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 200; ++i) {
        auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
        source->clip = {"Ambience"};
        source->loop = true;
        source->Play();
        sources.push_back(source);
    }
    int frame = 0;
    for (auto _ : state) {
        // One source per frame takes a beep over its looping ambience, in turn: frames 0 and 200
        // both reach the first speaker.
        sources[static_cast<std::size_t>(frame++ % 200)]->PlayOneShot({"Beep"});
        world.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(FrameOf200PlayingSources)->Unit(benchmark::kMicrosecond);

}  // namespace
