// A pause holds the pupil where he stands, also as she reaches him on her run: the movement
// step's move by nothing at stopped time pushed him out of her, a step in the first frame of the
// pause. Played in the shipped level 13 the way the player reaches it: he waits where he starts,
// she runs at him, and the back key pauses as she closes in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

class PauseHoldsStill : public LevelScene, public ::testing::WithParamInterface<float> {
public:
    PauseHoldsStill() { shippedHouse = true; }

    float HerDistance() {
        const platform::Vector3 d = hub->neighbor->transform().position() - hub->player->transform().position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
};

TEST_P(PauseHoldsStill, TheBackKeyAsSheReachesHimHoldsHimWhereHeStands) {
    std::vector<platform::LoadError> errors;
    // He waits where he starts, and she comes for him.
    auto script = platform::InputScript::Parse(platform::Json::parse(R"([{"wait": 90}])"),
                                               std::string(PRANKLORE_CONTENT_DIR) + "/scripts/stand.json", errors);
    ASSERT_TRUE(script);
    Build(1, 13, 7);  // the runner's seed for the shipped scripts
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    for (int i = 0; i < 90 * 60 && HerDistance() >= GetParam(); ++i) rule_checked::Frame(world(), *script, rules);
    ASSERT_LT(HerDistance(), GetParam()) << "she runs at him";
    auto backKey = platform::InputScript::Parse(platform::Json::parse(R"([{"key": "Escape"}, {"wait": 0.5}])"),
                                                std::string(PRANKLORE_CONTENT_DIR) + "/scripts/back_key.json", errors);
    ASSERT_TRUE(backKey);
    for (int i = 0; i < 3 && !hud->PauseScreen->activeSelf(); ++i) rule_checked::Frame(world(), *backKey, rules);
    ASSERT_TRUE(hud->PauseScreen->activeSelf()) << "the back key pauses the chase";
    const platform::Vector3 at = hub->player->transform().position();
    for (int i = 0; i < 30; ++i) rule_checked::Frame(world(), *backKey, rules);
    const platform::Vector3 d = hub->player->transform().position() - at;
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 1e-4f) << "the pause holds him";
    rule_checked::ExpectNoBreaks(rules);
}

// How near she is when the key goes down: on her way, and as she reaches him.
INSTANTIATE_TEST_SUITE_P(Shipped, PauseHoldsStill, ::testing::Values(1.5f, 1.0f, 0.7f));

}  // namespace
