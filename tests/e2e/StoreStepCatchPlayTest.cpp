// The second level's store step stands open over a level that goes on: she may catch him while
// the store shows. Closing the store then ends the step, but must not give the HUD back into her
// catch: the joystick drove the caught pupil. Played in the shipped level as a new player reaches
// it: the store opened from the energy bar in the hall, he walks into her, the store closed after;
// the revive screen's free escape then brings back the whole HUD the step's end owed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

struct CloseCase {
    const char* name;
    double waitAfterHerCatch;  // seconds of play from his walk into her to the store's close
    bool escapes;              // then the revive screen's free escape
};

class StoreStepCatch : public LevelScene, public ::testing::WithParamInterface<CloseCase> {
public:
    StoreStepCatch() { shippedHouse = true; }

    bool StickShown() { return hud->joystickControl && hud->joystickControl->gameObject().activeInHierarchy(); }
    bool Walks() {
        const Controller3DExample* walker = hub->playerController->controller3DExample.get();
        return walker && walker->isActive && hub->IsInputAllowed;
    }
};

TEST_P(StoreStepCatch, ClosingTheStoreAfterHerCatchHoldsHimUntilSheLetsHimGo) {
    const CloseCase& c = GetParam();
    {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(
            platform::Json::parse(std::string(R"([{"wait": 20}, {"walkTo": [0, -11]}, {"walkTo": [0, -8]},
                {"click": "HUD/EnergyPanel/EnergyBar/StoreButton"}, {"wait": 0.5},
                {"walkTo": [-2.5, -1.2]}, {"lookAt": [-2.5, 1.6, 5]},
                {"joystick": [0, 1]}, {"wait": 1.0}, {"joystick": [0, 0]}, {"wait": )") +
                                  std::to_string(c.waitAfterHerCatch) +
                                  R"(}, {"click": "StoreMenu/StoreTabsMenu/UpperStrip/CloseButton"}, {"wait": 0.5})" +
                                  (c.escapes ? R"(, {"click": "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton"},
                                                {"wait": 0.5})"
                                             : "") +
                                  "]"),
            std::string(PRANKLORE_CONTENT_DIR) + "/scripts/store_step_catch.json", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
        Build(1, 2, 7);  // the runner's seed for the shipped scripts
        ASSERT_FALSE(HasFatalFailure());
        explore::RuleBook rules(world());
        bool storeStepSeen = false;
        for (int i = 0; i < 90 * 60 && !script->ended(world()); ++i) {
            rule_checked::Play(world(), *script, 1.0 / 60, rules);
            const auto* tutorials = Pranklore_5::TutorialsHandler::instance.get();
            if (tutorials && tutorials->CurrentTutorialIs(Pranklore_5::TutorialType::STORE_TUTORIAL))
                storeStepSeen = true;
        }
        ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
        ASSERT_TRUE(storeStepSeen) << "the energy bar's store button in the hall starts the store step";
        ASSERT_FALSE(hud->isLevelFailed) << "closed before the escape's time is up";
        if (c.escapes) {
            // The escape lets him go, and with it the whole HUD the step's end owed comes back.
            EXPECT_TRUE(Walks());
            EXPECT_TRUE(StickShown());
            for (const char* path : {"HUD/HUDItems/CrouchButton", "HUD/HUDItems/JumpButton", "HUD/PauseButton"})
                EXPECT_TRUE(Object(path) && Object(path)->activeInHierarchy()) << path;
        } else {
            EXPECT_FALSE(Walks()) << "her catch holds him";
            EXPECT_FALSE(StickShown());
        }
        rule_checked::ExpectNoBreaks(rules);
    }
}

// She catches him about 12 s after his walk into her; her revive screen shows 4 s later.
INSTANTIATE_TEST_SUITE_P(Shipped, StoreStepCatch,
                         ::testing::Values(CloseCase{"BeforeHerReviveScreen", 14, false},
                                           CloseCase{"UnderHerReviveScreen", 18, false},
                                           CloseCase{"ThenEscapes", 18, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
