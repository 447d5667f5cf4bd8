/*
 * Runs the older interactables as they are placed in the built level, where the other tests of
 * these components make their own objects. The fixture builds levels until the wanted variant
 * comes up, gets past the level's start, and then finds objects by their path under the yard.
 * Tests stand the pupil somewhere, press a button or call a component directly, and step the world
 * until the effect is due. The paths and distances used here must agree with the level's own
 * layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/LevelData.h"
#include "game_core/tutorials/ActionAfterRotateTutorial.h"
#include "game_core/tutorials/TutorialCollect.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/variants/DependancyBasedItemCollection.h"
#include "player/variants/Ladder.h"
#include "player/variants/ToolCollectionTutorial.h"
#include "support/LevelScene.h"

namespace {

/// Level 3 of episode 1 (its first variant) over the shipped house: its yard, west of the
/// house, holds the older interactables and the collectable variants.
class ShippedLegacyYard : public LevelScene {
public:
    // The constructor runs before SetUp, so the flag already stands when the base builds its
    // scene.
    ShippedLegacyYard() { shippedHouse = true; }

    void SetUp() override {
        LevelScene::SetUp();
        // The seed decides which variant is built, so seeds 1 to 39 are tried until the name
        // matches; nothing is rebuilt if the base's level already fits. If none matches, the
        // assertion below fails in SetUp and the test body is not run.
        for (std::uint32_t seed = 1; seed < 40 && BuiltName() != "Ep1Level3(Clone)"; ++seed) Build(1, 3, seed);
        ASSERT_EQ(BuiltName(), "Ep1Level3(Clone)");
        PastLevelStart();
    }
    // The path is relative to LegacyYard and must exist in the level, since a reference is
    // returned. Inactive objects are found too, such as the hidden buttons.
    GameObject& Yard(const std::string& path) {
        Transform* t = level()->transform().Find("LegacyYard/" + path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // Sets the position outright, then steps 5 frames so that the volumes notice him arriving or
    // leaving.
    void Stand(Vector3 at) {
        hub->playerController->transform().SetPosition(at);
        world().StepFrames(5);
    }
};

TEST_F(ShippedLegacyYard, TheVaseShowsItsButtonWhileThePupilStandsByAndBreaksWhenPressed) {
    GameObject& button = Yard("Buttons/Vase");
    const Vector3 vase = Yard("Vase").transform().position();
    EXPECT_FALSE(button.activeSelf());
    Stand(vase);
    ASSERT_TRUE(button.activeSelf());
    button.GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_FALSE(button.activeSelf());
    // The swap of body for shards is delayed, so it is read after the step and not at the press.
    world().Step(0.6);
    EXPECT_TRUE(Yard("Vase/Shards").activeSelf());
    EXPECT_FALSE(Yard("Vase/Body").activeSelf());
    // The press hides the button but keeps its binding, so he has to walk out of the volume before
    // the listener count can reach 0.
    Stand(vase + Vector3{0, 0, 6});
    EXPECT_EQ(button.GetComponent<platform::Button>()->onClick.listenerCount(), 0u) << "unbound as he left";
}

TEST_F(ShippedLegacyYard, TheShedWallsSprayPaintsGraffitiASecondAfterThePressWithoutTheHub) {
    GameObject& button = Yard("Buttons/Spray");
    Stand(Yard("ShedWall").transform().position());
    ASSERT_TRUE(button.activeSelf());
    button.GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_FALSE(button.activeSelf());
    // Read at 0.9 s and again at 1.1 s, on either side of the one second delay.
    world().Step(0.9);
    EXPECT_FALSE(Yard("ShedWall/Graffiti").activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(Yard("ShedWall/Graffiti").activeSelf());
    EXPECT_FALSE(hud->isLevelCompleted);
}

TEST_F(ShippedLegacyYard, TheBeehiveStingsAPupilWithoutGlovesAndStaysWhereItIs) {
    auto* hive = Yard("Beehive").GetComponent<Pranklore_5::DependancyBasedItemCollection>();
    ASSERT_NE(hive, nullptr);
    const Vector3 at = hive->transform().position();
    // Called directly, with no approach or press; he holds no gloves in this fresh level.
    hive->OnInteraction();
    world().Step(1.2);
    EXPECT_EQ(hub->playerController->playerState(), PlayerState::BEES_BITTEN);
    EXPECT_TRUE(hive->gameObject().activeSelf());
    // Still active and still in place: together these show that the hive was not taken.
    EXPECT_LT(platform::Distance(hive->transform().position(), at), 0.001f);
}

TEST_F(ShippedLegacyYard, TheLadderCannotBeTakenWhileThePupilStandsOnIt) {
    auto* ladder = Yard("Ladder").GetComponent<Pranklore_5::Ladder>();
    ASSERT_NE(ladder, nullptr);
    hub->playerController->ResumePlayerMovementRotation();  // as at the end of the teacher's intro
    Stand(ladder->transform().position() + Vector3{0, 0.55f, 0});  // on its top, 0.5 up
    world().StepFrames(5);
    EXPECT_FALSE(ladder->isInteractable);
    // Three units to the side he no longer stands on it, and the flag must come back by itself.
    Stand(ladder->transform().position() + Vector3{3, 0, 0});
    EXPECT_TRUE(ladder->isInteractable);
}

TEST_F(ShippedLegacyYard, TheToolsLookAroundTutorialEndsWhenThePupilSeesItsMark) {
    auto* tool = Yard("TutorialTool").GetComponent<ToolCollectionTutorial>();
    ASSERT_NE(tool, nullptr);
    GameObject& mark = Yard("TutorialTool/LookHere");
    ASSERT_NE(mark.GetComponent<ActionAfterRotateTutorial>(), nullptr);
    const Vector3 at = mark.transform().position();
    // Out of the tool's own volume, his back to the mark.
    Stand(Vector3{at.x, 0.05f, at.z + 4});
    CameraFollowExample* look = hub->playerController->cameraFollowExample.get();
    // With the follow component off and its own rotation cleared, the pivot alone decides where
    // the camera faces. The mark is 4 units away, beyond the 1 m view left by the cutaway, so the
    // far plane has to be moved out as well.
    look->SetEnabled(false);
    look->transform().SetLocalRotation(platform::Quat::identity);
    // As at the end of the teacher's intro cutaway, which sees only 1 m ahead of him.
    look->GetComponent<platform::Camera>()->farClipPlane = 35;
    Transform& pivot = *look->transform().parent();
    // He stands on the +z side of the mark and looks further along +z, so it is directly behind
    // him. The half turn to -z below brings it into view.
    pivot.SetRotation(platform::Quat::LookRotation(Vector3{0, 0, 1}));

    tool->ActionForRotateTutorial();
    world().StepFrames(2);
    EXPECT_TRUE(hud->rotateTutorialScreen->activeSelf()) << "the screen waits for the turn";
    pivot.SetRotation(platform::Quat::LookRotation(Vector3{0, 0, -1}));
    world().StepFrames(2);
    EXPECT_FALSE(hud->rotateTutorialScreen->activeSelf());
    EXPECT_TRUE(hub->playerController->controller3DExample->isActive);
}

// Checks just that the objects are present in the level, not how they behave.
TEST_F(ShippedLegacyYard, TheLevelPlacesTheOlderTutorialsBesideTheYard) {
    Transform* corner = level()->transform().Find("OldTutorialsYard/CollectCorner");
    ASSERT_NE(corner, nullptr);
    EXPECT_NE(corner->gameObject().GetComponent<TutorialCollect>(), nullptr);
    EXPECT_NE(level()->transform().Find("OldTutorialsYard/RadarZone"), nullptr);
}

}  // namespace
