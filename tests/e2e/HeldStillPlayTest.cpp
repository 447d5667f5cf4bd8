// While the level holds the pupil, the HUD's item buttons and the sticks are out of his reach:
// a panel that stops time puts them away while it stands (the pause button stays beside it)
// and its closing gives back just what it hid; a retried level's intro flight, which ends a
// frame before her own opening cutaway, leaves them to her cutaway's end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/FixtureData.h"
#include "support/HudState.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace held_still {
namespace {

// --- a panel that stops time ---------------------------------------------------------------

/// A panel of a shipped level that stops time, opened and closed through its buttons.
struct FrozenPanel {
    const char* name;
    int episode, level;
    const char* variant;  // the template built, as the runner's --variant builds it
    int stunCharges;      // the stun gun's stored charges, below 0 as a fresh store has them
    const char* open;     // the actions that open it, ending once it shows
    const char* panel;    // the panel's object
    const char* close;    // the action that closes it
};
void PrintTo(const FrozenPanel& p, std::ostream* os) { *os << p.name; }

const FrozenPanel kFrozenPanels[] = {
    // Charges spent earlier: the video button stands in the stun button's place once her
    // opening cutaway has handed the HUD back.
    {"TheRewardedVideoPanel", 2, 2, "Ep2Level2B", 0,
     R"({"wait": 11}, {"waitFor": "HUD/HUDItems/StunRewardedVideoButton"},
        {"click": "HUD/HUDItems/StunRewardedVideoButton"}, {"waitFor": "HUD/RewardedPanel/DefaultView"})",
     "HUD/RewardedPanel", R"({"click": "HUD/RewardedPanel/CloseButton"})"},
    // The hall's hide spot, which every level's house has, shows the hide button; it opens the
    // hide tutorial, which stops time.
    {"TheHideSpotTutorial", 1, 5, "Ep1Level5B", -1,
     R"({"wait": 6.5}, {"walkTo": [0, -11]}, {"walkTo": [0, -8.5]}, {"walkTo": [3.2, -9.2]},
        {"waitFor": "CharacterSelector/Player0(Clone)/HideCanvas/HideButton"},
        {"click": "CharacterSelector/Player0(Clone)/HideCanvas/HideButton"},
        {"waitFor": "CharacterSelector/Player0(Clone)/HideCanvas/HideTutorialPanel"})",
     "CharacterSelector/Player0(Clone)/HideCanvas/HideTutorialPanel",
     R"({"click": "CharacterSelector/Player0(Clone)/HideCanvas/HideTutorialPanel/OkButton"})"},
    // The video panel opened in the hall's hide spot: the hide button beside it would open the
    // hide tutorial, whose close sets time going under the video panel.
    {"TheRewardedVideoPanelInAHideSpot", 2, 2, "Ep2Level2B", 0,
     R"({"wait": 11}, {"walkTo": [0, -11]}, {"walkTo": [0, -8.5]}, {"walkTo": [3.2, -9.2]},
        {"waitFor": "CharacterSelector/Player0(Clone)/HideCanvas/HideButton"},
        {"waitFor": "HUD/HUDItems/StunRewardedVideoButton"},
        {"click": "HUD/HUDItems/StunRewardedVideoButton"}, {"waitFor": "HUD/RewardedPanel/DefaultView"})",
     "HUD/RewardedPanel", R"({"click": "HUD/RewardedPanel/CloseButton"})"},
    // The yard's older collect corner: its button opens the look pad's hint, which stops time.
    {"TheYardsLookPadHint", 1, 3, "Ep1Level3", -1,
     R"({"wait": 6.5}, {"walkTo": [20, -24]},
        {"waitFor": "Ep1Level3(Clone)/OldTutorialsYard/Buttons/CollectButton"},
        {"click": "Ep1Level3(Clone)/OldTutorialsYard/Buttons/CollectButton"},
        {"waitFor": "Ep1Level3(Clone)/OldTutorialsYard/Buttons/LookPadHint"})",
     "Ep1Level3(Clone)/OldTutorialsYard/Buttons/LookPadHint",
     R"({"click": "Ep1Level3(Clone)/OldTutorialsYard/Buttons/LookPadHint/OkButton"})"},
};

