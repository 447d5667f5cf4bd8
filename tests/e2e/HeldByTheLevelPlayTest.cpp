// Her catch, the level's end and the fail screen take the level out of the pupil's hands whatever
// stands open or is held as they come: the pause's resume gives back only what the catch or the
// win left him (a pause standing over them handed the HUD's buttons, the stick and his walking
// back), and a stick held since before a hazard's fall walks him no further once the fail screen
// shows; a level entered under the privacy panel a new player meets waits for its answer, and the
// back key opens no pause under that panel. Played in
// the shipped levels the way the player reaches
// them, each frame held to the explorer's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerState.h"
#include "platform/ui/Button.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "support/RuleCheckedPlay.h"

namespace {

class HeldByTheLevel : public LevelScene {
public:
    HeldByTheLevel() { shippedHouse = true; }

    std::optional<platform::InputScript> Script(const std::string& actions) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::parse("[" + actions + "]"),
                                                   std::string(PRANKLORE_CONTENT_DIR) + "/scripts/held.json", errors);
        EXPECT_TRUE(script) << (errors.empty() ? actions : errors.front().message);
        return script;
    }
    float HerDistance() {
        const platform::Vector3 d = hub->neighbor->transform().position() - hub->player->transform().position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    bool Caught() { return hub->wayPointMovement->remainingTimeToMoveToPlayer >= 5000; }
    bool Walks() {
        const Controller3DExample* walker = hub->playerController->controller3DExample.get();
        return walker && walker->isActive && hub->IsInputAllowed;
    }
    bool StickShown() { return hud->joystickControl && hud->joystickControl->gameObject().activeInHierarchy(); }
    /// The back key opens the pause, and the level's time is then given back under it, as an
    /// answer that resumes the game would: the pause stands as what comes next comes. No panel a
    /// player meets does so any longer (the back key opens no pause under one that holds the game
    /// for its answer), so the level's clock is set going here.
    void PauseWithTimeRunningUnderIt(explore::RuleBook& rules) {
        auto back = Script(R"({"key": "Escape"}, {"wait": 0.2})");
        rule_checked::Play(world(), *back, 0.2, rules);
        ASSERT_TRUE(hud->PauseScreen->activeSelf());
        world().SetTimeScale(1);
    }
};

// The back key under the privacy panel a new player meets over the level opens no pause: the
// panel's answer gives the game its time back, which would run the level on under the pause.
TEST_F(HeldByTheLevel, TheBackKeyUnderThePrivacyPanelOpensNoPause) {
    BuildUnderPrivacyPanel(1, 6, 7);  // a new player: the splash's privacy panel stands over the level
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown("GDPR/GDPR_Panel"));
    explore::RuleBook rules(world());
    auto backAndDecline = Script(R"({"wait": 25}, {"key": "Escape"}, {"wait": 0.3},
                                    {"click": "GDPR/GDPR_Panel/DeclineButton"}, {"wait": 8})");
    bool paused = false;
    for (int i = 0; i < 34 * 60; ++i) {
        rule_checked::Frame(world(), *backAndDecline, rules);
        paused = paused || hud->PauseScreen->activeSelf();
    }
    EXPECT_FALSE(paused) << "the back key opened the pause under the privacy panel";
    EXPECT_FALSE(Object("GDPR/GDPR_Panel")->activeInHierarchy()) << "the panel is answered";
    EXPECT_EQ(world().timeScale(), 1.0f) << "the answer gives the level its time";
    rule_checked::ExpectNoBreaks(rules);
}

