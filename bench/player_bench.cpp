#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/Game.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "player/items/InteractionWithView.h"
#include "player/items/ItemCollection.h"
#include "player/pupil/PlayerController.h"

using namespace platform;

namespace {

/// The gameplay scene with its pupil on a floor, turning on the spot inside a ring of 200
/// collectables at arm's length, so that every scan finds a new target, releases the last one
/// and binds the new one.
struct GamePlayWithRing {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    ManualClock clock{DateTime{2026, 5, 17, 9, 30, 0}};
    std::shared_ptr<Content> content;
    std::unique_ptr<World> world;
    InteractionWithView* scanner = nullptr;

    explicit GamePlayWithRing(float scanWait) {
        PreferenceStore::SetCurrent(store.get());
        Clock::SetCurrent(&clock);
        sdk::Analytics::ResetCurrent();
        ResetGameStatics();
        CentralVariables::GAME_TYPE = CentralVariables::gType::single;
        std::vector<LoadError> errors;
        content = Content::Open(PRANKLORE_CONTENT_DIR, errors);
        world = std::make_unique<World>(content);
        world->LoadSceneNow("GamePlay");
        world->RunFrame();
        GameManager* hub = GameManager::Instance.get();
        PlayerController* player = hub->playerController.get();
        const Vector3 feet = player->transform().position();
        GameObject* floor = world->CreateGameObject("Floor");
        floor->transform().SetPosition(Vector3{feet.x, -0.5f, feet.z});
        floor->AddComponent<BoxCollider>()->SetSize(Vector3{200, 1, 200});
        player->transform().SetPosition(Vector3{feet.x, 0.05f, feet.z});
        world->StepFrames(10);

        const Vector3 eye = hub->playerCam->transform().position();
        const int layer = LayerMask::NameToLayer("interactable");
        for (int i = 0; i < 200; ++i) {
            const float angle = 2 * Mathf::PI * static_cast<float>(i) / 200;
            GameObject* o = world->CreateGameObject("Collectable");
            o->SetLayer(layer);
            o->transform().SetPosition(eye + Vector3{std::sin(angle), 0, std::cos(angle)} * 2.5f);
            o->AddComponent<BoxCollider>()->SetSize(Vector3{0.07f, 0.3f, 0.07f});
            o->AddComponent<Pranklore_5::ItemCollection>();
        }
        scanner = player->interactionWithView();
        scanner->CheckingRoutineWait = scanWait;
        TouchPad* pad = hub->mhud->touchControls.get();
        pad->Press();
        pad->SetAxes(0.2f, 0);  // about 20 degrees a second: a new collectable every scan or two
        world->StepFrames(60);
    }
    ~GamePlayWithRing() {
        world.reset();
        ResetGameStatics();
        PreferenceStore::SetCurrent(nullptr);
        Clock::SetCurrent(nullptr);
        sdk::Analytics::ResetCurrent();
    }
};

void GamePlayFrameWithPlayerAnd200Interactables(benchmark::State& state) {
    GamePlayWithRing scene(static_cast<float>(state.range(0)) / 1000.0f);
    int bound = 0, frames = 0;
    for (auto _ : state) {
        scene.world->RunFrame();
        bound += scene.scanner->currentlyDetectedItem ? 1 : 0;
        ++frames;
    }
    // The share of frames in which the interact button carried a collectable.
    state.counters["bound share"] = frames ? static_cast<double>(bound) / frames : 0.0;
}
// The authored scan every 0.1 s, and a scan in every frame.
BENCHMARK(GamePlayFrameWithPlayerAnd200Interactables)->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
