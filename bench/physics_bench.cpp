/*
 * Times ray queries, physics steps and whole frames, mostly against a random field of 1000 static
 * colliders built by one shared helper, and once against the real house. Fixed seeds make the
 * layouts repeatable, and rays are generated before the loop so that random numbers cost nothing
 * in the timing. Each benchmark runs at least one step or frame first or starts with its scene
 * fully populated, and reports hit shares or pair counts where these show what the timed work met.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "FreshInstall.h"
#include "game/Game.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// A house-sized field, 100 x 10 x 100, of boxes (turned), balls and capsules of 0.5 to 3 units.
void FillField(World& world, int count, std::mt19937& rng) {
    // A given seed repeats the same field on one toolchain, so timings are best compared between
    // builds that share one. Every draw advances the generator, so adding or removing one changes
    // everything placed after it.
    std::uniform_real_distribution<float> x(0, 100), y(0, 10), size(0.5f, 3), angle(0, 360);
    for (int i = 0; i < count; ++i) {
        GameObject* go = world.CreateGameObject("Static");
        go->transform().SetPosition(Vector3(x(rng), y(rng), x(rng)));
        go->transform().SetEulerAngles(Vector3(0, angle(rng), 0));
        // Takes the shapes in turn, so 1000 colliders make 334 boxes, 333 balls and 333 capsules.
        switch (i % 3) {
            case 0: go->AddComponent<BoxCollider>()->SetSize(Vector3(size(rng), size(rng), size(rng))); break;
            // The drawn size is a diameter, so the radius runs from 0.25 to 1.5.
            case 1: go->AddComponent<SphereCollider>()->SetRadius(size(rng) * 0.5f); break;
            default: {
                auto* capsule = go->AddComponent<CapsuleCollider>();
                // Radius and height come from separate draws: 0.125 to 0.75 for the radius and
                // 0.75 to 4.5 for the height.
                capsule->SetRadius(size(rng) * 0.25f);
                capsule->SetHeight(size(rng) * 1.5f);
            }
        }
    }
}

// Casts the same 10000 rays through the field in every iteration, with the argument as their
// length, so short and long reaches meet the same geometry.
void RaycastsAgainst1000Colliders(benchmark::State& state) {
    const float reach = static_cast<float>(state.range(0));
    World world;
    std::mt19937 rng(42);
    FillField(world, 1000, rng);
    // Lets the world run once with the new colliders, so that first frame's work is not charged to
    // the rays.
    world.RunFrame();
    std::uniform_real_distribution<float> x(0, 100), y(0, 10), d(-1, 1);
    std::vector<Ray> rays(10000);
    // Directions have unit length, which leaves the distance to reach alone. The vertical part is
    // scaled down so that the rays run mostly level through a field far wider than it is high.
    for (Ray& r : rays) r = Ray{Vector3(x(rng), y(rng), x(rng)), glm::normalize(Vector3(d(rng), d(rng) * 0.3f, d(rng)))};
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            // Adds 1 for a hit and 0 for a miss, summed over all iterations. Using the sum also
            // keeps the casts from being optimised away.
            hits += Physics::Raycast(r, hit, reach, Physics::AllLayers);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.size()));
    // Divides by all rays cast, not by one batch: 10000 hits over 4 iterations of 10000 rays give
    // 0.25.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}
// 3 units: the crosshair; 100: the teacher's sight line.
BENCHMARK(RaycastsAgainst1000Colliders)->Arg(3)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same rays in the shipped house with level 2 of episode 1 built: walls, doors, furniture
// and the level's props, as the crosshair (3 units) and the teacher's sight (20) meet them.
// The rays start at eye heights within the middle of the scene's colliders, heading mostly
// level.
void RaycastsInTheShippedHouse(benchmark::State& state) {
    const float reach = static_cast<float>(state.range(0));
    FreshInstall install;
    // The reset comes before the mode, episode and level are chosen so that it cannot undo them,
    // and all three are in place before the scene loads.
    ResetGameStatics();
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    Constant::currentEpisode = 1;
    Constant::CurrLevel = 2;
    install.world = std::make_unique<World>(install.content);
    World& world = *install.world;
    world.LoadSceneNow("GamePlay");
    world.StepFrames(10);
    PhysicsWorld& physics = world.GetOrAddSystem<PhysicsWorld>();
    std::vector<Collider*> colliders = physics.colliders();
    // Catches a scene that failed to load, and also guards the front() call below against an empty
    // list.
    if (colliders.size() < 50) {
        state.SkipWithError("the house did not load");
        return;
    }
    // Starts from a real collider's bounds, so that no point outside the scene enters the union.
    Bounds scene = colliders.front()->bounds();
    for (Collider* c : colliders) scene = scene.Union(c->bounds());
    // Limits the starts to the middle of the scene: extents of 20 along x place them within 8
    // units either side of the centre.
    const Vector3 mid = scene.center(), half = scene.extents() * 0.4f;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1, 1), eye(0.5f, 1.7f);
    std::vector<Ray> rays(10000);
    for (Ray& r : rays)
        r = Ray{Vector3(mid.x + u(rng) * half.x, eye(rng), mid.z + u(rng) * half.z),
                glm::normalize(Vector3(u(rng), u(rng) * 0.2f, u(rng)))};
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            // Triggers are ignored here, unlike in the random field, so only solid colliders can
            // stop a ray.
            hits += Physics::Raycast(r, hit, reach, Physics::AllLayers, QueryTriggers::Ignore);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rays.size()));
    state.counters["colliders"] = static_cast<double>(colliders.size());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}
BENCHMARK(RaycastsInTheShippedHouse)->Arg(3)->Arg(20)->Unit(benchmark::kMicrosecond);

// Measures a step in which 200 moving triggers keep gaining and losing overlaps with the field.
// The time includes moving them, as the loop sets each position by hand.
void StepWith200MovingTriggersAmong1000Statics(benchmark::State& state) {
    World world;
    std::mt19937 rng(7);
    FillField(world, 1000, rng);
    std::uniform_real_distribution<float> x(0, 100), y(0, 10), d(-3, 3);
    // Holds a plain pointer to a transform the world owns, which is valid because the movers are
    // destroyed before the world.
    struct Mover {
        Transform* t;
        Vector3 velocity;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = world.CreateGameObject("Mover");
        go->transform().SetPosition(Vector3(x(rng), y(rng), x(rng)));
        auto* ball = go->AddComponent<SphereCollider>();
        ball->SetRadius(0.5f);
        ball->SetIsTrigger(true);
        movers.push_back({&go->transform(), Vector3(d(rng), d(rng) * 0.2f, d(rng))});
    }
    PhysicsWorld& physics = world.GetOrAddSystem<PhysicsWorld>();
    const float dt = 1.0f / 60.0f;
    // The first step meets all 1200 colliders as new, so it is taken before timing starts.
    physics.FixedStep(dt);
    for (auto _ : state) {
        for (Mover& m : movers) {
            Vector3 p = m.t->localPosition() + m.velocity * dt;
            // Turns a mover back once it has left the field, without clamping it. At x = 99.98 and
            // speed 3 it goes to 100.03 and flips; the next step of 0.05 brings it back to 99.98,
            // inside, so it does not flip twice.
            for (int a = 0; a < 3; ++a)
                if (p[a] < 0 || p[a] > (a == 1 ? 10.0f : 100.0f)) m.velocity[a] = -m.velocity[a];
            m.t->SetLocalPosition(p);
        }
        physics.FixedStep(dt);
    }
    // The count after the last step, not an average over the run.
    state.counters["pairs"] = physics.pairCount();
}
BENCHMARK(StepWith200MovingTriggersAmong1000Statics)->Unit(benchmark::kMicrosecond);

// Still trigger volumes that stand in what they touch (waypoints on floors, door triggers in
// frames): each pair is told it stays every step, and that is all a step costs.
void StepWith100StillTriggerPairs(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100; ++i) {
        GameObject* floor = world.CreateGameObject("Floor");
        // Floors are 2 wide and 3 apart, leaving gaps of 1 so that they do not touch each other:
        // the first spans -1 to 1, the next 2 to 4. Their tops lie at y = 0.
        floor->transform().SetPosition(Vector3(static_cast<float>(i) * 3, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 2));
        GameObject* point = world.CreateGameObject("WayPoint");
        point->transform().SetPosition(Vector3(static_cast<float>(i) * 3, 0.4f, 0));
        auto* box = point->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
    }
    PhysicsWorld& physics = world.GetOrAddSystem<PhysicsWorld>();
    // The pairs begin in this step, which leaves only continuing ones for the timed loop.
    physics.FixedStep(1.0f / 60.0f);
    for (auto _ : state) physics.FixedStep(1.0f / 60.0f);
    state.counters["pairs"] = physics.pairCount();
}
BENCHMARK(StepWith100StillTriggerPairs)->Unit(benchmark::kMicrosecond);

// The gameplay's physics per frame: a walking pupil and a few thrown items in the field.
void FrameWithAControllerAndTenBodies(benchmark::State& state) {
    World world;
    std::mt19937 rng(9);
    FillField(world, 1000, rng);
    GameObject* floor = world.CreateGameObject("Floor");
    // Covers the field's whole 0 to 100 square with its top at y = 0, where the pupil starts.
    floor->transform().SetPosition(Vector3(50, -0.5f, 50));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
    GameObject* pupil = world.CreateGameObject("Pupil");
    pupil->transform().SetPosition(Vector3(50, 0, 50));
    auto* cc = pupil->AddComponent<CharacterController>();
    cc->SetCenter(Vector3(0, 1, 0));
    std::vector<Rigidbody*> items;
    for (int i = 0; i < 10; ++i) {
        GameObject* item = world.CreateGameObject("Item");
        item->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f));
        items.push_back(item->AddComponent<Rigidbody>());
    }
    int frame = 0;
    for (auto _ : state) {
        // Throws on the first frame and then every 120 frames, two seconds at 60 a second. The
        // same ten bodies are used again, so their number stays constant however long the
        // benchmark runs.
        if (frame % 120 == 0)
            for (std::size_t i = 0; i < items.size(); ++i) {
                // Steps of 0.6 radians take the ten items from 0 to 5.4, short of a full turn of
                // about 6.28, so no two start in the same place.
                const float a = static_cast<float>(i) * 0.6f;
                const Vector3 out(std::cos(a), 0, std::sin(a));
                items[i]->transform().SetPosition(pupil->transform().position() + out * 1.0f + Vector3(0, 1.5f, 0));
                // Replaces whatever speed the item had left: 6 units a second outwards and 3
                // upwards.
                items[i]->SetVelocity((out + Vector3(0, 0.5f, 0)) * 6.0f);
            }
        // Turning 0.01 radians a frame at 5 units a second bends the walk into a circle of radius
        // about 8.3, which keeps an unhindered pupil well within the floor.
        const float heading = static_cast<float>(frame) * 0.01f;
        // Move is given the distance for one frame, hence the division by 60. The downward part is
        // the same each frame and does not build up, so it simply presses the pupil onto the
        // floor.
        cc->Move(Vector3(std::sin(heading), 0, std::cos(heading)) * (5.0f / 60.0f) + Vec3::down * (9.8f / 60.0f));
        world.RunFrame();
        ++frame;
    }
}
BENCHMARK(FrameWithAControllerAndTenBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