class PanelHoldsTheLevelPlay : public LevelScene {
public:
    PanelHoldsTheLevelPlay() { shippedHouse = true; }

    platform::InputScript Script(const std::string& actions) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::parse("[" + actions + "]"),
                                                   std::string(PRANKLORE_CONTENT_DIR) + "/scripts/held_still.json", errors);
        EXPECT_TRUE(script) << (errors.empty() ? actions : errors.front().message);
        return script ? *script : platform::InputScript{};
    }
    /// Plays `actions` to their end, at most `seconds` of play, and a frame more.
    bool Play(const std::string& actions, double seconds) {
        platform::InputScript script = Script(actions);
        for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end;) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
            if (script.ended(world())) {
                world().RunFrame();
                return true;
            }
        }
        return false;
    }

    hud_state::LevelState State() { return hud_state::Read(*hud, *hub); }
    /// What a player could still reach of the level's controls, "" when nothing: the HUD's, and
    /// the level's own buttons beside it (a hide spot's, the older interactables') but for those
    /// of the panel `panel`.
    std::string Reachable(const std::string& panel = "") {
        std::string out;
        for (GameObject* items : {hud->HUDITems.get(), hud->energyPanel.get(), &hub->playerController->gameObject(),
                                  &level()->gameObject()})
            for (platform::Button* button : items->GetComponentsInChildren<platform::Button>())
                if (button->gameObject().activeInHierarchy() && button->IsInteractable() &&
                    (panel.empty() || button->transform().Path().rfind(panel + "/", 0) != 0))
                    out += button->transform().Path() + "\n";
        if (hud->joystickControl->gameObject().activeInHierarchy()) out += "the joystick\n";
        if (hud->touchControls->gameObject().activeInHierarchy()) out += "the look pad\n";
        if (hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()->enabled()) out += "the tray\n";
        return out;
    }
};

class PanelHoldsTheLevel : public PanelHoldsTheLevelPlay, public ::testing::WithParamInterface<FrozenPanel> {};

TEST_P(PanelHoldsTheLevel, ItsButtonsAndSticksAreOutOfReachWhileItStandsAndComeBackAsTheyWere) {
    const FrozenPanel& p = GetParam();
    if (p.stunCharges >= 0) store().SetInt("STUNCOUNTER", p.stunCharges);
    BuildRequestedVariantAfterSplash(p.episode, p.level, p.variant);
    ASSERT_FALSE(HasFatalFailure());

    // The opening actions up to the press that opens the panel, which is the script's last.
    const std::string open = p.open;
    const std::size_t lastPress = open.rfind(R"({"click")");
    ASSERT_TRUE(Play(open.substr(0, open.rfind(',', lastPress)), 60)) << "the panel's button never showed";
    const hud_state::LevelState before = State();
    const std::string reachable = Reachable();
    ASSERT_NE(reachable, "") << "the level's controls are to be had before the panel opens";

    ASSERT_TRUE(Play(open.substr(lastPress), 2));
    ASSERT_TRUE(Shown(p.panel));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Reachable(p.panel), "") << "while the panel stops time";
    EXPECT_TRUE(Object("HUD/PauseButton")->activeInHierarchy()) << "the pause button stays beside the panel";

    // Paused over and resumed: the panel still holds the level.
    ASSERT_TRUE(Play(R"({"click": "HUD/PauseButton"}, {"wait": 0.5}, {"click": "HUD/PauseScreen/Panel/ResumeButton"})", 2));
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Reachable(p.panel), "") << "after a pause over the panel";

    ASSERT_TRUE(Play(p.close, 2));
    EXPECT_FALSE(Shown(p.panel));
    EXPECT_EQ(hud_state::Differences(before, State()), "") << "closing the panel gives back just what it put away";
    // The button that opened it, the collect corner's, may have gone with its press.
    const std::size_t pathAt = open.find(": \"", lastPress) + 3;
    const std::string opener = open.substr(pathAt, open.find('"', pathAt) - pathAt) + "\n";
    std::string stillReachable = reachable;
    if (Reachable().find(opener) == std::string::npos && stillReachable.find(opener) != std::string::npos)
        stillReachable.erase(stillReachable.find(opener), opener.size());
    EXPECT_EQ(Reachable(), stillReachable) << "the level's own buttons come back too";
}

