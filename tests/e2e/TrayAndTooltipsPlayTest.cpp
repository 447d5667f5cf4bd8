// What the HUD gives a player in a shipped level, reached the way he reaches it: the tray's slide
// buttons slide the tray away and back, and the tooltips of what he looks at read as texts for
// him, not as the names of objects.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/LevelScene.h"

namespace {

class HudInLevel : public LevelScene {
public:
    HudInLevel() { shippedHouse = true; }

    /// A finger on the object at `path`: a tap reaches only a control that is on screen.
    void TapOn(const std::string& path) {
        GameObject* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        platform::Input::system().Tap({0, 0}, object);
        Frames(2);
    }
    Vector3 TrayAt() { return Object("HUD/InventoryTrayCanvas/InventoryTray")->transform().localPosition(); }
};

TEST_F(HudInLevel, TheTraysSlideButtonsSlideItAwayAndBack) {
    BuildVariantNamed(1, 3, "Ep1Level3(Clone)");
    // The tray shows once her intro and her first walk are over.
    PlayActions(R"([{"wait": 7}])", 10);
    const auto* tray = Object("HUD/InventoryTrayCanvas")->GetComponent<platform::Canvas>();
    while (!tray->enabled() && world().unscaledTime() < 40) world().RunFrame();
    ASSERT_TRUE(tray->enabled()) << "the tray never showed";
    ASSERT_TRUE(Shown("HUD/InventoryTrayCanvas/TrayToggleDown"));
    ASSERT_FALSE(Shown("HUD/InventoryTrayCanvas/TrayToggleUp"));

    TapOn("HUD/InventoryTrayCanvas/TrayToggleDown");
    world().Step(1.6);
    EXPECT_EQ(TrayAt(), hud->InventoryTrayMovePosition) << "the tray slid away";
    EXPECT_EQ(Object("HUD/InstructionText")->transform().localPosition(), hud->InstructionMovePosition);
    EXPECT_TRUE(Shown("HUD/InventoryTrayCanvas/TrayToggleUp"));
    EXPECT_FALSE(Shown("HUD/InventoryTrayCanvas/TrayToggleDown"));

    TapOn("HUD/InventoryTrayCanvas/TrayToggleUp");
    world().Step(1.6);
    EXPECT_EQ(TrayAt(), hud->InventoryTrayOldPosition) << "the tray came back";
    EXPECT_EQ(Object("HUD/InstructionText")->transform().localPosition(), hud->InstructionTextOldPosition);
    EXPECT_TRUE(Shown("HUD/InventoryTrayCanvas/TrayToggleDown"));
    EXPECT_FALSE(Shown("HUD/InventoryTrayCanvas/TrayToggleUp"));
}

struct TooltipCase {
    const char* name;
    int episode, level;
    const char* variant;
    const char* walk;    // walkTo steps from where the level puts him
    const char* lookAt;  // the item, as [x, y, z]
    const char* reads;
};

class Tooltips : public HudInLevel, public ::testing::WithParamInterface<TooltipCase> {};

TEST_P(Tooltips, WhatHeLooksAtIsNamedForAPlayer) {
    const TooltipCase& c = GetParam();
    BuildVariantNamed(c.episode, c.level, c.variant);
    ASSERT_FALSE(HasFatalFailure());
    PlayActions(std::string(R"([{"wait": 7}, )") + c.walk + R"(, {"lookAt": )" + c.lookAt + R"(}, {"wait": 1.5}])", 60);
    EXPECT_TRUE(hud->descriptionBox->activeInHierarchy()) << "no tooltip shows";
    EXPECT_EQ(hud->descriptionText->text, c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Tooltips,
    ::testing::Values(
        TooltipCase{"TheStar", 1, 11, "Ep1Level11(Clone)",
                    R"({"walkTo": [0, -11]}, {"walkTo": [0, -8]}, {"walkTo": [-2.5, -1.2]}, {"walkTo": [-2.5, 1.2]},
                       {"walkTo": [-3, 5]}, {"walkTo": [-5, 3.6]})",
                    "[-5.4, 0.85, 5]", "Star"},
        TooltipCase{"TheEnergyDrink", 1, 11, "Ep1Level11(Clone)",
                    R"({"walkTo": [0, -11]}, {"walkTo": [0, -8]}, {"walkTo": [-2.5, -1.2]}, {"walkTo": [-2.5, 1.2]},
                       {"walkTo": [-3, 5]}, {"walkTo": [-4.6, 3.6]})",
                    "[-4.6, 0.85, 5]", "Energy drink"},
        TooltipCase{"ADoorKey", 1, 3, "Ep1Level3(Clone)", R"({"walkTo": [2.2, -12]})", "[3.0, 0.05, -13]", "Red door key"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