// A shipped level entered straight away on a fresh store: the splash's privacy panel stands over
// it and holds it (she stays where she is, her countdown and the level's clock stand) until the
// player answers; the answer sets the level going.
TEST_F(HeldByTheLevel, ALevelEnteredUnderThePrivacyPanelWaitsForItsAnswer) {
    BuildUnderPrivacyPanel(1, 6, 7);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shown("GDPR/GDPR_Panel"));
    explore::RuleBook rules(world());
    const platform::Vector3 herStart = hub->neighbor->transform().position();
    const int countdown = hub->wayPointMovement->remainingTimeToMoveToPlayer;
    const double clock = world().time();
    auto waitThenAccept = Script(R"({"wait": 6}, {"click": "GDPR/GDPR_Panel/AcceptButton"}, {"wait": 14})");
    rule_checked::Play(world(), *waitThenAccept, 6 - 0.05, rules);
    const platform::Vector3 moved = hub->neighbor->transform().position() - herStart;
    EXPECT_LT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 1e-4f) << "she walks under the panel";
    EXPECT_EQ(hub->wayPointMovement->remainingTimeToMoveToPlayer, countdown) << "her countdown runs under the panel";
    EXPECT_EQ(world().time(), clock) << "the level's clock runs under the panel";
    EXPECT_EQ(world().timeScale(), 0.0f);
    ASSERT_TRUE(Shown("GDPR/GDPR_Panel"));

    rule_checked::Play(world(), *waitThenAccept, 10, rules);
    EXPECT_FALSE(Object("GDPR/GDPR_Panel")->activeInHierarchy()) << "the panel is answered";
    EXPECT_EQ(world().timeScale(), 1.0f) << "the answer sets the level going";
    EXPECT_GT(world().time(), clock + 9) << "the level's clock runs after the answer";
    const platform::Vector3 walked = hub->neighbor->transform().position() - herStart;
    EXPECT_GT(std::sqrt(walked.x * walked.x + walked.z * walked.z), 0.5f) << "she sets off after the answer";
    const int countdownAfter = hub->wayPointMovement->remainingTimeToMoveToPlayer;
    rule_checked::Play(world(), *waitThenAccept, 3, rules);
    EXPECT_LT(hub->wayPointMovement->remainingTimeToMoveToPlayer, countdownAfter) << "her countdown runs after the answer";
    rule_checked::ExpectNoBreaks(rules);
}

// A pause over her run at him with the level's time going under it: she catches him while the
// pause stands, and its resume gives back none of the controls it had noted before her catch.
TEST_F(HeldByTheLevel, HerCatchUnderThePauseLeavesHimCaughtWhenThePauseIsResumed) {
    Build(1, 13, 7);
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    // He waits where he starts, and she runs at him.
    auto stand = Script(R"({"wait": 90})");
    for (int i = 0; i < 90 * 60 && HerDistance() >= 4; ++i) rule_checked::Frame(world(), *stand, rules);
    ASSERT_LT(HerDistance(), 4) << "she runs at him";
    PauseWithTimeRunningUnderIt(rules);
    ASSERT_FALSE(HasFatalFailure());
    auto wait = Script(R"({"wait": 10})");
    for (int i = 0; i < 10 * 60 && !Caught(); ++i) rule_checked::Frame(world(), *wait, rules);
    ASSERT_TRUE(Caught()) << "she catches him";
    ASSERT_TRUE(hud->PauseScreen->activeSelf()) << "under the pause";
    auto resume = Script(R"({"click": "HUD/PauseScreen/Panel/ResumeButton"}, {"wait": 2})");
    rule_checked::Play(world(), *resume, 2, rules);
    EXPECT_FALSE(hud->PauseScreen->activeSelf());
    EXPECT_FALSE(hud->HUDITems->activeSelf()) << "the HUD's buttons stay away under her catch";
    EXPECT_FALSE(StickShown());
    EXPECT_FALSE(Walks());
    rule_checked::ExpectNoBreaks(rules);
}

// The same pause over her walk into the prank's end: the level's win under it puts the HUD's
// buttons away, and the resume gives back none of them.
TEST_F(HeldByTheLevel, AWinUnderThePauseLeavesTheHudAwayWhenThePauseIsResumed) {
    auto cagedCat = LoadShippedScript("ep1_level6_caged_cat.json");
    ASSERT_TRUE(cagedCat);
    BuildRequestedVariant(1, 6, "Ep1Level6B");
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    // The cage set.
    bool cageShown = false;
    for (int i = 0; i < 60 * 60 && !(cageShown && !Shown("Ep1Level6B(Clone)/Buttons/Cage")); ++i) {
        cageShown = cageShown || Shown("Ep1Level6B(Clone)/Buttons/Cage");
        rule_checked::Frame(world(), *cagedCat, rules);
    }
    ASSERT_TRUE(cageShown);
    ASSERT_FALSE(hud->isLevelCompleted);
    PauseWithTimeRunningUnderIt(rules);
    ASSERT_FALSE(HasFatalFailure());
    auto wait = Script(R"({"wait": 20})");
    for (int i = 0; i < 20 * 60 && !hud->isLevelCompleted; ++i) rule_checked::Frame(world(), *wait, rules);
    ASSERT_TRUE(hud->isLevelCompleted) << "she walks into the prank";
    ASSERT_TRUE(hud->PauseScreen->activeSelf()) << "under the pause";
    auto resume = Script(R"({"click": "HUD/PauseScreen/Panel/ResumeButton"}, {"wait": 2})");
    rule_checked::Play(world(), *resume, 2, rules);
    EXPECT_FALSE(hud->PauseScreen->activeSelf());
    EXPECT_FALSE(hud->HUDITems->activeSelf()) << "the HUD's buttons stay away under the win";
    EXPECT_FALSE(StickShown());
    // The pause standing over the win is a fault of its own (its resume button stays to be
    // pressed after the end); what the pupil is held to is judged here.
    for (const auto& b : rules.breaks())
        if (b.rule == explore::rule::kHeldStill) ADD_FAILURE() << b.rule << ": " << b.what;
}

