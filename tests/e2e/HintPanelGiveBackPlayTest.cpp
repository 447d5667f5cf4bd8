// The hint panel gives back what its opening put away, and a closed panel gives nothing: the
// level's fail closes it whether it is open or not, which handed a caught pupil his joystick and
// his walking back under the fail screen. Played in the shipped levels the way the player
// reaches them: caught by her in level 2, and the hints opened over the stock tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Canvas.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

class HintPanelGiveBack : public LevelScene {
public:
    HintPanelGiveBack() { shippedHouse = true; }

    bool StickShown() { return hud->joystickControl && hud->joystickControl->gameObject().activeInHierarchy(); }
    bool Walks() {
        const Controller3DExample* walker = hub->playerController->controller3DExample.get();
        return walker && walker->isActive && hub->IsInputAllowed;
    }
};

TEST_F(HintPanelGiveBack, ACaughtPupilsFailGivesHimNothingBack) {
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_caught_in_level2.json",
                                              errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    Build(1, 2, 7);  // the runner's seed for the shipped scripts
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    for (int i = 0; i < 90 * 60 && !hud->isLevelFailed; ++i) rule_checked::Play(world(), *script, 1.0 / 60, rules);
    ASSERT_TRUE(hud->isLevelFailed) << "her catch ends in the fail once the escape's time is up";
    rule_checked::Play(world(), *script, 1.0, rules);
    EXPECT_FALSE(Walks()) << "the fail screen holds him as her catch did";
    EXPECT_FALSE(StickShown());
    rule_checked::ExpectNoBreaks(rules);
}

TEST_F(HintPanelGiveBack, TheHintsClosedOverTheStockTrayLeaveTheStickToTheTray) {
    BuildAfterSplash(2, 3, 7);  // the splash's item catalog stocks the tray
    ASSERT_FALSE(HasFatalFailure());
    Frames(2);  // her cutaway begins with her first step
    ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged);
    PastIntroCutaway();
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Parse(
        platform::Json::parse(R"([{"waitFor": "HUD/HUDItems/HintsButton"}, {"wait": 0.5},
                                  {"click": "HUD/InventoryTrayCanvas/OpenStoreButton"},
                                  {"waitFor": "HUD/GameplayStockInventory"}, {"wait": 0.5},
                                  {"click": "HUD/HUDItems/HintsButton"}, {"waitFor": "HUD/HintPanel/CloseButton"},
                                  {"wait": 0.5}, {"click": "HUD/HintPanel/CloseButton"}, {"wait": 0.5}])"),
        "test", errors);
    ASSERT_TRUE(script);
    explore::RuleBook rules(world());
    for (int i = 0; i < 60 * 60 && !script->ended(world()); ++i) rule_checked::Play(world(), *script, 1.0 / 60, rules);
    ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
    ASSERT_TRUE(hub->stockInventory->gameObject().activeInHierarchy()) << "the tray stays open";
    EXPECT_FALSE(StickShown()) << "the tray put the stick away; closing the hints does not bring it";
    EXPECT_FALSE(Walks());
    rule_checked::ExpectNoBreaks(rules);
}

// The hints opened in the frame before her intro cutaway begins: her cinematic closes them, as
// her catch does, so that closing them under it gives nothing back.
TEST_F(HintPanelGiveBack, HerCutawayClosesTheHintsOpenedAsItBegins) {
    Build(1, 3);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<platform::LoadError> errors;
    auto script = platform::InputScript::Parse(
        platform::Json::parse(R"([{"click": "HUD/HUDItems/HintsButton"}, {"wait": 1.0}, {"look": [0.9, 0.2]},
                                  {"key": "Escape"}, {"wait": 1.0}, {"look": null}])"),
        "test", errors);
    ASSERT_TRUE(script);
    ASSERT_NE(world().Find("HUD/HUDItems/HintsButton"), nullptr) << "the HUD stands before her first step";
    explore::RuleBook rules(world());
    rule_checked::Play(world(), *script, 0.5, rules);
    ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged) << "her cutaway has begun";
    EXPECT_FALSE(hub->hintManager->hintPanel->activeInHierarchy()) << "and closed the hints";
    const auto* tray = hud->InventoryTrayCanvas->GetComponent<platform::Canvas>();
    ASSERT_NE(tray, nullptr);
    EXPECT_FALSE(tray->enabled()) << "the tray, whose store button would open the stock, is put away under it";
    rule_checked::Play(world(), *script, 2.0, rules);
    ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged);
    EXPECT_FALSE(Walks()) << "the back key under her cutaway gives him nothing";
    rule_checked::ExpectNoBreaks(rules);
}

}  // namespace
