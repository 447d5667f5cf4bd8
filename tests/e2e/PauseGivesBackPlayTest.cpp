// The pause screen gives back what it took and nothing more: in every state where the pause
// button or the back key pauses a shipped level, Pause and Resume leave the HUD's objects, the
// time scale and the pupil's freedom to walk and look as they were before the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_core/level/GameManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Canvas.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/HudState.h"
#include "support/LevelScene.h"

namespace {

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;

class PauseGivesBackPlay;

/// A state of a shipped level reached by an input script, in which the level is paused.
struct PauseCase {
    const char* name;
    int episode, level;
    const char* variant;  // the template built, as the runner's --variant builds it
    /// The input script that reaches the state; it plays until `reached` holds, then stops.
    const char* reach;
    /// Null: the script has ended.
    bool (*reached)(PauseGivesBackPlay&);
    /// Seconds played on, the script stopped, before the pause.
    double settle;
    const char* pause;   // the action that pauses
    const char* resume;  // the action that resumes
    bool walks;          // whether the pupil can walk in that state
    int stunCharges = -1;  // the stun gun's stored charges, when the case sets them
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

const char* const kPauseButton = R"({"click": "HUD/PauseButton"})";
const char* const kResumeButton = R"({"click": "HUD/PauseScreen/Panel/ResumeButton"})";
// A step tutorial hides the pause button; the back key pauses while a step runs.
const char* const kBackKey = R"({"key": "Escape"})";

using hud_state::Differences;
using hud_state::LevelState;

/// The shipped levels, reached from the splash as a new player comes, each first play built with
/// the seed the shipped scripts run with.
class PauseGivesBackPlay : public LevelScene {
public:
    PauseGivesBackPlay() { shippedHouse = true; }

    void BuildShipped(int episode, int level, const std::string& variant = "") {
        if (variant.empty()) BuildAfterSplash(episode, level, 7);
        else BuildRequestedVariantAfterSplash(episode, level, variant);
    }

    bool StepRuns(TutorialType type) {
        TutorialsHandler* tutorials = TutorialsHandler::instance.get();
        return tutorials && tutorials->CurrentTutorialIs(type);
    }
    bool ShownInHierarchy(const std::string& path) {
        GameObject* o = Object(path);
        return o && o->activeInHierarchy();
    }
    bool Caught() {
        return std::any_of(events().begin(), events().end(),
                           [](const auto& e) { return e.eventId == "Gameplay:PlayerCaught"; });
    }

    /// A script of actions written as JSON text, beside the shipped scripts it may play.
    platform::InputScript Script(const std::string& actions) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::parse(actions),
                                                   std::string(PRANKLORE_CONTENT_DIR) + "/scripts/pause_case.json", errors);
        EXPECT_TRUE(script) << (errors.empty() ? actions : errors.front().message);
        return script ? *script : platform::InputScript{};
    }
    /// Plays `script` frame by frame until `done` holds, at most `seconds` of play from now.
    bool PlayUntil(platform::InputScript& script, const std::function<bool()>& done, double seconds) {
        for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end;) {
            if (done()) return true;
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        return done();
    }
    /// Plays `actions` to their end and on until `done` holds, at most a second.
    bool Do(const char* actions, const std::function<bool()>& done) {
        platform::InputScript script = Script(std::string("[") + actions + "]");
        for (int frame = 0; frame < 60; ++frame) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
            if (script.ended(world()) && done()) return true;
        }
        return false;
    }

    LevelState State() { return hud_state::Read(*hud, *hub); }
    /// The joystick pushed forward for a tenth of a second: whether the pupil moved. He is put
    /// back where he stood.
    bool Walks() {
        Transform& pupil = hub->playerController->transform();
        const Vector3 before = pupil.position();
        hud->joystickControl->SetAxes(0, 1);  // taken only while the joystick is shown
        Frames(6);
        hud->joystickControl->SetAxes(0, 0);
        Vector3 moved = pupil.position() - before;
        moved.y = 0;
        pupil.SetPosition(before);
        Frames(1);
        return std::sqrt(platform::SqrMagnitude(moved)) > 0.02f;
    }
    /// Pauses by `pause`, waits half a second, resumes by `resume`: what differs from before.
    std::string PauseAndResume(const char* pause, const char* resume) {
        const LevelState before = State();
        if (!Do(pause, [&] { return Shown("HUD/PauseScreen"); })) return "the level did not pause";
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_FALSE(Shown("HUD/HUDItems"));
        Frames(30);
        if (!Do(resume, [&] { return !Shown("HUD/PauseScreen"); })) return "the level did not resume";
        return Differences(before, State());
    }
};

