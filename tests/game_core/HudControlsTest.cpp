/*
 * Drives the HUD's on-screen controls in a loaded gameplay scene and checks what the player would
 * see or trigger. A test calls an operation on `hud`, then reads the outcome back from scene
 * objects found by path, from public HUD fields, from the log or from the saved preferences.
 * Switches of visibility are read at once, while slides, pulses and typed texts are read after
 * `world().Step` has moved the clock past the time they need. Objects are found by their scene
 * path, so moving or renaming one in the scene breaks these tests too.
 */
#include "game_core/state/CentralVariables.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/ScaleAnim.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "support/GamePlayScene.h"

namespace {

using E = HUDElementsID;

class HudControls : public GamePlayScene {
protected:
    /// The elements ShowUIElements governs, by scene path.
    const std::vector<std::string> governed = {
        "HUD/HUDItems/InteractButton", "HUD/HUDItems/DropButton",   "HUD/JoyStick",    "HUD/TouchPad",   "HUD/PauseButton",
        "HUD/HUDItems/CrouchButton",   "HUD/HUDItems/JumpButton",   "HUD/EnergyPanel", "HUD/StarsPanel", "HUD/HUDItems/HintsButton"};
    // The result keeps the order of `governed`, and the tests compare whole vectors, so an
    // expected list must follow that order too: JoyStick before TouchPad, PauseButton before
    // EnergyPanel.
    std::vector<std::string> ShownElements() {
        std::vector<std::string> out;
        for (const std::string& path : governed)
            if (Shown(path)) out.push_back(path);
        return out;
    }
    // The tray is judged by its Canvas component's enabled flag instead of by `Shown`, which is
    // why it is missing from `governed` and has its own column in the cases.
    bool TrayDrawn() {
        return Object("HUD/InventoryTrayCanvas")->GetComponent<platform::Canvas>()->enabled();
    }
};

TEST_F(HudControls, TheInteractButtonRunsTheListenersBoundWhenItIsPressed) {
    std::vector<std::string> ran;
    // This listener sits on the HUD's own event, not on the button; it must run on each accepted
    // press, and ahead of whatever a target has bound to `onClick`.
    hud->buttonEvent.AddListener([&] { ran.push_back("buttonEvent"); });
    platform::Button& button = *hud->interactButton;
    // It starts greyed: a target the crosshair finds makes it pressable as it binds itself.
    EXPECT_FALSE(button.IsInteractable());
    hud->Toggle_Interact_Btn(true);
    // Declared before the listener because the listener removes itself by this id. It is captured
    // by reference, so at the press it holds the value AddListener returned, not the 0.
    platform::ListenerId target = 0;
    target = button.onClick.AddListener([&] {
        ran.push_back("target");
        // The target moves on during the press: the change counts from the next press.
        button.onClick.RemoveListener(target);
        button.onClick.AddListener([&] { ran.push_back("next target"); });
    });
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"buttonEvent", "target"}));
    ran.clear();
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"buttonEvent", "next target"}));

    ran.clear();
    // Afterwards a press reaches `buttonEvent` alone: the target's listener is dropped while the
    // HUD's own one stays.
    hud->ButtonForPlacer();
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"buttonEvent"}));
    // The list is not cleared before this press, so a size still at 1 means the switched-off
    // button ran nothing.
    hud->Toggle_Interact_Btn(false);
    button.Click();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(HudControls, ShowUIElementsHidesEveryGovernedElementThenShowsTheListedOnes) {
    struct Case {
        std::vector<E> elements;
        std::vector<std::string> shown;
        bool tray;
    };
    // The rows pin down ids that do not act as their names suggest: STORE_BUTTON brings up the
    // stars panel, while STARPANEL shows none of the governed elements. ALL_ELEMENTS wins over a
    // single id listed beside it, and the empty list hides everything, the tray included.
    const std::vector<Case> cases = {
        {{}, {}, false},
        {{E::ALL_ELEMENTS, E::JOYSTICK}, governed, true},
        {{E::JOYSTICK, E::TOUCH_PAD}, {"HUD/JoyStick", "HUD/TouchPad"}, false},
        {{E::STORE_BUTTON}, {"HUD/StarsPanel"}, false},
        {{E::STARPANEL, E::CROSSHAIR, E::ENERGYREFILLBUTTON, E::STORE_ENERGY_PACAKGE}, {}, false},
        {{E::INVENTORY_TRAY, E::ENENRGYBAR, E::PAUSE_BTN}, {"HUD/PauseButton", "HUD/EnergyPanel"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shown));
        // Everything is shown first, so an element found hidden was hidden by the second call and
        // not left that way by the previous case.
        hud->ShowUIElements({E::ALL_ELEMENTS});
        hud->ShowUIElements(c.elements);
        EXPECT_EQ(ShownElements(), c.shown);
        EXPECT_EQ(TrayDrawn(), c.tray);
    }
}

