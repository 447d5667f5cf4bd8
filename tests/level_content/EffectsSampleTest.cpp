// The visual and sound effects as the sample template "Samples/Effects" wires them, placed in the
// gameplay scene at (0, 0, 80): the screen effects on their canvas, the rest every 4 m along x.

#include <gtest/gtest.h>

#include <string>

#include "level_content/effects/BlinkInRadar.h"
#include "level_content/effects/HammerStrikingOnPool.h"
#include "level_content/effects/HeartBeatEffect.h"
#include "level_content/effects/MoveToObject.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/GamePlayScene.h"

namespace {

using platform::Vector3;

// Adds the effects sample to a fresh gameplay scene before each test. Effects that start by
// themselves have already run two frames when a test begins; the others wait until a test
// activates their object or calls them.
class EffectsSample : public GamePlayScene {
public:
    static constexpr float kZ = 80;

    void SetUp() override {
        GamePlayScene::SetUp();
        if (HasFatalFailure()) return;
        sample = world().Instantiate("Samples/Effects", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        sample->SetName("Effects");
        Frames(2);
    }
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("Effects/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Opacity of the Image at the path, from 0 for clear to 1 for fully covering.
    float Alpha(const std::string& path) { return Part(path).GetComponent<platform::Image>()->color.a; }
    GameObject* sample = nullptr;
};

TEST_F(EffectsSample, TheScreenFadeDarkensThenClears) {
    // Activating the object starts the fade. The checks come 1.0, 1.4 and 2.8 seconds later: dark,
    // still held, then clear again.
    Part("Screen/Fade").SetActive(true);
    world().Step(1.0);
    EXPECT_GE(Alpha("Screen/Fade"), 0.95f);
    world().Step(0.4);
    EXPECT_GE(Alpha("Screen/Fade"), 0.95f) << "held dark for 0.5 s";
    world().Step(1.4);
    EXPECT_LE(Alpha("Screen/Fade"), 0.0f);
}

TEST_F(EffectsSample, TheBorderFlashShowsItsBorderAndFadesBack) {
    EXPECT_FALSE(Part("Screen/Border").activeSelf());
    // Nothing is triggered here: the flash runs from the start of the scene, and the checks fall
    // about 0.6, 0.9 and 1.9 seconds in.
    world().Step(0.6);
    EXPECT_TRUE(Part("Screen/Border").activeSelf());
    world().Step(0.3);
    EXPECT_GT(Alpha("Screen/Flash"), 0.9f);
    world().Step(1.0);
    EXPECT_LT(Alpha("Screen/Flash"), 0.05f);
    EXPECT_TRUE(Part("Screen/Border").activeSelf()) << "the border stays";
}

TEST_F(EffectsSample, TheFarPlaneTheHammerTheShardsAndTheMove) {
    Part("FarView/FarSwitch").SetActive(true);
    // No frame is stepped in between, so the switch must set the plane during its activation.
    EXPECT_EQ(Part("FarView").GetComponent<platform::Camera>()->farClipPlane, 60.0f);

    // The rest position is taken before the shake, so the same value serves to show that the
    // camera leaves it and comes back within a centimetre.
    const Vector3 camAt = Part("Hammer/ShakeCam").transform().position();
    Part("Hammer").GetComponent<HammerStrikingOnPool>()->ShakeCamera();
    Frames(3);
    EXPECT_GT(platform::Distance(Part("Hammer/ShakeCam").transform().position(), camAt), 0.0f) << "shaking";
    world().Step(0.5);
    EXPECT_LT(platform::Distance(Part("Hammer/ShakeCam").transform().position(), camAt), 0.01f);

    // Searched without the "Effects/" prefix, since the shards no longer hang under the sample.
    GameObject* shards = Object("Shards");
    ASSERT_NE(shards, nullptr) << "detached to the scene root";
    EXPECT_EQ(shards->transform().parent(), nullptr);
    EXPECT_LT(platform::Distance(shards->transform().position(), Vector3{12, 1, kZ}), 0.01f) << "at the vase";
    world().Step(2.1);
    // The shards are switched off, not destroyed, so the pointer still serves.
    EXPECT_FALSE(shards->activeSelf());

    Part("Mover/Ball").SetActive(true);
    world().Step(1.1);
    EXPECT_LT(platform::Distance(Part("Mover/Ball").transform().position(), Vector3{16, 0, kZ + 3}), 0.01f);
    world().Step(0.5);
    // Part still finds the ball, so only the component has gone.
    EXPECT_EQ(Part("Mover/Ball").GetComponent<MoveToObject>(), nullptr) << "the mover removes itself";
}

TEST_F(EffectsSample, TheRadarBlipAndTheHeartbeatHoldTheirSettingsOnly) {
    auto* radar = Part("Screen/Radar").GetComponent<BlinkInRadar>();
    ASSERT_NE(radar, nullptr);
    world().Step(1.0);
    EXPECT_EQ(Part("Screen/Radar").GetComponent<platform::Image>()->sprite.name, "HintsButton")
        << "the online traps blink it; by itself it does not";
    auto* heart = Part("Heartbeat").GetComponent<HeartBeatEffect>();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->heartBeatSources.size(), 2u);
}

}  // namespace