// Her catch beside a prop whose own button shows (level 1B's chair, the pin in his pocket) puts
// that button out of reach with the HUD's items: pressed under the catch it would set her next
// prank while she holds him. The escape gives it back, and its press sets the pin.
TEST_F(HeldByTheLevel, HerCatchBesideTheChairPutsItsButtonOutOfReachUntilTheEscape) {
    const std::string chair = "Ep1Level1B(Clone)/Buttons/Chair";
    // The shipped prank up to his press of the chair's button.
    const platform::Json shipped = ShippedActions("ep1_level1b_chair_pin.json");
    platform::Json toTheChair = platform::Json::array();
    for (const platform::Json& action : shipped) {
        if (action.value("click", "") == chair) break;
        toTheChair.push_back(action);
    }
    auto script = ParsedScript(toTheChair, "to the chair");
    ASSERT_TRUE(script);
    BuildRequestedVariant(1, 1, "Ep1Level1B");
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    for (int i = 0; i < 120 * 60 && !script->finished(); ++i) rule_checked::Frame(world(), *script, rules);
    ASSERT_TRUE(script->finished());
    auto pressable = [&] {
        const GameObject* o = world().Find(chair);
        const auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
        return button && explore::IsPressable(*button);
    };
    auto pinSet = [&] { return Shown("Ep1Level1B(Clone)/KitchenChair/Seat/Pin"); };
    ASSERT_TRUE(pressable()) << "he stands by the chair with the pin";
    ASSERT_FALSE(pinSet());
    // She runs at him where he stands and catches him.
    hub->neighbourController->Alert(hub->player.get(), true);
    auto stand = Script(R"({"wait": 60})");
    for (int i = 0; i < 60 * 60 && !Caught(); ++i) rule_checked::Frame(world(), *stand, rules);
    ASSERT_TRUE(Caught()) << "she catches him";
    rule_checked::Play(world(), *stand, 0.5, rules);
    EXPECT_FALSE(pressable()) << "the chair's button is out of reach under her catch";
    auto press = Script(R"({"click": ")" + chair + R"("}, {"wait": 1})");
    rule_checked::Play(world(), *press, 1, rules);
    EXPECT_FALSE(pinSet()) << "a press under her catch sets nothing";
    // The escape.
    const std::string escape = "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton";
    for (int i = 0; i < 10 * 60 && !world().Find(escape); ++i) rule_checked::Frame(world(), *stand, rules);
    ASSERT_NE(world().Find(escape), nullptr) << "the revive screen opens";
    auto escaped = Script(R"({"click": ")" + escape + R"("}, {"wait": 0.5})");
    rule_checked::Play(world(), *escaped, 0.5, rules);
    ASSERT_FALSE(hud->isLevelFailed) << "he escaped";
    EXPECT_TRUE(pressable()) << "the escape gives the chair's button back";
    auto pressAgain = Script(R"({"click": ")" + chair + R"("}, {"wait": 1})");
    rule_checked::Play(world(), *pressAgain, 1, rules);
    EXPECT_TRUE(pinSet()) << "its press sets the pin";
    rule_checked::ExpectNoBreaks(rules);
}

