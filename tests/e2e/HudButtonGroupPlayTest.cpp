// The HUD's action buttons stand in its button group, so the moments that put the group away put
// the hint button away with it: her intro cutaway, the revive screen of a catch and the win
// screen. Each moment is reached by playing a shipped level's own script, and a player then tries
// the hint button, its panel and the joystick as a finger would.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "support/LevelScene.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

/// What came of a player's try at the hint button.
struct HintButtonTry {
    bool panelOpened = false;
    int hintsRevealed = 0;
    float walked = 0;
};

class HudButtonGroup : public LevelScene {
public:
    HudButtonGroup() { shippedHouse = true; }

    void LoadScript(const std::string& name) {
        std::vector<platform::LoadError> errors;
        script = platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + name, errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
    }
    /// Plays the loaded script until `done` holds or `seconds` of play have passed.
    template <typename Done>
    bool PlayUntil(Done done, double seconds) {
        while (!done() && world().unscaledTime() < seconds) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        return done();
    }
    /// A finger on `object`: a tap reaches only a control that is on screen.
    void TapOn(GameObject* object) {
        ASSERT_NE(object, nullptr);
        platform::Input::system().Tap({0, 0}, object);
        Frames(2);
    }
    /// Taps the hint button; when its panel opens, taps reveal, waits for the hint and taps
    /// close; then pushes the joystick forward for a second if it is on screen.
    HintButtonTry TryTheHintButton() {
        HintButtonTry tried;
        HintManager& hints = *hub->hintManager;
        const int before = hints.hintIndex;
        TapOn(&hud->hintsBtn->gameObject());
        tried.panelOpened = hints.hintPanel->activeInHierarchy();
        if (tried.panelOpened) {
            TapOn(&hints.revealHintBtn->gameObject());
            world().Step(1.2);
            TapOn(Object("HUD/HintPanel/CloseButton"));
        }
        tried.hintsRevealed = hints.hintIndex - before;
        const Vector3 from = hub->player->transform().position();
        if (hud->joystickControl->gameObject().activeInHierarchy()) {
            hud->joystickControl->SetAxes(0, 1);
            world().Step(1);
            hud->joystickControl->SetAxes(0, 0);
        }
        Vector3 moved = hub->player->transform().position() - from;
        moved.y = 0;
        tried.walked = std::sqrt(platform::SqrMagnitude(moved));
        return tried;
    }
    void ExpectNothingCameOf(const HintButtonTry& tried) {
        EXPECT_FALSE(hud->HUDITems->activeInHierarchy()) << "the button group is put away";
        EXPECT_FALSE(tried.panelOpened) << "the hint button opened its panel";
        EXPECT_EQ(tried.hintsRevealed, 0) << "a hint was revealed";
        EXPECT_LT(tried.walked, 0.05f) << "the pupil walked off";
    }

    std::optional<platform::InputScript> script;
};

TEST_F(HudButtonGroup, HerIntroCutawayAndTheWinScreenLeaveNoHintButtonToPress) {
    LoadScript("ep1_level1_mouse_trap.json");
    ASSERT_FALSE(HasFatalFailure());
    Build(1, 1);
    ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)");
    ASSERT_TRUE(PlayUntil([&] { return world().unscaledTime() >= 2; }, 2.5));
    ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged) << "her cutaway runs";
    {
        SCOPED_TRACE("her intro cutaway");
        ExpectNothingCameOf(TryTheHintButton());
    }

    // The script waits for the cutaway's end; what the try above cost it in time it makes up
    // by its waits, as the trap is won on the table well before its end.
    ASSERT_TRUE(PlayUntil([&] { return hud->isLevelCompleted; }, 45)) << "the level's script no longer wins";
    world().Step(3);
    {
        SCOPED_TRACE("the win screen");
        ExpectNothingCameOf(TryTheHintButton());
    }
}

TEST_F(HudButtonGroup, ACaughtPupilOnTheReviveScreenHasNoHintButtonToRunOffBy) {
    LoadScript("ep1_caught_in_level2.json");
    ASSERT_FALSE(HasFatalFailure());
    Build(1, 2, 7);
    ASSERT_TRUE(PlayUntil([&] { return Object("HUD/LevelFailedParentCanvas/ReviveScreen(Clone)") != nullptr; }, 60))
        << "the script is no longer caught";
    SCOPED_TRACE("the revive screen");
    ExpectNothingCameOf(TryTheHintButton());
}

}  // namespace