INSTANTIATE_TEST_SUITE_P(Shipped, PanelHoldsTheLevel, ::testing::ValuesIn(kFrozenPanels),
                         [](const ::testing::TestParamInfo<FrozenPanel>& info) { return std::string(info.param.name); });

// The hint panel leaves the HUD's item buttons beside it, the video button among them: the video
// panel opens over the hints, and the hints closed beneath it (by their button, or by the back
// key, which their panel watches at the end of each frame) give the stick and the tray back only
// once the video panel closes too.
TEST_F(PanelHoldsTheLevelPlay, TheHintsClosedBeneathTheVideoPanelGiveBackOnlyOnceItCloses) {
    for (const char* closeHints : {R"({"click": "HUD/HintPanel/CloseButton"})", R"({"key": "Escape"})"}) {
        SCOPED_TRACE(closeHints);
        store().SetInt("STUNCOUNTER", 0);
        BuildRequestedVariantAfterSplash(2, 2, "Ep2Level2B");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Play(R"({"wait": 11}, {"waitFor": "HUD/HUDItems/StunRewardedVideoButton"})", 20));
        const hud_state::LevelState before = State();

        ASSERT_TRUE(Play(std::string(R"({"click": "HUD/HUDItems/HintsButton"}, {"waitFor": "HUD/HintPanel"},
                                        {"click": "HUD/HUDItems/StunRewardedVideoButton"},
                                        {"waitFor": "HUD/RewardedPanel/DefaultView"}, )") +
                             closeHints,
                         2));
        EXPECT_FALSE(Shown("HUD/HintPanel"));
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(Reachable(), "") << "the video panel still stops time";

        ASSERT_TRUE(Play(R"({"click": "HUD/RewardedPanel/CloseButton"})", 2));
        // Inside the closed hint panel its opening has set up the reveal button for the next time.
        auto outsideTheHints = [](hud_state::LevelState s) {
            std::erase_if(s.objects, [](const auto& o) { return o.first.rfind("HUD/HintPanel/", 0) == 0; });
            return s;
        };
        EXPECT_EQ(hud_state::Differences(outsideTheHints(before), outsideTheHints(State())), "") << "both panels closed";
    }
}

// --- the stock tray closed under a panel that stops time -----------------------------------