TEST_F(HeldByTheLevel, AStickHeldSinceBeforeAHazardsFallWalksHimNoFurtherOnTheFailScreen) {
    auto bitten = LoadShippedScript("ep1_bitten_in_level2b.json");
    ASSERT_TRUE(bitten);
    BuildRequestedVariant(1, 2, "Ep1Level2B");
    ASSERT_FALSE(HasFatalFailure());
    explore::RuleBook rules(world());
    // The bite: he falls 0.7 s after it, and the fail screen shows 2.5 s after it.
    for (int i = 0; i < 90 * 60 && hub->playerController->playerState() != PlayerState::LIZZARDBITTEN; ++i)
        rule_checked::Frame(world(), *bitten, rules);
    ASSERT_EQ(hub->playerController->playerState(), PlayerState::LIZZARDBITTEN) << "the lizard bites him";
    ASSERT_FALSE(hud->levelFailScreenCopy);
    // The stick pressed as he falls and held on.
    auto held = Script(R"({"wait": 1}, {"joystick": [0.16, 0.42]}, {"wait": 5})");
    for (int i = 0; i < 6 * 60 && !hud->levelFailScreenCopy; ++i) rule_checked::Frame(world(), *held, rules);
    ASSERT_TRUE(hud->levelFailScreenCopy) << "the fail screen shows";
    const platform::Vector3 at = hub->player->transform().position();
    rule_checked::Play(world(), *held, 1, rules);
    const platform::Vector3 d = hub->player->transform().position() - at;
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 1e-3f) << "the fail screen holds him";
    EXPECT_FALSE(Walks());
    EXPECT_FALSE(StickShown());
    rule_checked::ExpectNoBreaks(rules);
}

// The bare wire's shock fails the level while he still walks on under it, into the point that
// starts the energy step: that step would show the stock tray's toggle again under the end.
TEST_F(HeldByTheLevel, AStepTutorialsPointWalkedIntoAfterTheFailStartsNoStep) {
    std::ifstream file(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_shocked_in_level2.json");
    ASSERT_TRUE(file);
    platform::Json actions = platform::Json::parse(file);
    ASSERT_TRUE(actions.is_array());
    // Up to his drop on the wire, then on into the energy step's point rather than waiting for the
    // fail screen.
    while (!actions.empty() && actions.back().value("click", "") != "HUD/HUDItems/DropButton")
        actions.erase(actions.size() - 1);
    ASSERT_FALSE(actions.empty()) << "the shipped script drops on the wire";
    for (const char* step : {R"({"walkTo": [-0.2, -10.4], "within": 0.5})", R"({"walkTo": [0.0, -10.0], "within": 0.5})",
                             R"({"wait": 4})"})
        actions.push_back(platform::Json::parse(step));
    auto script = ParsedScript(actions, "shocked, then on");
    ASSERT_TRUE(script);
    Build(1, 2, 7);  // the runner's seed for the shipped scripts
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    auto* tutorials = Pranklore_5::TutorialsHandler::instance.get();
    ASSERT_NE(tutorials, nullptr) << "the level teaches in steps";
    GameObject* point = world().Find("Ep1Level2(Clone)/Tutorial/EnergyPoint");
    ASSERT_NE(point, nullptr);
    explore::RuleBook rules(world());
    for (int i = 0; i < 90 * 60 && !hud->isLevelFailed; ++i) rule_checked::Frame(world(), *script, rules);
    ASSERT_TRUE(hud->isLevelFailed) << "the shock fails the level";
    ASSERT_EQ(hub->playerController->playerState(), PlayerState::ELECTRIC_SHOCK);
    bool stepStarted = false, togglePressable = false;
    for (int i = 0; i < 8 * 60 && !script->ended(world()); ++i) {
        rule_checked::Frame(world(), *script, rules);
        stepStarted = stepStarted || tutorials->CurrentTutorialIs(Pranklore_5::TutorialType::ENERGY_TUTORIAL);
        const auto* toggle =
            hud->InventoryTrayToggleButtonDown ? hud->InventoryTrayToggleButtonDown->GetComponent<platform::Button>() : nullptr;
        togglePressable = togglePressable || (toggle && explore::IsPressable(*toggle));
    }
    ASSERT_TRUE(hud->levelFailScreenCopy) << "the fail screen shows";
    EXPECT_FALSE(point->activeSelf()) << "he walked into the energy step's point";
    EXPECT_FALSE(stepStarted) << "the energy step starts after the fail";
    EXPECT_FALSE(togglePressable) << "the stock tray's toggle is pressable under the fail screen";
    rule_checked::ExpectNoBreaks(rules);
}

}  // namespace
