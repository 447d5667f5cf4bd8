// Episode 1 level 9's thrown-blanket camera, in the shipped level: the blanket falling into its
// volume turns the camera to the teacher's body.
#include <gtest/gtest.h>

#include <string>

#include "game_core/state/Constant.h"
#include "platform/core/Math.h"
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

}  // namespace
