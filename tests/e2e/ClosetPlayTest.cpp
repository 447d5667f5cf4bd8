// The bedroom closet of the third level's second variant, padlocked blue, played by the shipped
// script that goes for it: the locked closet under the crosshair offers no interact button and
// stays shut, the blue key lying in the bedroom opens the padlock, the closet is offered at
// once then, and it opens and closes with its own sounds.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/InteractionWithView.h"
#include "player/locks/ChockeyLocked.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

using Pranklore_5::ClosetDoorsOpen;

const char* kScript = "ep1_blue_closet_in_level3b.json";

class BlueClosetInPlay : public LevelScene {
public:
    BlueClosetInPlay() { shippedHouse = true; }

protected:
    void SetUp() override {
        LevelScene::SetUp();
        script = LoadShippedScript(kScript);
        ASSERT_TRUE(script);
        ASSERT_NO_FATAL_FAILURE(BuildRequestedVariant(1, 3, "Ep1Level3B"));
        GameObject* object = Object("House/Closets/BedroomCloset");
        ASSERT_NE(object, nullptr);
        closet = object->GetComponent<ClosetDoorsOpen>();
        ASSERT_NE(closet, nullptr);
        scanner = hub->playerController->interactionWithView();
        ASSERT_NE(scanner, nullptr);
        button = hud->interactButton.get();
        ASSERT_NE(button, nullptr);
    }
    /// Plays the script up to its action `index` (counting from 0) and that action too; false
    /// when it never gets there.
    bool PlayThrough(std::size_t index) {
        const auto& actions = script->actions();
        const auto past = [&] { return !script->current() || script->current() > &actions[index]; };
        while (!past() && world().unscaledTime() < 120) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        return past();
    }
    /// Frames for `seconds`, the script left alone; `each` sees every one.
    void Hold(double seconds, const std::function<void()>& each = {}) {
        for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end;) {
            world().RunFrame();
            if (each) each();
        }
    }
    /// The `nth` action of `kind` of the level's own (a click only if shown, the privacy answer, aside).
    std::size_t Action(platform::InputAction::Kind kind, int nth, const Vector3& point = {}) {
        const auto& actions = script->actions();
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i].kind == kind && !actions[i].ifShown &&
                (kind != platform::InputAction::Kind::LookAt || platform::SqrMagnitude(actions[i].point - point) < 1e-6f) &&
                nth-- == 0)
                return i;
        ADD_FAILURE() << "the script has no such action";
        return actions.size();
    }

    std::optional<platform::InputScript> script;
    ClosetDoorsOpen* closet = nullptr;
    InteractionWithView* scanner = nullptr;
    platform::Button* button = nullptr;
};

const Vector3 kClosetFront{-7.3f, 1.3f, -0.85f};

TEST_F(BlueClosetInPlay, TheLockedClosetOffersNoButtonAndOnceItsPadlockIsOpenedOpensAndCloses) {
    ASSERT_TRUE(closet->ChockeyLocked) << "the level locks it";
    ASSERT_TRUE(closet->LockOnChockey && closet->LockOnChockey->gameObject().activeSelf()) << "its padlock shows";

    // Facing the locked closet with empty hands: the crosshair rests on it, the button stays
    // off on every frame until the press, and the press does nothing.
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::LookAt, 0, kClosetFront)));
    int offered = 0;
    bool sawIt = false;
    Hold(0.4, [&] {
        sawIt = sawIt || scanner->objectUnderView.get() == &closet->gameObject();
        offered += button->interactable ? 1 : 0;
    });
    EXPECT_TRUE(sawIt) << "the view rests on the closet itself";
    EXPECT_EQ(offered, 0) << "frames on which the locked closet offered the interact button";
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::Click, 1)));
    Hold(1.0);
    EXPECT_FALSE(closet->isDoorOpen) << "a locked closet stays shut";

    // The key taken from the bedroom floor opens the padlock.
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::Click, 3)));
    Hold(1.2);
    EXPECT_FALSE(closet->ChockeyLocked) << "the blue key opened it";
    EXPECT_FALSE(closet->LockOnChockey->gameObject().activeSelf()) << "the padlock is away 1 s later";

    // Faced again, it is offered at once, and the button opens and then closes it.
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::LookAt, 1, kClosetFront)));
    Hold(0.2);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(scanner->currentlyDetectedItem.get(), closet);
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::Click, 4)));
    EXPECT_TRUE(closet->isDoorOpen);
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::Click, 5)));
    EXPECT_FALSE(closet->isDoorOpen);
}

