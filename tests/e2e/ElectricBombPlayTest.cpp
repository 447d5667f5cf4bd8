// The drum level's bomb put to the front yard's bare amplifier lead, played by the shipped losing
// script: the electric bomb goes off on the pupil, its flash stays before his eyes, and she stops
// where she stands.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"

namespace {

class ElectricBomb : public LevelScene {
public:
    ElectricBomb() { shippedHouse = true; }
};

TEST_F(ElectricBomb, TheBombPutToTheBareLeadFlashesBeforeHimAndStopsHerWhereSheStands) {
    auto script = LoadShippedScript("ep2_bombed_in_level2a.json");
    ASSERT_TRUE(script);
    BuildVariantNamed(2, 2, "Ep2Level2(Clone)");
    ASSERT_FALSE(HasFatalFailure());
    PlayerController& pupil = *hub->playerController;
    while (pupil.playerState() != PlayerState::ELECTRICBOMBEXPLODE && world().unscaledTime() < 60) {
        script->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    ASSERT_EQ(pupil.playerState(), PlayerState::ELECTRICBOMBEXPLODE) << "the bomb never went off";
    world().RunFrame();
    EXPECT_TRUE(hud->BombExplosionEffect->activeInHierarchy()) << "the bomb's flash";
    platform::NavMeshAgent* her = hub->neighbourController->NavAgent.get();
    ASSERT_NE(her, nullptr);
    EXPECT_FALSE(her->enabled()) << "she stops";
    const Vector3 stood = hub->neighbor->transform().position();
    world().Step(2);
    const Vector3 now = hub->neighbor->transform().position();
    EXPECT_LT(platform::SqrMagnitude(now - stood), 1e-4f) << "she stays where she stood";
    world().Step(2);
    EXPECT_TRUE(hud->isLevelFailed);
}

}  // namespace
