// The garden west of the house in episode 2's first level, played in the built level: a stone
// thrown at the beehive sends the pupil running and the swarm stings him when he stops; the
// scissors on the garden table cut a paper ghost; cutting the shed's paper seal swings its door.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"
#include "support/LevelScene.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

class BeehiveGarden : public LevelScene {
public:
    BeehiveGarden() { shippedHouse = true; }

protected:
    /// Episode 2's first level past the teacher's intro cutaway, with the pupil free to move.
    void BuildPastTheCutaway() {
        Build(2, 1);
        ASSERT_NE(level(), nullptr);
        ASSERT_EQ(BuiltName().rfind("Ep2Level1", 0), 0u) << BuiltName();
        PastLevelStart();
        WayPointMovement* navigator = hub->wayPointMovement.get();
        ASSERT_NE(navigator, nullptr);
        for (int i = 0; i < 600 && navigator->isCameraEnlarged; ++i) world().Step(0.1);
        ASSERT_FALSE(navigator->isCameraEnlarged);
        player = hub->playerController.get();
        ASSERT_NE(player, nullptr);
    }
    GameObject& Part(const std::string& path) {
        Transform* t = level()->transform().Find("BeehiveGarden/" + path);
        if (!t) throw std::runtime_error("no " + path + " in the garden");
        return t->gameObject();
    }
    /// Puts the pupil where his camera stands in the prop's volume, and presses its button.
    void UseProp(const std::string& prop, const std::string& button) {
        const Vector3 at = Part(prop).transform().position();
        player->transform().SetPosition({at.x, 0, at.z - 0.4f});
        world().Step(0.1);
        GameObject& shown = Part("Buttons/" + button);
        ASSERT_TRUE(shown.activeSelf()) << button << " shows while the pupil is at " << prop;
        shown.GetComponent<platform::Button>()->Click();
    }

    PlayerController* player = nullptr;
};

TEST_F(BeehiveGarden, AStoneAtTheHiveSendsThePupilRunningAndTheSwarmStingsHimWhereHeStops) {
    BuildPastTheCutaway();
    ASSERT_FALSE(HasFatalFailure());
    GameObject& stone = Part("Stone");
    GameObject& run = Part("RunFromTheBees");
    GameObject& swarm = Part("Swarm");
    auto* rock = Part("Stone/Rock").GetComponent<platform::Animator>();
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(rock->enabled());
    EXPECT_FALSE(run.activeSelf());
    EXPECT_FALSE(swarm.activeSelf());

    UseProp("Stone", "Stone");
    ASSERT_FALSE(HasFatalFailure());
    const Vector3 from = player->transform().position();
    EXPECT_TRUE(rock->enabled()) << "the throw plays";
    EXPECT_FALSE(Part("Stone/Highlighter").activeSelf());
    EXPECT_FALSE(stone.GetComponent<platform::Collider>()->enabled());
    EXPECT_FALSE(Part("Buttons/Stone").activeSelf());

    world().Step(1.2);  // the run point is switched on 0.8 s after the throw and starts 0.2 s later
    ASSERT_TRUE(run.activeSelf());
    Controller3DExample* movement = player->controller3DExample.get();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(movement->isAutonomousRun);
    EXPECT_FALSE(hub->IsInputAllowed);
    for (int i = 0; i < 100 && run.activeSelf(); ++i) world().Step(0.1);
    ASSERT_FALSE(run.activeSelf()) << "he reaches the point it turned him to";
    const Vector3 at = player->transform().position();
    EXPECT_LT(at.z, from.z - 5) << "he ran away from the hive";
    EXPECT_FALSE(movement->isAutonomousRun);
    world().Step(0.1);
    EXPECT_TRUE(hub->IsInputAllowed) << "the controls are back";
    EXPECT_TRUE(swarm.activeSelf()) << "the swarm catches up where he stops";

    world().Step(0.6);
    EXPECT_EQ(player->_playerState, PlayerState::BEES_BITTEN);
    EXPECT_FALSE(hud->isLevelFailed) << "the stings hurt a second later";
    world().Step(1.2);
    EXPECT_TRUE(hud->isLevelFailed);
    EXPECT_EQ(hud->levelFailCase, LevelFailCase::PrankFailed);
}

TEST_F(BeehiveGarden, TheScissorsCutAPaperGhostAndCuttingTheShedsSealSwingsItsDoor) {
    BuildPastTheCutaway();
    ASSERT_FALSE(HasFatalFailure());
    GameObject& paper = Part("GardenTable/Paper");
    GameObject& scissor = Part("GardenTable/Scissor");
    GameObject& ghost = Part("GardenTable/PaperGhost");
    auto* table = Part("GardenTable").GetComponent<platform::Collider>();

    UseProp("GardenTable", "Scissors");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(scissor.activeSelf());
    EXPECT_FALSE(table->enabled()) << "no second cut while the scissors cut";
    world().Step(1.0);
    EXPECT_TRUE(paper.activeSelf()) << "the cut takes the scissors' clip, 1.2 s";
    world().Step(0.3);
    EXPECT_FALSE(paper.activeSelf());
    EXPECT_FALSE(scissor.activeSelf());
    EXPECT_TRUE(ghost.activeSelf());
    EXPECT_TRUE(table->enabled());

    Transform& door = Part("Shed/Door").transform();
    UseProp("Shed", "ShedSeal");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Part("Shed").GetComponent<platform::AudioSource>()->isPlaying());
    world().Step(1.1);
    EXPECT_NEAR(door.localEulerAngles().y, 90, 0.5f);
    EXPECT_FALSE(hud->isLevelFailed);
}

}  // namespace
