// Episode 1 level 9's thrown-blanket camera, in the shipped level: the blanket falling into its
// volume turns the camera to the teacher's body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/state/Constant.h"
#include "platform/core/Math.h"
#include "platform/input/InputScript.h"
#include "support/LevelScene.h"

namespace {

class BlanketCamera : public LevelScene {
public:
    BlanketCamera() { shippedHouse = true; }
};

TEST_F(BlanketCamera, TheThrownBlanketTurnsTheCinematicCameraToHerBody) {
    Build(1, 9);
    ASSERT_FALSE(HasFatalFailure());
    const std::string level = BuiltName();
    ASSERT_EQ(level.rfind("Ep1Level9", 0), 0u) << level;
    PastLevelStart();

    GameObject* blanket = Object(level + "/ReactionsYard/ThrownBlanket");
    GameObject* camera = Object(level + "/ReactionsYard/BlanketCamera/Camera");
    ASSERT_NE(blanket, nullptr) << "the level holds the blanket";
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(blanket->CompareTag(Constant::TAG::THROWN_BLANKET));
    GameObject* body = world().FindWithTag(Constant::TAG::VEXA_BODY);
    ASSERT_NE(body, nullptr) << "her body carries its tag";
    EXPECT_EQ(body, Object("Neighbour/Body"));

    const auto facing = [&] {
        const platform::Vector3 toBody = platform::Normalized(body->transform().position() - camera->transform().position());
        return glm::dot(camera->transform().forward(), toBody);
    };
    Frames(10);
    EXPECT_LT(facing(), 0.99f) << "the camera looks elsewhere before the blanket comes";

    // The blanket is thrown: it falls through the camera's volume.
    blanket->SetActive(true);
    world().Step(2.0);
    EXPECT_GT(facing(), 0.999f) << "the camera follows her body";
    world().Step(1.0);
    EXPECT_GT(facing(), 0.999f) << "as she walks";
}

// Played by its shipped script: on her way to the shower she crosses the bathroom door, the
// blanket is thrown, and the cinematic camera follows her body until she is under the shower.
TEST_F(BlanketCamera, HerWayToTheShowerThrowsTheBlanketAndTheCameraFollowsHer) {
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Load(
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level9_shampoo.json", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    Build(1, 9, 7);  // the runner's seed for the shipped scripts
    ASSERT_FALSE(HasFatalFailure());
    const std::string level = BuiltName();
    ASSERT_EQ(level.rfind("Ep1Level9", 0), 0u) << level;

    GameObject* blanket = Object(level + "/ReactionsYard/ThrownBlanket");
    GameObject* camera = Object(level + "/ReactionsYard/BlanketCamera/Camera");
    GameObject* her = world().FindWithTag(Constant::TAG::ENEMY);
    GameObject* body = world().FindWithTag(Constant::TAG::VEXA_BODY);
    ASSERT_NE(blanket, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(her, nullptr);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(blanket->activeSelf()) << "the blanket waits to be thrown";

    const auto facing = [&] {
        const platform::Vector3 toBody = platform::Normalized(body->transform().position() - camera->transform().position());
        return glm::dot(camera->transform().forward(), toBody);
    };
    double thrownAt = -1;
    int framesFollowed = 0;
    while (world().unscaledTime() < 120) {
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
        if (thrownAt < 0 && blanket->activeSelf()) {
            thrownAt = world().unscaledTime();
            EXPECT_TRUE(her->activeInHierarchy()) << "thrown while she walks";
            EXPECT_LT(facing(), 0.99f) << "the camera looked elsewhere before";
        }
        if (thrownAt >= 0 && her->activeInHierarchy() && facing() > 0.999f) ++framesFollowed;
    }
    ASSERT_GE(thrownAt, 0) << "nothing in play threw the blanket";
    EXPECT_GT(framesFollowed, 30) << "the camera turns to her body and follows her";
}

}  // namespace
