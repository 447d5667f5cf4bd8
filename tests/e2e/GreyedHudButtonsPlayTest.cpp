// The HUD's buttons that act on something take a press only while there is something to act on:
// the interact button while the crosshair rests on what it can use, the drop button while a
// droppable item is in hand, a tray slot while it holds an item. Played through episode 1
// level 1's own script from a fresh store: before the mouse trap is taken, with it in hand, and
// after it is set down; and with it in hand, once the view has left its placer for the floor.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "player/items/InteractionWithView.h"
#include "player/pupil/PlayerController.h"
#include "support/LevelScene.h"

namespace {

class GreyedHudButtons : public LevelScene {
public:
    GreyedHudButtons() { shippedHouse = true; }
};

TEST_F(GreyedHudButtons, TakeAPressOnlyWithSomethingToActOn) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<platform::LoadError> errors;
    auto script =
        platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level1_mouse_trap.json", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);

    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->inventoryTrayButtons.size(), 4u);
    const std::map<std::string, platform::Button*> buttons = {
        {"InteractButton", hud->interactButton.get()},     {"DropButton", hud->dropItemBtn.get()},
        {"Slot0", hud->inventoryTrayButtons[0].get()},     {"Slot1", hud->inventoryTrayButtons[1].get()},
        {"Slot2", hud->inventoryTrayButtons[2].get()},     {"Slot3", hud->inventoryTrayButtons[3].get()}};

    // Moments of the script: a second after its click on `after` (or at `at` seconds of play
    // when it names none), and which buttons take a press then. The interact button is left
    // out once the crosshair may rest on what it can use.
    struct Moment {
        std::string after;
        double at;
        const char* what;
        std::map<std::string, bool> pressable;
    };
    const std::vector<Moment> moments = {
        {"", 8.0, "before anything is in sight or in hand",
         {{"InteractButton", false}, {"DropButton", false}, {"Slot0", false}, {"Slot1", false}, {"Slot2", false},
          {"Slot3", false}}},
        {"HUD/HUDItems/InteractButton", 0, "with the mouse trap taken and in hand",
         {{"DropButton", true}, {"Slot0", true}, {"Slot1", false}, {"Slot2", false}, {"Slot3", false}}},
        {"HUD/HUDItems/DropButton", 0, "after the trap is set down",
         {{"DropButton", false}, {"Slot0", false}, {"Slot1", false}, {"Slot2", false}, {"Slot3", false}}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        bool clicked = m.after.empty();
        double until = m.after.empty() ? m.at : 0;
        for (int i = 0; i < 60 * 90 && (!clicked || world().time() < until); ++i) {
            script->ApplyDue(world(), [&](const platform::InputAction& a) {
                if (!clicked && a.kind == platform::InputAction::Kind::Click && a.path == m.after) {
                    clicked = true;
                    until = world().time() + 1.0;
                }
            });
            world().RunFrame();
        }
        ASSERT_TRUE(clicked && world().time() >= until) << m.after;
        std::map<std::string, bool> seen;
        for (const auto& [name, expected] : m.pressable) {
            ASSERT_NE(buttons.at(name), nullptr) << name;
            seen[name] = buttons.at(name)->IsInteractable();
        }
        EXPECT_EQ(seen, m.pressable);
    }
}

// The button made pressable for the placer's apply is let go of with the placer: looking from it
// down onto the bare floor, the trap still in hand, leaves the button nothing to apply.
TEST_F(GreyedHudButtons, TheInteractButtonLeavesWithThePlacerTheViewTurnsFrom) {
    Build(1, 1);
    ASSERT_FALSE(HasFatalFailure());
    auto script = LoadShippedScript("ep1_level1_mouse_trap.json");
    ASSERT_TRUE(script);
    ASSERT_NE(hud, nullptr);
    platform::Button* button = hud->interactButton.get();
    ASSERT_NE(button, nullptr);
    InteractionWithView* scanner = hub->playerController->interactionWithView();
    ASSERT_NE(scanner, nullptr);

    // Up to the moment the script would set the trap down: the view rests on its placer.
    const auto dropDue = [&] {
        const platform::InputAction* a = script->current();
        return a && a->kind == platform::InputAction::Kind::Click && a->path == "HUD/HUDItems/DropButton";
    };
    for (int i = 0; i < 60 * 90 && !dropDue(); ++i) {
        script->ApplyDue(world());
        world().RunFrame();
    }
    ASSERT_TRUE(dropDue()) << "the script never comes to setting the trap down";
    ASSERT_TRUE(scanner->IsPlacerMatched && scanner->itemPlacer) << "the crosshair is not on the trap's placer";
    ASSERT_TRUE(button->IsInteractable());

    // He looks down at the floor before his feet instead, and holds still.
    PlayActions(R"([{"lookAt": [-5.0, 0.0, 3.3]}, {"wait": 0.5}])", 5);
    ASSERT_FALSE(HasFatalFailure());
    // The scan still hits something: the floor, which is nothing he can use.
    ASSERT_NE(scanner->objectUnderView.get(), nullptr) << "the crosshair finds nothing at all";
    EXPECT_EQ(scanner->itemPlacer.get(), nullptr) << scanner->objectUnderView->name();
    EXPECT_EQ(scanner->interactableItem.get(), nullptr) << scanner->objectUnderView->name();
    EXPECT_EQ(scanner->doorScript.get(), nullptr) << scanner->objectUnderView->name();
    EXPECT_FALSE(button->IsInteractable()) << "under the crosshair: " << scanner->objectUnderView->name();
}

}  // namespace
