// The third level's television, messed up, wins the level on her next look at it, whatever
// happens meanwhile: a pupil who stays in the living room is caught first, and the win comes while
// the revive screen stands. The win takes the revive screen down: an escape pressed there would
// have given him the HUD back under the win screen (the drop button pressable after the win).
// Played in the shipped level as the shipped script goes, up to the television's button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "platform/input/InputScript.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

class CaughtAsTheLevelIsWon : public LevelScene {
public:
    CaughtAsTheLevelIsWon() { shippedHouse = true; }
};

TEST_F(CaughtAsTheLevelIsWon, TheWinTakesTheReviveScreenDownAndKeepsTheHudAway) {
    platform::Json actions = ShippedActions("ep1_level3a_mess_up_television.json");
    std::size_t tv = 0;
    while (tv < actions.size() && actions[tv].value("click", "").find("TvButton") == std::string::npos) ++tv;
    ASSERT_LT(tv, actions.size()) << "the script presses the television's button";
    actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(tv) + 1, actions.end());
    const std::string revive = "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)";
    for (const char* a : {R"({"waitFor": "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton"})",
                          R"({"waitFor": "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup"})",
                          R"({"wait": 1})"})
        actions.push_back(platform::Json::parse(a));
    auto script = ParsedScript(actions, "caught as the level is won");
    ASSERT_TRUE(script);

    BuildVariantNamed(1, 3, "Ep1Level3(Clone)");
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    for (int i = 0; i < 120 * 60 && !script->ended(world()); ++i) rule_checked::Play(world(), *script, 1.0 / 60, rules);
    ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
    EXPECT_TRUE(hud->isLevelCompleted);
    EXPECT_EQ(Object(revive), nullptr) << "the revive screen stays over the win";
    EXPECT_FALSE(hub->playerController->controller3DExample->isActive) << "the win holds him";
    for (const char* path : {"HUD/HUDItems", "HUD/HUDItems/DropButton"})
        EXPECT_FALSE(Object(path) && Object(path)->activeInHierarchy()) << path;
    rule_checked::ExpectNoBreaks(rules);
}

}  // namespace