TEST_F(HudControls, FocusElementsPulsesOnlyTheListedElements) {
    auto* interactPulse = Object("HUD/HUDItems/InteractButton")->GetComponent<ScaleAnim>();
    auto* hintsPulse = Object("HUD/HUDItems/HintsButton")->GetComponent<ScaleAnim>();
    // ALL_ELEMENTS does not widen the focus here: the hints button, which is not listed, must stay
    // still.
    hud->FocusElements({E::INTERACTION_BTN, E::ALL_ELEMENTS});
    EXPECT_TRUE(interactPulse->enabled());
    EXPECT_FALSE(hintsPulse->enabled());
    world().Step(0.4);
    // The pulse grows x past 1.1 within 0.4 s but leaves z at 1, so the button is scaled in its
    // plane only.
    EXPECT_GT(interactPulse->transform().localScale().x, 1.1f);
    EXPECT_EQ(interactPulse->transform().localScale().z, 1.0f);
    // A new focus list replaces the old one, so the interact button's pulse has to stop without a
    // separate call.
    hud->FocusElements({E::HINTS_BTN});
    EXPECT_FALSE(interactPulse->enabled());
    EXPECT_TRUE(hintsPulse->enabled());
}

TEST_F(HudControls, TheCrosshairChangesOncePerModeChange) {
    // Green is a marker that the HUD would overwrite if it applied the normal look again; it
    // survives because the crosshair is already in normal mode.
    hud->crosshairImage->color = Color{0, 1, 0, 1};
    hud->ChangeCrossHairToHighlightedMode(false);
    EXPECT_EQ(hud->crosshairImage->color, (Color{0, 1, 0, 1})) << "no change, no effect";
    hud->ChangeCrossHairToHighlightedMode(true);
    EXPECT_EQ(hud->crosshairImage->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(hud->crosshairChild2->color, (Color{1, 0, 0, 1}));
    // The same trick for the highlighted mode: a repeated call that did its work again would bring
    // the scale back from 3 to 1.5.
    hud->crosshairImage->transform().SetLocalScale({3, 3, 3});
    hud->ChangeCrossHairToHighlightedMode(true);
    EXPECT_EQ(hud->crosshairImage->transform().localScale().x, 3.0f);
}

TEST_F(HudControls, TraySlotsShowTheirItemOrTheEmptyFace) {
    // The empty face gets a name so that a cleared slot can be told from one holding a sprite
    // without a name.
    hud->hudSprites.inventoryPrimitiveSprite.name = "EmptySlot";
    hud->AddItemToHud(2, platform::Sprite{"Cake"}, false);
    EXPECT_EQ(hud->inventoryTrayButtons[2]->image()->sprite.name, "Cake");
    EXPECT_TRUE(hud->inventoryTrayButtons[2]->interactable);
    hud->RemoveItemFromHud(2);
    EXPECT_EQ(hud->inventoryTrayButtons[2]->image()->sprite.name, "EmptySlot");
    EXPECT_FALSE(hud->inventoryTrayButtons[2]->interactable);
    hud->RemoveItemFromHud(9);  // no such slot: refused, nothing else changes
    EXPECT_TRUE(platform::Log::Contains("no tray slot 9"));
}

TEST_F(HudControls, ToggleCamHidesThePictureInPictureAndSlidesItsButton) {
    // Both sprites are named here so that the button's normal face and its pressed face can be
    // checked separately after the toggle.
    hud->hudSprites.toggleCamSimpleDisableSprite.name = "CamOff";
    hud->hudSprites.ptoggleCamSimpleDisableSprite.name = "CamOffPressed";
    ASSERT_TRUE(Shown("HUD/SecondaryCameraView"));
    hud->ToggleCam();
    EXPECT_FALSE(hud->isSecondaryCamActive);
    EXPECT_FALSE(Shown("HUD/SecondaryCameraView"));
    EXPECT_EQ(hud->toggleCamBtn->image()->sprite.name, "CamOff");
    EXPECT_EQ(hud->toggleCamBtn->spriteState.pressedSprite.name, "CamOffPressed");
    EXPECT_FALSE(hub->secondaryCamera->enabled());
    // The picture goes at once but the button slides, so its position is compared after 0.6 s and
    // with a small tolerance.
    world().Step(0.6);
    const Vector2 at = hud->toggleCamBtn->GetComponent<platform::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, hud->toggleDisableBtnPos.x, 1e-3);
    EXPECT_NEAR(at.y, hud->toggleDisableBtnPos.y, 1e-3);
}

