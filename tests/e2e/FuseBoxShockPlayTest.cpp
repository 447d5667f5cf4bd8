// The fuse box's shock fails the level with the box under the crosshair: from that frame on
// nothing of the level may be pressed, though the crosshair still rests on the box and her
// distraction point (the toys' donation sends her off) sets off in the seconds before the fail
// screen. Played in the shipped level the way the player reaches it.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"
#include "support/LevelScene.h"
#include "support/RuleCheckedPlay.h"

namespace {

class FuseBoxShock : public LevelScene {
public:
    FuseBoxShock() { shippedHouse = true; }
    void TearDown() override {
        rules.reset();  // it listens to the log: gone before the world it watches
        LevelScene::TearDown();
    }

    /// The actions of the shipped script `name`, in `actions`.
    void ReadShipped(const std::string& name, platform::Json& actions) {
        std::ifstream file(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + name);
        ASSERT_TRUE(file);
        actions = platform::Json::parse(file);
        ASSERT_TRUE(actions.is_array());
    }
    /// `actions`, then the last steps to the store room's fuse box and a press of the interact
    /// button on it, played (the rules watching) in the level's `variant` until the shock fails
    /// the level.
    void PlayIntoTheShock(platform::Json actions, const std::string& variant, const char* what) {
        for (const char* step :
             {R"({"walkTo": [4.4, -4.8], "within": 0.5})", R"({"walkTo": [9.0, -0.6], "within": 0.5})",
              R"({"lookAt": [9.85, 1.4, -1.5], "within": 4})", R"({"click": "HUD/HUDItems/InteractButton"})"})
            actions.push_back(platform::Json::parse(step));
        script = ParsedScript(actions, what);
        ASSERT_TRUE(script);
        ASSERT_NO_FATAL_FAILURE(BuildRequestedVariant(2, 4, variant));

        rules.emplace(world());
        for (int i = 0; i < 120 * 60 && !hud->isLevelFailed; ++i) rule_checked::Frame(world(), *script, *rules);
        ASSERT_TRUE(hud->isLevelFailed) << "the shock fails the level";
    }

    std::optional<platform::InputScript> script;
    std::optional<explore::RuleBook> rules;
};

TEST_F(FuseBoxShock, TheShocksFailLeavesNothingOfTheLevelToPress) {
    // The shipped laptop play (the toys donated), then to the store room's fuse box without
    // the gloves, and a press of the interact button on it.
    platform::Json actions;
    ReadShipped("ep2_laptop_reopened_in_level4a.json", actions);
    ASSERT_FALSE(HasFatalFailure());
    actions.erase(actions.size() - 1);  // its closing wait
    for (const char* step : {R"({"wait": 0.067})", R"({"walkTo": [0.2, -10.4], "within": 0.5})",
                             R"({"walkTo": [0.2, -9.6], "within": 0.5})", R"({"walkTo": [3.6, -5.2], "within": 0.5})"})
        actions.push_back(platform::Json::parse(step));
    PlayIntoTheShock(actions, "Ep2Level4", "fuse box");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(hub->playerController->playerState(), PlayerState::ELECTRIC_SHOCK) << "at " << world().time() << " s";
    ASSERT_TRUE(script->ended(world())) << "by the press on the fuse box";
    // Up to the fail screen, 2.5 s on.
    bool interactOffered = false, itemsBack = false, tooltipShown = false;
    for (const double end = world().unscaledTime() + 2.4; world().unscaledTime() < end;) {
        rule_checked::Frame(world(), *script, *rules);
        interactOffered = interactOffered || hud->interactButton->IsInteractable();
        itemsBack = itemsBack || hud->HUDITems->activeSelf() || hud->energyPanel->activeSelf();
        tooltipShown = tooltipShown || hud->descriptionBox->activeInHierarchy();
    }
    EXPECT_FALSE(interactOffered) << "the crosshair, still on the fuse box, offers the interact button";
    EXPECT_FALSE(itemsBack) << "her distraction point gives the HUD's items back after the fail";
    EXPECT_FALSE(tooltipShown) << "the fuse box's tooltip stands over the end";
    rule_checked::ExpectNoBreaks(*rules);
}

TEST_F(FuseBoxShock, HerDonationPointSettingOffAfterTheFailGivesNoButtonBack) {
    // The shipped donation in the desk's variant, then the fuse box before her point sets off:
    // the point (8 s after the donation, then its own 6 s) sets off under the fail screen.
    platform::Json shipped;
    ReadShipped("ep2_level4_charity_donation.json", shipped);
    ASSERT_FALSE(HasFatalFailure());
    platform::Json actions = platform::Json::array();
    for (std::size_t i = 0; i < shipped.size() && actions.size() < 26; ++i) actions.push_back(shipped[i]);
    ASSERT_EQ(actions.back(), platform::Json::parse(R"({"walkTo": [3, -5.3]})")) << "the way back from the desk";
    PlayIntoTheShock(actions, "Ep2Level4B", "donation, then the fuse box");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(script->ended(world())) << "by the press on the fuse box";
    bool crouchOffered = false, itemsBack = false;
    for (const double end = world().unscaledTime() + 6.0; world().unscaledTime() < end;) {
        rule_checked::Frame(world(), *script, *rules);
        crouchOffered = crouchOffered || (hud->crouchBtn->gameObject().activeInHierarchy() && hud->crouchBtn->IsInteractable());
        itemsBack = itemsBack || hud->HUDITems->activeSelf() || hud->energyPanel->activeSelf();
    }
    EXPECT_FALSE(crouchOffered) << "the crouch button is pressable under the fail screen";
    EXPECT_FALSE(itemsBack) << "her donation point gives the HUD's items back after the fail";
    rule_checked::ExpectNoBreaks(*rules);
}

}  // namespace
