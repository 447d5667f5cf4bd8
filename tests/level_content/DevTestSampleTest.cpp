// The developer test components as the sample template "Samples/DevTest" wires them, placed in
// the gameplay scene at (0, 0, 60): one object every 4 m along x. A probe tagged "Player" walks
// into the counter, so the shipped pupil stays where the scene put it.

#include <gtest/gtest.h>

#include <string>

#include "game_core/state/Constant.h"
#include "level_content/devtest/EnvironmentTest.h"
#include "level_content/devtest/LoadTestPanel.h"
#include "level_content/devtest/ObjectC.h"
#include "level_content/devtest/OnOffLight.h"
#include "level_content/devtest/TestDial.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/GamePlayScene.h"

namespace {

using platform::Vector3;

// Each test gets its own gameplay scene with the sample added on top, and reaches the sample's
// objects by path through Part. Results are read from the scene, from Constant and from the log.
class DevTestSample : public GamePlayScene {
public:
    static constexpr float kZ = 60;

    void SetUp() override {
        GamePlayScene::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // lines below would run on a scene that was not built.
        if (HasFatalFailure()) return;
        // The counter is static and outlives a test, so it is zeroed before the sample exists; the
        // counter test expects exactly 2.
        Constant::objectsCounter = 0;
        Constant::canLog = true;
        sample = world().Instantiate("Samples/DevTest", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        // Part builds its paths from this name, so it must be set before the first lookup.
        sample->SetName("DevTest");
        Frames(2);
    }
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("DevTest/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Compares whole lines, so "Count 2" is not satisfied by "Count 20".
    static bool Logged(const std::string& text) {
        for (const platform::LogLine& line : platform::Log::Lines())
            if (line.text == text) return true;
        return false;
    }
    GameObject* sample = nullptr;
};

TEST_F(DevTestSample, TheDialThePushAndThePlayerCounter) {
    auto* dial = Part("Dial").GetComponent<TestDial>();
    ASSERT_NE(dial, nullptr);
    EXPECT_GT(dial->time, 0.0f) << "the dial turns each frame";
    EXPECT_TRUE(Part("Dial").GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Dial"));

    auto* body = Part("Pusher").GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->velocity().z, 0.0f) << "pushed along its forward axis when started";

    GameObject* probe = world().CreateGameObject("ProbePlayer");
    probe->SetTag("Player");
    probe->AddComponent<platform::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    // Each pass puts the probe in at x 8 and takes it far out to x -30, with two frames at each
    // place so the contact can begin and end. Two passes make two entries, hence the count of 2.
    for (int pass = 0; pass < 2; ++pass) {
        probe->transform().SetPosition({8, 1, kZ});
        Frames(2);
        probe->transform().SetPosition({-30, 1, kZ});
        Frames(2);
    }
    EXPECT_EQ(Constant::objectsCounter, 2) << "every entry counts, repeated ones too";
    EXPECT_TRUE(Logged("Count 2"));
}

TEST_F(DevTestSample, ThePanelTheCameraToggleTheRebuildAndTheLight) {
    Part("PanelLoader").GetComponent<LoadTestPanel>()->InstantaitePanel();
    Frames(1);
    int panels = 0;
    // Matching by prefix accepts a copy whose name carries a suffix, and the parent test leaves
    // out panels that sit inside another object.
    for (const auto& o : world().objects())
        if (!o->IsDestroyed() && o->name().rfind("DevTestPanel", 0) == 0 && !o->transform().parent()) ++panels;
    EXPECT_EQ(panels, 1) << "a copy of the panel at the scene root";

    auto* toggle = Part("CameraToggle").GetComponent<EnvironmentTest>();
    toggle->EnableDisableCam();
    EXPECT_TRUE(Part("CameraToggle/SecondaryCam").activeSelf());
    toggle->EnableDisableCam();
    EXPECT_FALSE(Part("CameraToggle/SecondaryCam").activeSelf());

    Part("Rebuilder").GetComponent<ObjectC>()->exec = true;
    Frames(2);
    GameObject& rebuilder = Part("Rebuilder");
    EXPECT_EQ(rebuilder.GetComponent<ObjectC>(), nullptr) << "it removes itself";
    ASSERT_EQ(rebuilder.transform().children().size(), 1u);
    EXPECT_EQ(rebuilder.transform().children()[0]->gameObject().name(), "Rebuilder");

    EXPECT_NE(Part("Light").GetComponent<OnOffLight>()->Hud.get(), nullptr) << "it finds the HUD";
}

TEST_F(DevTestSample, TheGliderReachesTheRespawnSpot) {
    // The glide blends local positions, as in the networking test scene, where the cube and its
    // spot stood at the root.
    GameObject& glider = Part("Glider");
    // The reference is taken before the detach, because "DevTest/Glider" no longer leads to the
    // object once it stands at the root.
    glider.transform().SetParent(nullptr);
    Part("GliderTarget").transform().SetParent(nullptr);
    // The checks fall at 2.5, 6.5 and 9.6 seconds of play: under way, arrived, and coroutine
    // finished.
    world().Step(2.5);
    EXPECT_GT(glider.transform().position().z, kZ + 0.5f) << "heading for the spot tagged Respawn";
    world().Step(4.0);
    EXPECT_TRUE(Logged("Reached the target."));
    world().Step(3.1);
    EXPECT_TRUE(Logged("MyCoroutine is now finished."));
}

}  // namespace

namespace {

TEST_F(DevTestSample, TheMagicObjectAnswersAClick) {
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Transform& eye = camera->transform();
    GameObject& magic = Part("MagicObject");
    // One metre straight ahead of the eye puts the object in view, so its projected position is a
    // screen point a tap can use.
    magic.transform().SetPosition(eye.position() + eye.forward() * 1.0f);
    Frames(2);
    const Vector3 onScreen = camera->WorldToScreenPoint(magic.transform().position());
    platform::Input::system().Tap(platform::Vector2{onScreen.x, onScreen.y});
    Frames(3);
    EXPECT_TRUE(Logged("Magic Object has been clicked"));
}

}  // namespace