class PauseGivesBack : public PauseGivesBackPlay, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseGivesBack, PauseAndResumeLeaveTheHudTheTimeAndThePupilAsTheyWere) {
    const PauseCase& c = GetParam();
    if (c.stunCharges >= 0) store().SetInt("STUNCOUNTER", c.stunCharges);
    // The privacy panel answered on an earlier start: the back key opens no pause under it.
    store().SetInt("is_privacy_policy_shown", 1);
    platform::InputScript reach = Script(c.reach);
    ASSERT_FALSE(HasFailure());
    BuildShipped(c.episode, c.level, c.variant);
    ASSERT_FALSE(HasFatalFailure());

    auto reached = [&] { return c.reached ? c.reached(*this) : reach.ended(world()); };
    ASSERT_TRUE(PlayUntil(reach, reached, 90))
        << "the state was never reached; at " << world().unscaledTime() << " s the script "
        << (reach.current() ? "held at " + reach.current()->Describe() : std::string("had ended"));
    platform::InputScript idle = Script("[]");
    PlayUntil(idle, [] { return false; }, c.settle);

    const bool walked = Walks();
    EXPECT_EQ(walked, c.walks) << "before the pause";
    EXPECT_EQ(PauseAndResume(c.pause, c.resume), "");
    EXPECT_EQ(Walks(), walked) << "after the resume";
}

// The pause button is live in every level's opening, while her cutaway holds the HUD's buttons.
TEST_F(PauseGivesBackPlay, APauseInEveryLevelsOpeningGivesBackOnlyWhatItTook) {
    BuildShipped(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::pair<int, int>> levels;
    for (const auto& [episode, list] : {std::pair{1, &spawner->levelEp1}, {2, &spawner->levelEp2},
                                        {3, &spawner->levelEp3}, {0, &spawner->levelEp0}})
        for (std::size_t level = 1; level <= list->size(); ++level) levels.emplace_back(episode, static_cast<int>(level));
    for (const auto& [episode, level] : levels) {
        SCOPED_TRACE("episode " + std::to_string(episode) + " level " + std::to_string(level));
        BuildShipped(episode, level);
        ASSERT_FALSE(HasFatalFailure());
        platform::InputScript idle = Script("[]");
        PlayUntil(idle, [] { return false; }, 2);
        EXPECT_EQ(PauseAndResume(kPauseButton, kResumeButton), "") << BuiltName();
    }
}

// Her opening cutaway, the catch and the laptop put the HUD's buttons away; each step of the two
// tutorial levels that hides some; the panels that stand over the level.
const PauseCase kPauseCases[] = {
    {"HerOpeningCutaway", 1, 3, "Ep1Level3C", R"([{"wait": 2}])", nullptr, 0, kPauseButton, kResumeButton, false},
    {"CaughtBeforeTheReviveScreen", 2, 1, "Ep2Level1B", R"([{"script": "ep2_caught_in_level1"}])",
     [](PauseGivesBackPlay& f) { return f.Caught(); }, 1, kPauseButton, kBackKey, false},
    {"TheLaptopOpen", 2, 4, "Ep2Level4B", R"([{"script": "ep2_level4_charity_donation"}])",
     [](PauseGivesBackPlay& f) { return f.ShownInHierarchy("Ep2Level4B(Clone)/Screens/Laptop/PasswordScreen"); }, 0.5,
     kPauseButton, kResumeButton, false},
    {"TheLookStep", 1, 1, "Ep1Level1", R"([{"script": "ep1_level1_mouse_trap"}])",
     [](PauseGivesBackPlay& f) { return f.StepRuns(TutorialType::LOOK_CAMERA_TUTORIAL); }, 0.1, kBackKey, kResumeButton,
     false},
    {"TheWalkStep", 1, 1, "Ep1Level1", R"([{"script": "ep1_level1_mouse_trap"}])",
     [](PauseGivesBackPlay& f) { return f.StepRuns(TutorialType::FOOTSTEP_TUTORIAL); }, 0.1, kBackKey, kBackKey, true},
    {"TheTakeStep", 1, 1, "Ep1Level1", R"([{"script": "ep1_level1_mouse_trap"}])",
     [](PauseGivesBackPlay& f) { return f.StepRuns(TutorialType::COLLECT_ITEM_TUTORIAL); }, 0.1, kBackKey, kResumeButton,
     true},
    {"TheHintStep", 1, 1, "Ep1Level1", R"([{"script": "ep1_level1_mouse_trap"}])",
     [](PauseGivesBackPlay& f) { return f.StepRuns(TutorialType::HINT_TUTORIAL); }, 0.1, kBackKey, kBackKey, false},
    {"TheLockStep", 1, 2, "Ep1Level2", R"([{"script": "ep1_level2_spoil_breakfast"}])",
     [](PauseGivesBackPlay& f) { return f.StepRuns(TutorialType::DOOR_LOCK_TUTORIAL); }, 0.1, kBackKey, kResumeButton,
     true},
    {"TheLockPickStep", 1, 2, "Ep1Level2", R"([{"script": "ep1_level2_spoil_breakfast"}])",
     [](PauseGivesBackPlay& f) { return f.StepRuns(TutorialType::USE_ITEM_TUTORIIAL); }, 0.1, kBackKey, kBackKey, true},
    {"TheHintPanel", 2, 2, "Ep2Level2B",
     R"([{"wait": 11}, {"click": "HUD/HUDItems/HintsButton"}, {"waitFor": "HUD/HintPanel"}, {"wait": 0.5}])", nullptr,
     0, kPauseButton, kResumeButton, false},
    {"TheStockTray", 2, 2, "Ep2Level2B",
     R"([{"wait": 11}, {"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}, {"waitFor": "HUD/GameplayStockInventory"},
         {"wait": 0.5}])",
     nullptr, 0, kPauseButton, kBackKey, false},
    {"TheRewardedVideoPanel", 2, 2, "Ep2Level2B",
     R"([{"wait": 11}, {"waitFor": "HUD/HUDItems/StunRewardedVideoButton"}, {"click": "HUD/HUDItems/StunRewardedVideoButton"},
         {"waitFor": "HUD/RewardedPanel/DefaultView"}, {"wait": 0.5}])",
     nullptr, 0, kPauseButton, kResumeButton, false, 0},
    {"TheStoreOpenedFromTheEnergyBar", 2, 2, "Ep2Level2B",
     R"([{"wait": 11}, {"click": "HUD/EnergyPanel/EnergyBar/StoreButton"}, {"waitFor": "StoreMenu/StoreTabsMenu"},
         {"wait": 0.5}])",
     nullptr, 0, kPauseButton, kResumeButton, true},
    // In plain play everything the pause put away comes back, also when the pause button, which
    // stands beside the pause screen, is pressed again while paused.
    {"InPlay", 2, 2, "Ep2Level2B", R"([{"wait": 11}])", nullptr, 0, kPauseButton, kBackKey, true},
    {"InPlayThePauseButtonPressedTwice", 2, 2, "Ep2Level2B", R"([{"wait": 11}])", nullptr, 0,
     R"({"click": "HUD/PauseButton"}, {"wait": 0.2}, {"click": "HUD/PauseButton"})", kResumeButton, true},
};

