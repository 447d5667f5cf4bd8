// The hide spot's tutorial panel stops time: while it shows, the level's buttons and sticks are
// out of the player's reach, and its OK button gives them back as they were. Played in the
// shipped second level's second variant the way a player reaches it: he walks into the hall's
// hide spot and presses the hide button that appears (with the stock tray open beneath it too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace hide_spot_panel {
namespace {

const char* kPlayer = "CharacterSelector/Player0(Clone)/HideCanvas/";

class HideSpotPanel : public LevelScene {
public:
    HideSpotPanel() { shippedHouse = true; }

    bool Shown(const std::string& path) {
        GameObject* o = world().Find(path);
        return o && o->activeInHierarchy();
    }

    /// The second level's second variant, past her intro cutaway.
    void BuildPastTheCutaway() {
        LevelSpawner::requestedVariant = "Ep1Level2B";
        Build(1, 2, 7);  // the runner's seed for the shipped scripts
        LevelSpawner::requestedVariant.clear();
        ASSERT_FALSE(HasFatalFailure());
        Frames(2);
        PastIntroCutaway();
    }
    /// The walk into the hall's hide spot until its hide button shows: the first steps of an
    /// input script, to go on after a comma.
    static std::string IntoTheHideSpot() {
        return std::string(R"({"waitFor": "HUD/HUDItems/InteractButton"}, {"walkTo": [0, -11]}, {"walkTo": [0, -8]},
                              {"walkTo": [3.2, -9.2]}, {"waitFor": ")") +
               kPlayer + R"(HideButton"})";
    }
    /// The panel's OK pressed, and half a second on.
    void PressItsOk(explore::RuleBook& rules) {
        PlayScript(std::string(R"([{"click": ")") + kPlayer + R"(HideTutorialPanel/OkButton"}])", rules, 0.5);
    }
    /// Plays `json` (an input script) to its end within a minute, then `after` seconds more.
    void PlayScript(const std::string& json, explore::RuleBook& rules, double after) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::parse(json), "test", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
        for (int i = 0; i < 60 * 60 && !script->ended(world()); ++i) rule_checked::Play(world(), *script, 1.0 / 60, rules);
        ASSERT_TRUE(script->ended(world())) << (script->current() ? script->current()->Describe() : "");
        rule_checked::Play(world(), *script, after, rules);
    }
};

TEST_F(HideSpotPanel, TheLevelsControlsAreOutOfReachWhileItStopsTimeAndComeBackAfter) {
    BuildPastTheCutaway();
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    const std::string hide = std::string(kPlayer) + "HideButton";
    // Time stands still under the panel: a second of the player's own.
    PlayScript("[" + IntoTheHideSpot() + R"(, {"click": ")" + hide + R"("}, {"click": ")" + hide + R"("}])", rules,
               1.0);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown(std::string(kPlayer) + "HideTutorialPanel"));
    EXPECT_EQ(world().timeScale(), 0.0f);
    EXPECT_FALSE(Shown("HUD/HUDItems")) << "the level's buttons are out of reach under it";
    EXPECT_FALSE(hud->joystickControl->isActiveAndEnabled());
    rule_checked::ExpectNoBreaks(rules);

    // Its OK button gives back what it put away, once, the second press of the hide button
    // notwithstanding.
    PressItsOk(rules);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(std::string(kPlayer) + "HideTutorialPanel"));
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(Shown("HUD/EnergyPanel"));
    EXPECT_TRUE(hud->joystickControl->isActiveAndEnabled());
    EXPECT_TRUE(hud->touchControls->isActiveAndEnabled());
    rule_checked::ExpectNoBreaks(rules);
}

// The stock tray opened first and closed under the panel gives back its time to the panel,
// which holds it stopped: the level stands still until the panel's OK sets it going.
TEST_F(HideSpotPanel, TheStockTrayClosedUnderItLeavesTimeStoppedToItsOk) {
    BuildPastTheCutaway();
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    const std::string hide = std::string(kPlayer) + "HideButton";
    PlayScript("[" + IntoTheHideSpot() + R"(,
                   {"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}, {"waitFor": "HUD/GameplayStockInventory"},
                   {"click": ")" + hide + R"("}, {"waitFor": ")" + kPlayer + R"(HideTutorialPanel"},
                   {"click": "HUD/GameplayStockInventory/CloseButton"}])",
               rules, 1.0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown("HUD/GameplayStockInventory"));
    ASSERT_TRUE(Shown(std::string(kPlayer) + "HideTutorialPanel"));
    EXPECT_EQ(world().timeScale(), 0.0f) << "the tray's close set time going under the panel";
    EXPECT_FALSE(Shown("HUD/HUDItems")) << "the level's buttons are out of reach under it";
    EXPECT_FALSE(hud->joystickControl->isActiveAndEnabled());

    PressItsOk(rules);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(std::string(kPlayer) + "HideTutorialPanel"));
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(hud->joystickControl->isActiveAndEnabled());
    EXPECT_TRUE(hud->touchControls->isActiveAndEnabled());
    rule_checked::ExpectNoBreaks(rules);
}

// Her catch coming while the panel stands (as in the frame it opens) puts the level's controls
// away for the catch: the panel's OK gives back what it put away, but not those.
TEST_F(HideSpotPanel, ItsOkLeavesToHerCatchWhatTheCatchPutAway) {
    BuildPastTheCutaway();
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    const std::string hide = std::string(kPlayer) + "HideButton";
    PlayScript("[" + IntoTheHideSpot() + R"(, {"click": ")" + hide + R"("}])", rules, 0.5);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown(std::string(kPlayer) + "HideTutorialPanel"));
    ASSERT_TRUE(hub->neighbourController);
    hub->neighbourController->onLevelFailed();
    PressItsOk(rules);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Shown(std::string(kPlayer) + "HideTutorialPanel"));
    EXPECT_FALSE(Shown("HUD/HUDItems")) << "the catch's to give back";
    EXPECT_FALSE(Shown("HUD/EnergyPanel"));
    EXPECT_FALSE(hud->joystickControl->isActiveAndEnabled());
}

}  // namespace
}  // namespace hide_spot_panel
