// The sprayed floor, the paper and the stone pranks as the sample template "Samples/PrankProps" wires them,
// placed in the gameplay scene at (0, 0, 90): 2 m volumes every 4 m along x, their buttons under
// `PrankProps/Buttons`. A probe tagged "PlayerCam" stands in for the pupil's camera and one tagged
// "Enemy" for the teacher, so the shipped ones stay where the scene put them.

#include <gtest/gtest.h>

#include <string>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "support/GamePlayScene.h"

namespace {

using platform::Vector3;

class PrankPropsSample : public GamePlayScene {
public:
    static constexpr float kZ = 90;

    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        audio = &world().GetOrAddSystem<platform::AudioSystem>();
        // The sound manager comes with the splash scene; the gameplay scene alone has none.
        auto* sounds = world().CreateGameObject("Sound")->AddComponent<SoundManager>();
        sounds->efxSource = world().CreateGameObject("Efx")->AddComponent<platform::AudioSource>();
        sounds->efxSource->playOnAwake = false;
        sample = world().Instantiate("Samples/PrankProps", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        sample->SetName("PrankProps");
        camera = Probe("PlayerCam");
        Frames(2);
    }
    GameObject* Probe(const std::string& tag) {
        GameObject* o = world().CreateGameObject("Probe" + tag);
        o->SetTag(tag);
        o->transform().SetPosition({-30, 1, kZ});
        o->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        return o;
    }
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("PrankProps/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool On(const std::string& path) { return Part(path).activeSelf(); }
    void MoveTo(GameObject* probe, float x) {
        probe->transform().SetPosition({x, 1, kZ});
        Frames(2);
    }
    /// Walks the camera into the prop at `x` and presses its button, which must show.
    void Use(float x, const std::string& button) {
        MoveTo(camera, x);
        ASSERT_TRUE(On("Buttons/" + button)) << button << " shows while the camera is in the volume";
        Part("Buttons/" + button).GetComponent<platform::Button>()->Click();
        Frames(1);
    }

    GameObject* sample = nullptr;
    GameObject* camera = nullptr;
    platform::AudioSystem* audio = nullptr;
};

TEST_F(PrankPropsSample, TheSprayedFloorStopsHer) {
    GameObject* teacher = Probe(Constant::TAG::ENEMY);
    auto* agent = teacher->AddComponent<platform::NavMeshAgent>();
    agent->speed = 2;
    MoveTo(teacher, 4);
    EXPECT_EQ(agent->speed, 0.0f);
}

TEST_F(PrankPropsSample, TheScissorsCutTheGhostPaperAndTheDoorSwings) {
    Use(8, "Scissors");
    EXPECT_TRUE(On("Scissors/Scissor"));
    world().Step(2.2);
    EXPECT_FALSE(On("Scissors/Scissor"));
    EXPECT_FALSE(On("Scissors/Paper"));
    EXPECT_TRUE(On("Scissors/GhostPaper"));

    Use(12, "PaperDoor");
    world().Step(1.1);
    EXPECT_NEAR(Part("PaperDoor/Door").transform().localEulerAngles().y, 90.0f, 1.0f);
    EXPECT_EQ(audio->log().Count(platform::AudioOperation::Play, "Scream"), 1u);
}

TEST_F(PrankPropsSample, TheStoneIsThrownOnce) {
    Use(16, "Stone");
    EXPECT_TRUE(Part("Stone/Rock").GetComponent<platform::Animator>()->enabled());
    EXPECT_FALSE(On("Stone/Highlighter"));
    EXPECT_FALSE(Part("Stone").GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(On("Buttons/Stone"));
}

}  // namespace
