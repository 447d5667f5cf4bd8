// The timed and moving props as the sample template "Samples/Props" wires them, placed in the
// gameplay scene at (0, 0, 70): one prop every 4 m along x.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level_content/AnimationOfObject.h"
#include "level_content/props/AnimationEventsProps.h"
#include "level_content/props/DrawStringBetweenPoints.h"
#include "level_content/props/EffectHandling.h"
#include "platform/Engine.h"
#include "platform/render/LineRenderer.h"
#include "support/GamePlayScene.h"

namespace {

using platform::Vector3;

// Checks props that move or act on a timer by placing one sample template in a running gameplay
// scene, setting off a part and stepping the world clock until its effect must show. The template
// is renamed "Props" once created, because Part looks its children up by a path under that name.
// Two frames run before a test body starts, and googletest builds a new fixture for each test, so
// no prop's state carries over.
class PropsSample : public GamePlayScene {
public:
    static constexpr float kZ = 70;

    void SetUp() override {
        GamePlayScene::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the world is used.
        if (HasFatalFailure()) return;
        sample = world().Instantiate("Samples/Props", Vector3{0, 0, kZ}, platform::Quat::identity);
        ASSERT_NE(sample, nullptr);
        sample->SetName("Props");
        Frames(2);
    }
    GameObject& Part(const std::string& path) {
        GameObject* o = Object("Props/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Matches by prefix, as rfind(name, 0) is 0 only at the start: "Litter(Clone)" would count,
    // "SampleLitter" does not. Destroyed objects still in the list and objects with a parent are
    // left out.
    int RootCopies(const std::string& name) {
        int n = 0;
        for (const auto& o : world().objects())
            if (!o->IsDestroyed() && o->name().rfind(name, 0) == 0 && !o->transform().parent()) ++n;
        return n;
    }
    /// The difference of two angles in degrees, folded into [0, 180].
    static float AngleApart(float a, float b) {
        // For 240 and -120 the gap of 360 becomes 0; for 359 and 0 it is 359, folded to 1.
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return d > 180 ? 360 - d : d;
    }
    GameObject* sample = nullptr;
};

TEST_F(PropsSample, TheBookCoverFlapsOpenAndShutWhenEnabled) {
    auto* book = Part("Book").GetComponent<AnimationOfObject>();
    ASSERT_NE(book, nullptr);
    book->SetEnabled(true);
    world().Step(0.3);
    EXPECT_LT(AngleApart(Part("Book/Cover").transform().localEulerAngles().z, -120), 1.0f);
    world().Step(1.0);
    EXPECT_LT(AngleApart(Part("Book/Cover").transform().localEulerAngles().z, 0), 1.0f);
}

TEST_F(PropsSample, TheOneStepSwitches) {
    Part("Splash").GetComponent<AnimationEventsProps>()->DeActiveObject(0.5f);
    world().Step(0.6);
    EXPECT_FALSE(Part("Splash/Puddle").activeSelf());

    Part("Tidy").SetActive(true);
    EXPECT_FALSE(Part("SampleLitter").activeSelf());

    GameObject* player = world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_LT(platform::Distance(Part("PlayerMarker").transform().position(), player->transform().position()), 0.01f);

    Part("Smoke").GetComponent<EffectHandling>()->DisableObject();
    EXPECT_FALSE(Part("Smoke").activeSelf());

    Part("Vase/RealVase").SetActive(true);
    EXPECT_FALSE(Part("Vase/DummyVase").activeSelf());
}

TEST_F(PropsSample, TheStringRunsToTheSkiInHerHandAndTheLitterLandsOnTwoSpots) {
    auto* string = Part("String").GetComponent<DrawStringBetweenPoints>();
    ASSERT_NE(string, nullptr);
    ASSERT_EQ(string->points.size(), 3u);
    ASSERT_NE(string->points.back().get(), nullptr);
    EXPECT_EQ(string->points.back()->gameObject().name(), "RightShoeIceSki");
    ASSERT_EQ(string->renderers.size(), 2u);
    const platform::LineRenderer* last = string->renderers[1].get();
    ASSERT_NE(last, nullptr);
    // Three points make two segments, so the second renderer's far end is the last point.
    ASSERT_EQ(last->positionCount(), 2);
    EXPECT_LT(platform::Distance(last->positions[1], string->points.back()->position()), 0.01f);

    EXPECT_EQ(RootCopies("Litter"), 2) << "two copies on distinct spots";
}

}  // namespace