INSTANTIATE_TEST_SUITE_P(Shipped, PauseGivesBack, ::testing::ValuesIn(kPauseCases),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// Home is the pause's last word: whatever is pressed while the menu is on its way (Resume, Retry,
// the back key, Home again), the menu comes, once, also over the rewarded-video panel.
TEST_F(PauseGivesBackPlay, AfterHomeTheMenuComesWhateverIsPressedMeanwhile) {
    const char* const kHome = R"({"click": "HUD/PauseScreen/Panel/HomeButton"})";
    for (const char* opening : {"", R"({"waitFor": "HUD/HUDItems/StunRewardedVideoButton"},
                                        {"click": "HUD/HUDItems/StunRewardedVideoButton"},
                                        {"waitFor": "HUD/RewardedPanel/DefaultView"},)"})
        for (const char* then : {kResumeButton, R"({"click": "HUD/PauseScreen/Panel/RetryButton"})", kBackKey, kHome}) {
            SCOPED_TRACE(std::string(opening).empty() ? "in play" : "over the video panel");
            SCOPED_TRACE(then);
            store().SetInt("STUNCOUNTER", 0);
            BuildShipped(2, 2, "Ep2Level2B");
            ASSERT_FALSE(HasFatalFailure());
            auto homes = [&] {
                return std::count_if(events().begin(), events().end(),
                                     [](const auto& e) { return e.eventId == "PauseScreen:HomePressed"; });
            };
            const auto homesBefore = homes();
            platform::InputScript script = Script(std::string(R"([{"wait": 11}, )") + opening + kPauseButton +
                                                  R"(, {"wait": 0.5}, )" + kHome + R"(, {"wait": 0.5}, )" + then + "]");
            EXPECT_TRUE(PlayUntil(script, [&] { return world().activeScene() == "Menu"; }, 20))
                << "the level stayed; the script " << (script.ended(world()) ? "had ended" : "did not end");
            EXPECT_EQ(homes() - homesBefore, 1);
        }
}

}  // namespace