// Faced with empty hands, neither the locked closet nor its padlock (a placer the empty hands do
// not fit) focuses the crosshair or makes the button pressable, on any frame of a long look.
TEST_F(BlueClosetInPlay, EmptyHandsFacingTheLockedClosetOrItsPadlockGetNoCrosshairAndNoButton) {
    ASSERT_TRUE(PlayThrough(Action(platform::InputAction::Kind::LookAt, 0, kClosetFront)));
    const GameObject& padlock = closet->LockOnChockey->gameObject();
    const struct {
        const char* faced;
        Vector3 at;
        const GameObject* hit;
    } faces[] = {{"the closet", kClosetFront, &closet->gameObject()},
                 {"its padlock", padlock.transform().position() + Vector3{0.02f, 0, -0.04f}, &padlock}};  // its face
    for (const auto& f : faces) {
        SCOPED_TRACE(f.faced);
        char look[96];
        std::snprintf(look, sizeof look, R"([{"lookAt": [%.3f, %.3f, %.3f]}])", static_cast<double>(f.at.x),
                      static_cast<double>(f.at.y), static_cast<double>(f.at.z));
        PlayActions(look, 30);
        ASSERT_FALSE(HasFatalFailure());
        int offered = 0, focused = 0, seen = 0;
        Hold(1.5, [&] {
            seen += scanner->objectUnderView.get() == f.hit ? 1 : 0;
            offered += button->interactable ? 1 : 0;
            focused += hud->isCrossHairFocused ? 1 : 0;
        });
        EXPECT_GT(seen, 0) << "the view rests on it, not on "
                           << (scanner->objectUnderView ? scanner->objectUnderView->transform().Path() : "nothing");
        EXPECT_EQ(offered, 0) << "frames on which the button was pressable";
        EXPECT_EQ(focused, 0) << "frames on which the crosshair was focused";
    }
    EXPECT_EQ(hub->inventoryManager->currentItem.get(), nullptr) << "the hands stayed empty";
}

// Played by the runner, the timeline tells the same: the press at the locked closet sounds
// nothing, the one at the opened closet plays its opening clip, the next its closing clip.
TEST(BlueClosetTimeline, TheClosetPlaysItsOpeningAndClosingClipsAndNothingWhileLocked) {
    testsupport::TempDir temp;
    const testsupport::RunResult r = testsupport::Runner(
        "play --scene GamePlay --episode 1 --level 3 --variant B --seed 7 --seconds 35 --script " +
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + kScript + " --save " + (temp.path() / "prefs.db").string());
    ASSERT_EQ(r.code, 0) << r.out;
    // What each press of the interact button set off in its own frame.
    const std::vector<std::string> pressed = testsupport::SoundsOfEachPress(r.out);
    const std::vector<std::string> expected = {
        "Play SoundManager/Effects OpenDoor",     // the bedroom door
        "",                                       // the locked closet
        "",                                       // the key taken (its sound comes with the flight's end)
        "Play SoundManager/Effects Drop",         // the key applied to the padlock
        "Play SoundManager/Effects ClosetOpen",   // the closet opened
        "Play SoundManager/Effects ClosetClose",  // and closed
    };
    EXPECT_EQ(pressed, expected) << r.out;
}

}  // namespace