// The stock tray opened first and closed under the hide spot's tutorial panel hands its time to
// that panel, which holds it stopped: she catches him only after the panel's OK, and its item
// buttons are to be had as soon as the OK gives them back.
TEST(TrayClosedUnderAPanel, TimeStandsUnderThePanelToItsOk) {
    testsupport::TempDir temp;
    testsupport::WriteBytes(temp / "script.json",
                            testsupport::ReadTestDataText("scripts/ep0_level2a_tray_closed_under_the_hide_panel.json"));
    const testsupport::RunResult r = testsupport::Runner(
        "play --scene GamePlay --episode 0 --level 2 --variant A --seed 1797792385 --seconds 40 --script " +
        (temp / "script.json").string() + " " + testsupport::ConsentAnsweredSave(temp.path() / "prefs.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    const std::size_t trayClosed = r.out.find("click HUD/GameplayStockInventory/CloseButton");
    const std::size_t closed = r.out.find("click CharacterSelector/Player0(Clone)/HideCanvas/HideTutorialPanel/OkButton");
    const std::size_t caught = r.out.find("design    Gameplay:PlayerCaught\n");
    ASSERT_NE(trayClosed, std::string::npos) << r.out;
    ASSERT_NE(closed, std::string::npos) << r.out;
    ASSERT_NE(caught, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(trayClosed, closed - trayClosed).find("clock     time scale"), std::string::npos)
        << "time went on under the panel\n"
        << r.out.substr(trayClosed, closed - trayClosed);
    EXPECT_LT(closed, caught) << "she caught him under the panel\n" << r.out;
    const std::string afterTheClose = r.out.substr(closed, caught - closed);
    for (const char* button : {"HUD/HUDItems/DropButton", "HUD/HUDItems/CrouchButton"})
        EXPECT_EQ(afterTheClose.find(std::string("Input script: no object at ") + button), std::string::npos)
            << button << " was not to be had after the OK\n"
            << afterTheClose;
}

// --- a retried level's intro flight --------------------------------------------------------

/// The levels whose intro camera flies its 7.5 s while her opening cutaway runs the same length.
struct IntroFlightLevel {
    int level;
    const char* variant;
};
void PrintTo(const IntroFlightLevel& l, std::ostream* os) { *os << "level " << l.level << l.variant; }

struct RetriedIntroFlight : ::testing::TestWithParam<IntroFlightLevel> {
    testsupport::TempDir temp;
    std::string save = testsupport::ConsentAnsweredSave(temp.path() / "prefs.db");
};

TEST_P(RetriedIntroFlight, TheHudButtonsComeBackNoEarlierThanHerCutawayEnds) {
    const IntroFlightLevel l = GetParam();
    // Retried from the pause: the next play is entered through the loading screen's Continue,
    // and the flight ends a frame before her cutaway does.
    testsupport::WriteBytes(temp / "script.json",
                            R"([{"wait": 1}, {"click": "HUD/PauseButton"}, {"wait": 1},
                                {"click": "HUD/PauseScreen/Panel/RetryButton"}, {"waitFor": "LoadingScreen/Continue"},
                                {"wait": 1}, {"click": "LoadingScreen/Continue"},
                                {"waitFor": "HUD/HUDItems/InteractButton"}, {"wait": 1}])");
    const testsupport::RunResult r =
        testsupport::Runner("play --scene GamePlay --episode 1 --level " + std::to_string(l.level) + " --variant " +
                            l.variant + " --seed 7 --seconds 40 --script " + (temp / "script.json").string() + " " + save);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
    const std::size_t replay = r.out.find("continue  level " + std::to_string(l.level) + ", play 2");
    ASSERT_NE(replay, std::string::npos) << r.out;
    const std::size_t cutawayOn = r.out.find("teacher   full-screen cutaway on", replay);
    const std::size_t cutawayOff = r.out.find("teacher   full-screen cutaway off", replay);
    const std::size_t seen = r.out.find("input     seen HUD/HUDItems/InteractButton", replay);
    ASSERT_NE(seen, std::string::npos) << r.out;
    // Her cutaway began under the loading screen, before Continue.
    EXPECT_EQ(cutawayOn, std::string::npos) << r.out.substr(replay);
    ASSERT_NE(cutawayOff, std::string::npos) << r.out.substr(replay);
    EXPECT_GT(seen, cutawayOff) << "the interact button showed during her cutaway\n" << r.out.substr(replay);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RetriedIntroFlight,
                         ::testing::Values(IntroFlightLevel{7, "A"}, IntroFlightLevel{8, "B"}, IntroFlightLevel{9, "A"}),
                         [](const ::testing::TestParamInfo<IntroFlightLevel>& info) {
                             return "Level" + std::to_string(info.param.level) + info.param.variant;
                         });

}  // namespace
}  // namespace held_still