TEST_F(HudControls, InstructionsAreRoutedByModeAndAModeWithoutAPanelShowsNothing) {
    hud->ShowInstruction("Walk with the stick", InstructionMode::JOYSTICK_MESSAGE);
    EXPECT_TRUE(Shown("HUD/InstructionPanel_JOYSTICK_MESSAGE"));
    // The panel is visible immediately, but its full text is expected only after this wait.
    world().Step(2.2);
    EXPECT_EQ(hud->instructionPanels[0].instructionText->text, "Walk with the stick");

    hud->HideInstructionPanels();
    EXPECT_FALSE(Shown("HUD/InstructionPanel_JOYSTICK_MESSAGE"));

    // The log line is the whole expected outcome for a mode number that has no panel.
    hud->ShowInstructionBy(12, "nowhere");
    EXPECT_TRUE(platform::Log::Contains("no instruction panel for mode 12"));

    hud->ShowInstruction("Label text", InstructionMode::INSTRUCTION_MESSAGE);
    world().Step(1.2);
    EXPECT_EQ(Object("HUD/InstructionText")->GetComponent<platform::Text>()->text, "Label text");
}

TEST_F(HudControls, TheTraySlidesAndItsToggleButtonsSwap) {
    hud->DisableInventoryTray();
    // The two toggle buttons swap as soon as the slide starts, before the clock moves; the tray's
    // own position is checked after 1.6 s.
    EXPECT_TRUE(Shown("HUD/InventoryTrayCanvas/TrayToggleUp"));
    EXPECT_FALSE(Shown("HUD/InventoryTrayCanvas/TrayToggleDown"));
    world().Step(1.6);
    EXPECT_EQ(Object("HUD/InventoryTrayCanvas/InventoryTray")->transform().localPosition(),
              hud->InventoryTrayMovePosition);
    hud->EnableInventoryTray();
    world().Step(1.6);
    EXPECT_EQ(Object("HUD/InventoryTrayCanvas/InventoryTray")->transform().localPosition(), (Vector3{0, 52, 0}));
    EXPECT_TRUE(Shown("HUD/InventoryTrayCanvas/TrayToggleDown"));
}

TEST_F(HudControls, TheStunGunTutorialFreezesTimeAndIsRemembered) {
    hud->showStunGunTutorial();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("HUD/StunGunTutorial"));
    // The tutorial is marked as seen when it is shown, not when it is closed.
    EXPECT_EQ(store().GetInt("StunGun_TUTORIAL", 0), 1);
    hud->hideStunGunTutorial();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("HUD/RunTutorial"));
}

// The stun button's press reads the charges it leaves: with none, the video button takes its
// place in single play; the online match keeps its stun button, its clock must not stop.
TEST_F(HudControls, TheVideoButtonTakesTheStunButtonsPlaceWhenNoChargeIsLeftInSinglePlayOnly) {
    struct Case {
        CentralVariables::gType type;
        int charges;
        bool videoButton;
    };
    for (const Case& c : {Case{CentralVariables::gType::single, 2, false}, Case{CentralVariables::gType::single, 0, true},
                          Case{CentralVariables::gType::multi, 0, false}}) {
        // Packs both inputs into one number for the failure message; the last digit is the charge
        // count.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.charges);
        // The cases share one scene, so both buttons are put back first; otherwise the swap made
        // with no charges in single play would still be there in the online case.
        Object("HUD/HUDItems/StunButton")->SetActive(true);
        Object("HUD/HUDItems/StunRewardedVideoButton")->SetActive(false);
        CentralVariables::GAME_TYPE = c.type;
        PreferenceManager::SetStunCounter(c.charges);
        hud->Stun();
        EXPECT_EQ(Shown("HUD/HUDItems/StunButton"), !c.videoButton);
        EXPECT_EQ(Shown("HUD/HUDItems/StunRewardedVideoButton"), c.videoButton);
    }
    // The game type is static and outlives the test, so it is not left on multi.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
}

}  // namespace
