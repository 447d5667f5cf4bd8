// The player-trigger props as the sample template "Samples/PlayerTriggers" wires them, placed in
// the gameplay scene. A probe tagged "Player" walks into the volumes, so the shipped pupil stays
// where the scene put it; the coffee cup is tapped on screen through the pupil's camera.

#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/triggers/Grave.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/PlayerScene.h"
#include "support/GamePlayScene.h"

namespace {

using platform::Vector3;

/// The sample stands at (0, 0, 40), beside the fixture house; its volumes are 2 m boxes along x
/// (the actions at 0, the trap reaction at 4, the lab at 12, the grave at 16, the exit at 20).
class PlayerTriggersSample : public GamePlayScene {
public:
    static constexpr float kZ = 40;

    void SetUp() override {
        GamePlayScene::SetUp();
        PreferenceManager::setLabColliderChecked(false);
        audio = &world().GetOrAddSystem<platform::AudioSystem>();
        audio->AddClip("Grave", 2);
        // The sound manager comes with the splash scene; the gameplay scene alone has none.
        auto* sounds = world().CreateGameObject("Sound")->AddComponent<SoundManager>();
        sounds->efxSource = world().CreateGameObject("Efx")->AddComponent<platform::AudioSource>();
        sounds->efxSource->playOnAwake = false;
        sounds->GRAVESOUND = AudioClip{"Grave"};
        sample = world().Instantiate("Samples/PlayerTriggers", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        sample->SetName("PlayerTriggers");
        probe = world().CreateGameObject("ProbePlayer");
        probe->SetTag("Player");
        probe->transform().SetPosition({-30, 1, kZ});
        probe->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        Frames(2);
    }
    bool On(const std::string& path) {
        GameObject* o = Object("PlayerTriggers/" + path);
        return o && o->activeSelf();
    }
    void MoveTo(float x) {
        probe->transform().SetPosition({x, 1, kZ});
        Frames(2);
    }

    GameObject* sample = nullptr;
    GameObject* probe = nullptr;
    platform::AudioSystem* audio = nullptr;
};

TEST_F(PlayerTriggersSample, EachVolumeDoesItsPartWhenThePlayerWalksIn) {
    MoveTo(0);
    world().Step(1.1);
    EXPECT_TRUE(On("Actions/Lamp"));
    EXPECT_FALSE(On("Actions/Curtain"));

    MoveTo(4);
    EXPECT_TRUE(On("TrapReactionPoint")) << "the distraction point comes on";
    EXPECT_FALSE(On("TrapReaction"));

    MoveTo(12);
    for (const char* prop : {"LabProps/Cover", "LabProps/Gloves", "LabProps/Mask", "LabProps/Card1",
                             "LabProps/Card2", "LabProps/Card3"})
        EXPECT_TRUE(On(prop)) << prop;
    world().Step(4.1);
    EXPECT_TRUE(On("Lab/LabCamera"));
    MoveTo(16);
    EXPECT_FALSE(On("Lab")) << "the lab switches off when the player leaves";
    EXPECT_FALSE(On("GraveSound"));
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::Play, "Grave"), 1u);
    Object("PlayerTriggers/Grave")->GetComponent<Grave>()->onDig();
    EXPECT_TRUE(On("Grave/GraveKey"));
    EXPECT_FALSE(On("Grave/Mound"));

    platform::Time::SetTimeScale(0.5f);
    MoveTo(20);
    EXPECT_TRUE(On("Entrance"));
    EXPECT_FALSE(On("Exit"));
}

/// The pupil on a floor in the open, its camera following it, with the sample's coffee cup.
class CoffeeOnScreen : public PlayerScene {
protected:
    void SetUp() override {
        PlayerScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
        FloorUnderPlayer(0);
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        GameObject* sample = world().Instantiate("Samples/PlayerTriggers", Vector3{0, 0, 40}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        cup = sample->transform().Find("Coffee") ? &sample->transform().Find("Coffee")->gameObject() : nullptr;
        ASSERT_NE(cup, nullptr);
    }
    /// Puts the cup `ahead` metres in front of the camera and taps it on screen.
    void TapCupAhead(float ahead) {
        platform::Camera* camera = look->GetComponent<platform::Camera>();
        ASSERT_NE(camera, nullptr);
        const Transform& eye = camera->transform();
        cup->transform().SetPosition(eye.position() + eye.forward() * ahead - Vector3{0, 0.125f, 0});
        Frames(2);
        const Vector3 onScreen = camera->WorldToScreenPoint(cup->transform().position() + Vector3{0, 0.125f, 0});
        platform::Input::system().Tap(Vector2{onScreen.x, onScreen.y});
        Frames(3);
    }
    GameObject* cup = nullptr;
};

TEST_F(CoffeeOnScreen, TheCupWinsWhenTappedFromNearbyAndNotFromFar) {
    TapCupAhead(3.6f);
    EXPECT_FALSE(hud->isLevelCompleted) << "out of reach";
    TapCupAhead(1.5f);
    EXPECT_TRUE(hud->isLevelCompleted);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    platform::Time::SetTimeScale(1);
}

}  // namespace
