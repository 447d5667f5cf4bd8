#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "player/doors/DoorManual.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/items/ItemsHolder.h"
#include "player/items/InteractionWithView.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "game_core/hints/HintManager.h"
#include "game_core/level/GameManager.h"
#include "player/locks/DoorLocked.h"
#include "game_core/tutorials/TutorialWayPoints.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "platform/ui/Text.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "player/items/ItemCollection.h"
#include "player/pupil/PlayerController.h"
#include "support/FixtureData.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using Pranklore_5::TutorialsHandler;
using Pranklore_5::TutorialType;
using E = HUDElementsID;

/// The buttons of other panels that a tutorial shows and focuses, by scene path.
const std::vector<std::string> kPanelButtons = {
    "HUD/HintPanel/RevealHintButton", "HUD/HintPanel/CloseButton", "HUD/InventoryTrayCanvas/OpenStoreButton",
    "HUD/EnergyPanel/EnergyBar/RefillButton"};

/// The shipped tutorial level, episode 1 level 1, played past its intro cutaway (which holds the
/// pupil still for its first 7.4 s), with the pupil's own controls driven as a player would. The
/// test tutorial stands in for the level's own one, which the cases that place it remove first.
class StepTutorialPlay : public LevelScene {
public:
    StepTutorialPlay() { shippedHouse = true; }
    void SetUp() override {
        LevelScene::SetUp();
        if (HasFatalFailure()) return;
        // Look but do not walk, walk but do not look (the level's mark), one that shows only the
        // interact button, then a look step and a footstep step that only a test starts. Its
        // points stand 3 m behind and 1.5 m ahead of its root.
        content_->AddTemplate("Tutorials/TestTutorial",
                              testsupport::ReadTestDataText("Resources/Tutorials/TestTutorial.json"));
    }

    void PlayPastIntro() {
        Build(1, 1);
        ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)");
        // The level's own tutorial would start its first step 8 s in: only one tutorial runs.
        GameObject* shipped = Object("Ep1Level1(Clone)/Tutorial");
        ASSERT_NE(shipped, nullptr);
        world().Destroy(shipped);
        world().Step(9);
        TakePlayer();
    }
    void TakePlayer() {
        player = hub->playerController.get();
        ASSERT_NE(player, nullptr);
        movement = player->controller3DExample.get();
        look = hub->playerCam->GetComponent<CameraFollowExample>();
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(look, nullptr);
    }
    /// Plays the level's committed input script until `seconds` of play have passed.
    void PlayScriptUntil(platform::InputScript& script, double seconds) {
        while (world().unscaledTime() < seconds) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
        }
    }
    /// Degrees between the player camera's view and the way to `target`.
    float DegreesOffView(const GameObject& target) {
        const Transform& camera = hub->playerCam->transform();
        return platform::Quat::Angle(camera.rotation(),
                                     platform::Quat::LookRotation(target.transform().position() - camera.position()));
    }
    /// The tutorial placed in the level at the pupil's feet, facing his way, as a level carries it.
    TutorialsHandler* PlaceTutorial() {
        GameObject* root = world().Instantiate("Tutorials/TestTutorial", player->transform().position(),
                                               player->transform().rotation(), &level()->transform());
        return root ? root->GetComponent<TutorialsHandler>() : nullptr;
    }
    /// Metres the pupil moves with the joystick held forward for `seconds`; then he is put back.
    float Walked(double seconds) {
        const Vector3 before = player->transform().position();
        hud->joystickControl->SetAxes(0, 1);
        world().Step(seconds);
        hud->joystickControl->SetAxes(0, 0);
        Vector3 moved = player->transform().position() - before;
        moved.y = 0;
        player->transform().SetPosition(before);
        Frames(2);
        return std::sqrt(platform::SqrMagnitude(moved));
    }
    /// Degrees the view turns with a finger dragging the look pad sideways for `seconds`; then it
    /// is turned back.
    float Turned(double seconds) {
        Transform& pivot = *look->transform().parent();
        const Quaternion before = pivot.rotation();
        platform::TouchPad& pad = *hud->touchControls;
        pad.Press();
        pad.SetAxes(1, 0);
        world().Step(seconds);
        pad.Release();
        const float degrees = platform::Quat::Angle(before, pivot.rotation());
        pivot.SetRotation(before);
        return degrees;
    }
    bool Pulsing(const std::string& path) {
        GameObject* o = Object(path);
        auto* pulse = o ? o->GetComponent<ScaleAnim>() : nullptr;
        return pulse && pulse->enabled();
    }

    PlayerController* player = nullptr;
    Controller3DExample* movement = nullptr;
    CameraFollowExample* look = nullptr;
};

TEST_F(StepTutorialPlay, EachStepsOwnFlagsDecideWalkingAndLookingAndItsLevelMarkMakesTheNextPlayTheReplay) {
    PlayPastIntro();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(Walked(0.3), 0.5f) << "the pupil walks once the intro is over";
    TutorialsHandler* handler = PlaceTutorial();
    ASSERT_NE(handler, nullptr);
    GameObject* walkPoint = Object("Ep1Level1(Clone)/TestTutorial(Clone)/WalkPoint");
    ASSERT_NE(walkPoint, nullptr);

    // Step 1 shows the joystick and the pad, but stops his walking.
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::MOVEMENT_TUTORIAL));
    EXPECT_TRUE(Shown("HUD/JoyStick"));
    EXPECT_FALSE(movement->isActive);
    EXPECT_TRUE(look->isActive);
    EXPECT_LT(Walked(0.5), 0.01f);
    EXPECT_GT(Turned(0.5), 5.0f);

    // He is carried into the point behind him: the step completes, but it is not the level's mark.
    player->transform().SetPosition(walkPoint->transform().position());
    Frames(5);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::COLLECT_ITEM_TUTORIAL));
    EXPECT_EQ(store().GetInt("MOVEMENT_TUTORIAL", 0), 1);
    EXPECT_FALSE(store().HasKey("ITLP0"));

    // Step 2 shows the pad too, but stops his look; he walks forward into the point ahead.
    EXPECT_TRUE(Shown("HUD/TouchPad"));
    EXPECT_TRUE(movement->isActive);
    EXPECT_FALSE(look->isActive);
    EXPECT_LT(Turned(0.5), 0.01f);
    hud->joystickControl->SetAxes(0, 1);
    for (int frame = 0; frame < 300 && handler->CurrentTutorialIs(TutorialType::COLLECT_ITEM_TUTORIAL); ++frame)
        Frames(1);
    hud->joystickControl->SetAxes(0, 0);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::PLACE_ITEM_TUTORIAL)) << "the pupil walked into the point";
    EXPECT_EQ(store().GetInt("ITLP0", 0), 1) << "the level's mark step stores the tutorial level as played";

    // Step 3 shows neither the joystick nor the pad: he stays where he is.
    EXPECT_FALSE(Shown("HUD/JoyStick"));
    EXPECT_LT(Walked(0.5), 0.01f);
    EXPECT_LT(Turned(0.5), 0.01f);

    Replay();
    EXPECT_EQ(BuiltName(), "Ep1Level1B(Clone)") << "a played tutorial level is built as its replay";
}

TEST_F(StepTutorialPlay, AStepShowsAndPulsesTheButtonsOfTheHintPanelTheTrayAndTheEnergyBar) {
    PlayPastIntro();
    ASSERT_FALSE(HasFatalFailure());
    TutorialsHandler* handler = PlaceTutorial();
    ASSERT_NE(handler, nullptr);
    for (const std::string& path : kPanelButtons) {
        EXPECT_FALSE(Shown(path)) << path << ": the first step does not show it";
        EXPECT_FALSE(Pulsing(path)) << path;
    }

    handler->CompleteCurrentTutorial();
    handler->StartTutorial(TutorialType::COLLECT_ITEM_TUTORIAL);
    EXPECT_TRUE(Shown("HUD/HintPanel/RevealHintButton"));
    EXPECT_TRUE(Shown("HUD/HintPanel/CloseButton"));
    EXPECT_TRUE(Shown("HUD/InventoryTrayCanvas/OpenStoreButton"));
    EXPECT_TRUE(Shown("HUD/StarsPanel")) << "the open-store button brings the star panel";
    EXPECT_FALSE(Shown("HUD/EnergyPanel/EnergyBar/RefillButton")) << "energy never runs out";
    for (const std::string& path : kPanelButtons) EXPECT_TRUE(Pulsing(path)) << path;
    EXPECT_FALSE(Pulsing("HUD/HUDItems/InteractButton"));

    // The end of the tutorial brings every element back but the refill button, and stops every pulse.
    handler->CompleteCurrentTutorials();
    EXPECT_TRUE(Shown("HUD/HintPanel/RevealHintButton"));
    EXPECT_TRUE(Shown("HUD/HintPanel/CloseButton"));
    EXPECT_TRUE(Shown("HUD/InventoryTrayCanvas/OpenStoreButton"));
    EXPECT_FALSE(Shown("HUD/EnergyPanel/EnergyBar/RefillButton"));
    for (const std::string& path : kPanelButtons) EXPECT_FALSE(Pulsing(path)) << path;
    EXPECT_GT(Walked(0.3), 0.5f);
    EXPECT_GT(Turned(0.3), 5.0f);
}

TEST_F(StepTutorialPlay, AFingerHeldOnThePadInTheLookStepLeadsToTheFootstepStep) {
    PlayPastIntro();
    ASSERT_FALSE(HasFatalFailure());
    TutorialsHandler* handler = PlaceTutorial();
    ASSERT_NE(handler, nullptr);
    handler->StartTutorial(TutorialType::LOOK_CAMERA_TUTORIAL);  // as a point would
    platform::TouchPad& pad = *hud->touchControls;
    pad.Press();
    world().Step(0.3);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::LOOK_CAMERA_TUTORIAL)) << "not before 0.5 s";
    world().Step(0.4);
    pad.Release();
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::FOOTSTEP_TUTORIAL));
    EXPECT_EQ(store().GetInt("LOOK_CAMERA_TUTORIAL", 0), 1);
}

TEST_F(StepTutorialPlay, TheHudLetsThePupilWalkAndLookOnlyWithTheJoystickAndThePadItShows) {
    PlayPastIntro();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        std::vector<E> elements;
        bool walks, looks;
    };
    const std::vector<Case> cases = {
        {{}, false, false},
        {{E::INTERACTION_BTN, E::STORE_BUTTON, E::HINTS_BTN}, false, false},
        {{E::JOYSTICK}, true, false},
        {{E::TOUCH_PAD}, false, true},
        {{E::JOYSTICK, E::TOUCH_PAD}, true, true},
        {{E::ALL_ELEMENTS}, true, true},
        {{E::NONE, E::ALL_ELEMENTS}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.elements.size()) + " elements, walks " +
                     ::testing::PrintToString(c.walks));
        hud->ShowUIElements(c.elements);
        EXPECT_EQ(movement->isActive, c.walks);
        EXPECT_EQ(look->isActive, c.looks);
        EXPECT_EQ(Walked(0.3) > 0.3f, c.walks);
        EXPECT_EQ(Turned(0.3) > 5.0f, c.looks);
    }
}

TEST_F(StepTutorialPlay, TheLevelsOwnTutorialWalksItsScriptThroughLookWalkTakeAndTheHintPanelAndOnlyTheFirstPlayHasIt) {
    auto loaded = LoadShippedScript("ep1_level1_mouse_trap.json");
    ASSERT_TRUE(loaded);
    platform::InputScript& script = *loaded;
    Build(1, 1);
    ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)");
    TakePlayer();
    ASSERT_FALSE(HasFatalFailure());
    TutorialsHandler* handler = TutorialsHandler::instance.get();
    ASSERT_NE(handler, nullptr);
    GameObject* trap = Object("Ep1Level1(Clone)/MouseTrap");
    ASSERT_NE(trap, nullptr);

    // The intro cutaway hands the controls back at 7.4 s; only then does the first step start.
    PlayScriptUntil(script, 7.9);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::NONE));

    // Look around: only the pad, and he cannot walk.
    PlayScriptUntil(script, 8.2);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::LOOK_CAMERA_TUTORIAL));
    EXPECT_TRUE(Shown("HUD/TouchPad"));
    EXPECT_FALSE(Shown("HUD/JoyStick"));
    EXPECT_FALSE(Shown("HUD/HUDItems/InteractButton"));
    EXPECT_FALSE(movement->isActive);
    EXPECT_TRUE(look->isActive);
    EXPECT_GT(hub->wayPointMovement->remainingTimeToMoveToPlayer, 19990) << "she is held back while it runs";

    // The pad held for half a second leads to the walk, whose point is switched on for it.
    PlayScriptUntil(script, 9.1);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::FOOTSTEP_TUTORIAL));
    EXPECT_EQ(store().GetInt("LOOK_CAMERA_TUTORIAL", 0), 1);
    EXPECT_TRUE(Shown("HUD/JoyStick"));
    EXPECT_TRUE(movement->isActive);
    EXPECT_TRUE(Shown("Ep1Level1(Clone)/Tutorial/WalkPoint"));

    // On his way the move-forward overlay shows once; the wall by the door puts it away for good.
    PlayScriptUntil(script, 10.2);
    EXPECT_TRUE(Shown("HUD/ForwardJoystickTutorial"));
    // At the wall by the door his view turns to the trap and the interact button pulses.
    PlayScriptUntil(script, 11.9);
    EXPECT_FALSE(Shown("HUD/ForwardJoystickTutorial"));
    EXPECT_EQ(store().GetInt("ForwardTutorial", 0), 1);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::COLLECT_ITEM_TUTORIAL));
    EXPECT_EQ(store().GetInt("FOOTSTEP_TUTORIAL", 0), 1);
    EXPECT_FALSE(Shown("Ep1Level1(Clone)/Tutorial/WalkPoint"));
    EXPECT_TRUE(Shown("HUD/HUDItems/InteractButton"));
    EXPECT_TRUE(Pulsing("HUD/HUDItems/InteractButton"));
    EXPECT_FALSE(Shown("HUD/TouchPad")) << "the view turns by itself in this step";
    EXPECT_LT(DegreesOffView(*trap), 3.0f);

    // Taken: the hint steps. Only the hint button shows, and it pulses; he stands still.
    PlayScriptUntil(script, 13.1);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::HINT_TUTORIAL));
    EXPECT_EQ(store().GetInt("COLLECT_ITEM_TUTORIAL", 0), 1);
    EXPECT_TRUE(Shown("HUD/HUDItems/HintsButton"));
    EXPECT_TRUE(Pulsing("HUD/HUDItems/HintsButton"));
    EXPECT_FALSE(Shown("HUD/JoyStick"));
    EXPECT_FALSE(store().HasKey("ITLP0"));

    // The panel opened leads to the reveal step, the hint revealed to the read step.
    PlayScriptUntil(script, 13.4);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::REVEAL_HINT_TUTORIAL));
    EXPECT_TRUE(Shown("HUD/HintPanel"));
    EXPECT_TRUE(Pulsing("HUD/HintPanel/RevealHintButton"));
    PlayScriptUntil(script, 14.45);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::USE_HINT_TUTORIAL));
    EXPECT_TRUE(Shown("HUD/HintPanel/CloseButton"));

    // Closing the panel ends the whole tutorial: the level is marked played, every element is
    // back, she may come for him again and the handler is gone.
    PlayScriptUntil(script, 14.8);
    EXPECT_EQ(TutorialsHandler::instance.get(), nullptr);
    EXPECT_EQ(store().GetInt("USE_HINT_TUTORIAL", 0), 1);
    EXPECT_EQ(store().GetInt("ITLP0", 0), 1);
    for (const char* path : {"HUD/JoyStick", "HUD/TouchPad", "HUD/HUDItems/InteractButton", "HUD/HUDItems/DropButton"})
        EXPECT_TRUE(Shown(path)) << path;
    EXPECT_TRUE(movement->isActive);
    EXPECT_TRUE(look->isActive);
    EXPECT_FALSE(Pulsing("HUD/HintPanel/CloseButton"));
    EXPECT_LT(hub->wayPointMovement->remainingTimeToMoveToPlayer, 100);

    // The living-room doorway moves the instruction to its last step.
    PlayScriptUntil(script, 19.5);
    EXPECT_EQ(Constant::InstructionsCount, 2);

    PlayScriptUntil(script, 40);
    EXPECT_TRUE(hud->isLevelCompleted) << "the prank still wins the level";

    Replay();
    EXPECT_EQ(BuiltName(), "Ep1Level1B(Clone)");
    EXPECT_EQ(TutorialsHandler::instance.get(), nullptr) << "the replay has no tutorial";
}

// A step's text is typed into its panel over two seconds, and both tutorial levels' scripts move on
// to the next step well within that: the hint panel's reveal, the stock tray's purchase and its
// take-out each start the next step while the last one's text still types into the same panel.
// Every frame a step runs, its panel shows its own text typed so far and nothing else, and the
// steps' texts in the panels end as their own.
TEST_F(StepTutorialPlay, EachStepsPanelShowsOnlyItsOwnTextAsItTypes) {
    struct Case {
        const char* script;
        int level;
    };
    bool first = true;
    for (const Case& c : {Case{"ep1_level1_mouse_trap.json", 1}, Case{"ep1_level2_spoil_breakfast.json", 2}}) {
        SCOPED_TRACE(c.script);
        if (!first) {  // a fresh install again
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        first = false;
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + c.script, errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
        BuildAfterSplash(1, c.level, 7);  // the seed its runs take
        if (HasFatalFailure()) return;
        std::string stepText;  // the running step's, while it runs
        double typedFrom = -1;
        int checked = 0, typingOverLast = 0;
        std::map<std::string, std::string> wrong;  // the first wrong text of each step
        while (world().unscaledTime() < 90 && !hud->isLevelCompleted) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
            TutorialsHandler* handler = TutorialsHandler::instance.get();
            const Pranklore_5::Tutorial* step = handler ? handler->_currentTutorial() : nullptr;
            const int mode = step ? static_cast<int>(step->instructionMode) : 0;
            if (!step || step->isCompleted || step->tutorialText.empty() || mode < 1 || mode > 7) {
                stepText.clear();
                continue;
            }
            if (step->tutorialText != stepText) {
                // Started while the last step's text still typed.
                if (!stepText.empty() && world().time() - typedFrom < 2) ++typingOverLast;
                stepText = step->tutorialText;
                typedFrom = world().time();
                ++checked;
            }
            const std::string panel =
                "HUD/InstructionPanel_" + std::string(platform::EnumName(step->instructionMode)) + "/Text";
            GameObject* label = Object(panel);
            auto* text = label ? label->GetComponent<platform::Text>() : nullptr;
            ASSERT_NE(text, nullptr) << panel;
            if (stepText.compare(0, text->text.size(), text->text) != 0)
                wrong.emplace(stepText, panel + " shows \"" + text->text + "\" in the step of \"" + stepText + "\"");
        }
        EXPECT_GE(checked, 3) << "the script went through the steps";
        EXPECT_GE(typingOverLast, 1) << "a step began while the last one's text still typed";
        for (const auto& [step, w] : wrong) ADD_FAILURE() << w;
    }
}

// The reveal step shows nothing but the panel's reveal button: the hint button, the close
// button and the joystick are away. A player who leaves the panel there by the back key keeps his
// controls, since that close ends the hint steps: he walks, opens the panel again, reads the hint
// and carries the trap to the table as the level's own script does.
TEST_F(StepTutorialPlay, ThePanelLeftByTheBackKeyBeforeTheRevealLeavesThePupilHisControlsAndTheLevelIsStillWon) {
    platform::Json actions = ShippedActions("ep1_level1_mouse_trap.json");
    const std::string reveal = "HUD/HintPanel/RevealHintButton";
    const auto at = std::find_if(actions.begin(), actions.end(), [&](const platform::Json& a) {
        return a.contains("click") && a["click"] == reveal;
    });
    ASSERT_NE(at, actions.end());
    // In place of the reveal: the back key, then the hint button once more, the reveal and the close.
    *at = platform::Json::parse(R"({"key": "Escape"})");
    const platform::Json again = platform::Json::parse(R"([{"wait": 0.5}, {"click": "HUD/HUDItems/HintsButton"},
                                                           {"wait": 0.3}, {"click": "HUD/HintPanel/RevealHintButton"}])");
    actions.insert(at + 1, again.begin(), again.end());
    auto parsed = ParsedScript(actions, "back_key_in_the_reveal_step.json");
    ASSERT_TRUE(parsed);
    platform::InputScript& script = *parsed;
    Build(1, 1);
    ASSERT_EQ(BuiltName(), "Ep1Level1(Clone)");
    TakePlayer();
    ASSERT_FALSE(HasFatalFailure());

    PlayScriptUntil(script, 13.35);
    TutorialsHandler* handler = TutorialsHandler::instance.get();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::REVEAL_HINT_TUTORIAL));
    ASSERT_TRUE(Shown("HUD/HintPanel"));
    EXPECT_EQ(world().Find("HUD/HUDItems/HintsButton"), nullptr) << "the step hides the hint button";

    // The back key closes the panel a frame later, and the hint steps end with it.
    PlayScriptUntil(script, 13.7);
    EXPECT_FALSE(Shown("HUD/HintPanel"));
    EXPECT_FALSE(Shown("HUD/PauseScreen")) << "the key went to the panel";
    EXPECT_EQ(TutorialsHandler::instance.get(), nullptr);
    for (const char* path : {"HUD/JoyStick", "HUD/JoyStick/Stick", "HUD/TouchPad", "HUD/HUDItems/HintsButton",
                             "HUD/HUDItems/InteractButton", "HUD/HUDItems/DropButton"})
        EXPECT_NE(world().Find(path), nullptr) << path << " is not there to use";
    EXPECT_TRUE(movement->isActive);
    EXPECT_TRUE(look->isActive);

    // He opens the panel again, reads the hint, closes it and carries the trap to the table.
    PlayScriptUntil(script, 14.3);
    EXPECT_TRUE(Shown("HUD/HintPanel")) << "the hint button opens the panel again";
    PlayScriptUntil(script, 15.7);
    EXPECT_FALSE(Shown("HUD/HintPanel"));
    EXPECT_EQ(hub->hintManager->hintIndex, 1) << "the hint was read";
    PlayScriptUntil(script, 42);
    EXPECT_TRUE(hud->isLevelCompleted) << "the trap on the table still wins the level";
}

}  // namespace

namespace {

TEST_F(StepTutorialPlay, TheSecondLevelTeachesTheStockTrayAndTheLockPickAndEndsWhenThePadlockComesOff) {
    // From the splash on, as a new player comes: the splash scene holds the item catalog, which
    // prices the lock pick.
    BuildAfterSplash(1, 2);
    if (HasFatalFailure()) return;
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)") << "a new player meets the tutorial variant";
    TakePlayer();
    ASSERT_FALSE(HasFatalFailure());
    world().Step(2);  // the level's locks go on 1.5 s in
    // Her intro cutaway puts the HUD's buttons away until she hands them back.
    for (int frame = 0; frame < 60 * 30 && hub->wayPointMovement->isCameraEnlarged; ++frame) Frames(1);
    ASSERT_FALSE(hub->wayPointMovement->isCameraEnlarged) << "her cutaway never ended";
    TutorialsHandler* handler = TutorialsHandler::instance.get();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->CurrentTutorialIs(TutorialType::NONE));
    Pranklore_5::DoorLocked* padlock = nullptr;
    for (auto* each : platform::FindObjectsOfType<Pranklore_5::DoorLocked>())
        if (each->transform().parent() && each->GetComponentInParent<DoorManual>() &&
            each->GetComponentInParent<DoorManual>()->gameObject().name() == "StoreRoomDoor")
            padlock = each;
    ASSERT_NE(padlock, nullptr) << "the store room's door is locked";
    GameObject* point = Object("Ep1Level2(Clone)/Tutorial/LockedDoorPoint");
    ASSERT_NE(point, nullptr);

    // At the locked door: the tray's stock button pulses, and he may still walk off to use the key.
    player->transform().SetPosition(point->transform().position());
    Frames(5);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::DOOR_LOCK_TUTORIAL));
    EXPECT_TRUE(Pulsing("HUD/InventoryTrayCanvas/OpenStoreButton"));
    EXPECT_TRUE(movement->isActive);
    const int before = PreferenceManager::GetCurrentBalance();

    // The stock button opens the stock in its tutorial layout and pays for exactly one lock pick.
    Object("HUD/InventoryTrayCanvas/OpenStoreButton")->GetComponent<platform::Button>()->Click();
    Frames(1);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::ITEM_PURCHASE_TUTORIAL));
    EXPECT_TRUE(Shown("HUD/GameplayStockInventory"));
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), before + 200);
    const int given = PreferenceManager::GetCurrentBalance();
    GameplayStockInventoryCell* cell = nullptr;
    for (const auto& each : hub->stockInventory->cells)
        if (each && each->cellItem == ItemName::LOCKPICK) cell = each.get();
    ASSERT_NE(cell, nullptr);

    // Bought with those coins, then taken out: the stock closes and the use step starts.
    cell->BtnEvent();
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::ITEM_EQUIP_TUTORIAL));
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), given - 200);
    cell->BtnEvent();
    Frames(2);
    ASSERT_TRUE(handler->CurrentTutorialIs(TutorialType::USE_ITEM_TUTORIIAL));
    EXPECT_FALSE(Shown("HUD/GameplayStockInventory"));
    InventoryManager& inventory = *hub->inventoryManager;
    ASSERT_TRUE(inventory.inventoryItems[0] && inventory.inventoryItems[0]->itemName == ItemName::LOCKPICK)
        << "the pick lies in the first slot of the tray";
    Object("HUD/InventoryTrayCanvas/InventoryTray/Slot0")->GetComponent<platform::Button>()->Click();
    Frames(1);
    ASSERT_TRUE(inventory.currentItem && inventory.currentItem->itemName == ItemName::LOCKPICK) << "now in his hand";

    // Facing the padlock, the drop button puts the pick to it: the lock comes off and the
    // tutorial ends; the level is marked played.
    Transform& pivot = *hub->playerCam->transform().parent();
    for (int frame = 0; frame < 30; ++frame) {
        const Vector3 eye = hub->playerCam->transform().position();
        pivot.SetRotation(platform::Quat::LookRotation(padlock->transform().position() - eye));
        Frames(1);
    }
    ASSERT_EQ(hub->playerController->_interactionWithView->objectUnderView.get(), &padlock->gameObject())
        << "the crosshair rests on the padlock";
    Object("HUD/HUDItems/DropButton")->GetComponent<platform::Button>()->Click();
    Frames(3);
    EXPECT_EQ(TutorialsHandler::instance.get(), nullptr);
    EXPECT_EQ(store().GetInt("USE_ITEM_TUTORIIAL", 0), 1);
    EXPECT_EQ(store().GetInt("ITLP1", 0), 1);
    EXPECT_FALSE(padlock->GetComponentInParent<DoorManual>() && padlock->transform().parent());
    EXPECT_TRUE(Shown("HUD/JoyStick"));
    EXPECT_NE(world().Find("HUD/JoyStick/Stick"), nullptr) << "the stick the stock panel put away is back";
    EXPECT_TRUE(Shown("HUD/HUDItems/HintsButton"));

    Replay();
    EXPECT_EQ(BuiltName(), "Ep1Level2B(Clone)") << "the replay has no tutorial";
    EXPECT_EQ(TutorialsHandler::instance.get(), nullptr);
}

// The shipped script of the second level, from the splash on as a new player comes: on its way
// up the hall to the store room he meets the energy bar, buys a drink in the store with the coins
// the tutorial gives him, and goes on to the lock-pick steps and the win.
TEST_F(StepTutorialPlay, TheSecondLevelsScriptMeetsTheEnergyBarAndBuysTheStoresDrinkInTheHallThenStillWins) {
    auto loaded = LoadShippedScript("ep1_level2_spoil_breakfast.json");
    ASSERT_TRUE(loaded);
    platform::InputScript& script = *loaded;
    BuildAfterSplash(1, 2, 7);  // the seed its runs take
    if (HasFatalFailure()) return;
    ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
    TakePlayer();
    ASSERT_FALSE(HasFatalFailure());
    TutorialsHandler* handler = TutorialsHandler::instance.get();
    ASSERT_NE(handler, nullptr);
    GameObject* point = Object("Ep1Level2(Clone)/Tutorial/EnergyPoint");
    ASSERT_NE(point, nullptr);
    const int coins = PreferenceManager::GetCurrentBalance();
    ASSERT_LT(coins, StoreMenu::singleDrinkPrice) << "a new player cannot pay for the drink himself";
    const std::string storePanel = "StoreMenu/StoreTabsMenu";
    const auto playUntil = [&](const std::function<bool()>& reached, double seconds) {
        for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end && !reached();) {
            script.ApplyDue(world(), nullptr);
            world().RunFrame();
        }
        return reached();
    };
    const auto typedSoFar = [&](const std::string& path, const std::string& whole) {
        GameObject* label = Object(path);
        auto* text = label ? label->GetComponent<platform::Text>() : nullptr;
        return text && !text->text.empty() && whole.compare(0, text->text.size(), text->text) == 0;
    };

    // Up the hall: the point starts the energy step, its text in the energy refill panel.
    ASSERT_TRUE(playUntil([&] { return handler->CurrentTutorialIs(TutorialType::ENERGY_TUTORIAL); }, 60))
        << "the script never met the energy step";
    Vector3 off = player->transform().position() - point->transform().position();
    off.y = 0;
    EXPECT_LT(std::sqrt(platform::SqrMagnitude(off)), 1.5f) << "it starts where he walks into the point";
    EXPECT_TRUE(Shown("HUD/InstructionPanel_ENERGY_REFIL_MESSAGE"));
    EXPECT_TRUE(Shown("HUD/EnergyPanel"));
    EXPECT_TRUE(Shown("HUD/EnergyPanel/EnergyBar/StoreButton"));
    EXPECT_FALSE(Shown("HUD/EnergyPanel/EnergyBar/RefillButton")) << "energy never runs out";
    EXPECT_TRUE(Pulsing("HUD/EnergyPanel/EnergyBar/RefillButton"));
    EXPECT_FALSE(Shown("HUD/StarsPanel"));
    EXPECT_FALSE(Shown(storePanel));
    EXPECT_TRUE(movement->isActive);
    EXPECT_GT(hub->wayPointMovement->remainingTimeToMoveToPlayer, 19990) << "she is held back while it runs";
    EXPECT_EQ(store().GetInt("ENERGY_TUTORIAL", 0), 0);

    // The bar's store button ends it: the store opens on its energy tab, and the store step gives
    // exactly the drink's price, its text in the store's message box.
    ASSERT_TRUE(playUntil([&] { return handler->CurrentTutorialIs(TutorialType::STORE_TUTORIAL); }, 5));
    EXPECT_EQ(store().GetInt("ENERGY_TUTORIAL", 0), 1);
    EXPECT_EQ(store().GetInt("STORE_TUTORIAL", 0), 0);
    EXPECT_TRUE(Shown(storePanel));
    EXPECT_TRUE(Shown(storePanel + "/TabsPanel/EnergyMenu"));
    EXPECT_FALSE(Shown("HUD/InstructionPanel_ENERGY_REFIL_MESSAGE"));
    EXPECT_TRUE(Shown(storePanel + "/TutorialInstructionBox"));
    playUntil([] { return false; }, 0.2);
    EXPECT_TRUE(typedSoFar("HUD/InstructionPanel_ENERGY_REFIL_MESSAGE/Text",
                           "Low energy slows you down. The bar at the top is yours: tap its store button for a "
                           "drink that fills it"));
    EXPECT_TRUE(typedSoFar(storePanel + "/TutorialInstructionBox/TutorialText", "Here are coins for one drink: buy it"));
    EXPECT_TRUE(Pulsing(storePanel + "/TabsPanel/EnergyPackage"));
    EXPECT_FALSE(Pulsing("HUD/EnergyPanel/EnergyBar/RefillButton"));
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), coins + StoreMenu::singleDrinkPrice);

    // Buying the drink with them ends the store step and closes the store.
    ASSERT_TRUE(playUntil([&] { return store().GetInt("STORE_TUTORIAL", 0) == 1; }, 5)) << "the drink was never bought";
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), coins);
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK), 0) << "the drink went into the bar";
    EXPECT_TRUE(PreferenceManager::IsEnergyTutorialPlayed());
    EXPECT_FALSE(Shown(storePanel));
    EXPECT_FALSE(Shown(storePanel + "/TutorialInstructionBox"));
    EXPECT_TRUE(movement->isActive) << "he walks on";

    // On to the locked door, whose point starts the lock pick's steps.
    GameObject* door = Object("Ep1Level2(Clone)/Tutorial/LockedDoorPoint");
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(playUntil([&] { return handler->CurrentTutorialIs(TutorialType::DOOR_LOCK_TUTORIAL); }, 20));
    off = player->transform().position() - door->transform().position();
    off.y = 0;
    EXPECT_LT(std::sqrt(platform::SqrMagnitude(off)), 1.5f);
    EXPECT_TRUE(Pulsing("HUD/InventoryTrayCanvas/OpenStoreButton"));
    EXPECT_FALSE(Pulsing(storePanel + "/TabsPanel/EnergyPackage"));

    // The prank still wins the level, which is then played: the replay has neither step.
    ASSERT_TRUE(playUntil([&] { return hud->isLevelCompleted; }, 120)) << "the prank no longer wins the level";
    EXPECT_EQ(store().GetInt("ITLP1", 0), 1);
    Replay();
    EXPECT_EQ(BuiltName(), "Ep1Level2B(Clone)");
    EXPECT_EQ(Object("Ep1Level2B(Clone)/Tutorial/EnergyPoint"), nullptr);
}

// A first play left after the drink (not yet marked played) is built again as the first variant;
// its energy step, once done, neither starts again nor pays for another drink.
TEST_F(StepTutorialPlay, TheSecondLevelsFirstPlayAgainSkipsTheEnergyStepOnceItIsDone) {
    BuildAfterSplash(1, 2, 7);
    if (HasFatalFailure()) return;
    TakePlayer();
    ASSERT_FALSE(HasFatalFailure());
    const auto pastIntro = [&] {
        world().Step(2);  // her cutaway starts as the level does and holds the HUD's buttons
        PastIntroCutaway();
        ASSERT_FALSE(hub->wayPointMovement->isCameraEnlarged) << "her cutaway never ended";
    };
    pastIntro();
    ASSERT_FALSE(HasFatalFailure());
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "the next first play" : "the first play");
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
        TutorialsHandler* handler = TutorialsHandler::instance.get();
        ASSERT_NE(handler, nullptr);
        GameObject* point = Object("Ep1Level2(Clone)/Tutorial/EnergyPoint");
        ASSERT_NE(point, nullptr);
        const int coins = PreferenceManager::GetCurrentBalance();
        player->transform().SetPosition(point->transform().position());
        Frames(5);
        EXPECT_EQ(handler->CurrentTutorialIs(TutorialType::ENERGY_TUTORIAL), !again);
        Object("HUD/EnergyPanel/EnergyBar/StoreButton")->GetComponent<platform::Button>()->Click();
        Frames(1);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), coins + (again ? 0 : StoreMenu::singleDrinkPrice));
        Object("StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu/OneDrinkForCoins")->GetComponent<platform::Button>()->Click();
        Frames(1);
        EXPECT_EQ(store().GetInt("STORE_TUTORIAL", 0), 1);
        EXPECT_FALSE(store().HasKey("ITLP1"));
        Replay();
        if (HasFatalFailure()) return;
        TakePlayer();
        pastIntro();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The second level's script up to its store step, which it then ends by buying the drink or by
// closing the store, by its close button or by the back key. Either way the step is over: every
// HUD control is back at once, not only at the lock step, and the coins given for the drink stay
// only as the drink bought. A close takes them back as a spend is taken, with its own resource
// event; the balance the store keeps always moves by what the events report. Neither end gives or
// takes anything at a later close, and the store opened later closes by the back key too.
TEST_F(StepTutorialPlay, TheSecondLevelsStoreStepEndsWithTheDrinkOrTheStoresCloseAndKeepsNoCoinsForADrinkNotBought) {
    using platform::sdk::AnalyticsEventKind;
    using platform::sdk::ResourceFlow;
    const char* const drinkButton = "StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu/OneDrinkForCoins";
    const char* const closeButton = "StoreMenu/StoreTabsMenu/UpperStrip/CloseButton";
    const char* const storeButton = "HUD/EnergyPanel/EnergyBar/StoreButton";
    const std::vector<std::string> stepHides = {"HUD/HUDItems/HintsButton", "HUD/PauseButton",
                                                "HUD/HUDItems/CrouchButton", "HUD/HUDItems/JumpButton"};
    struct Case {
        const char* what;
        const char* ends;  // the action that ends the store step, in place of the drink's press
        bool bought;
    };
    bool first = true;
    for (const Case& c :
         {Case{"the store closed without the drink", R"({"click": "StoreMenu/StoreTabsMenu/UpperStrip/CloseButton"})",
               false},
          Case{"the store left by the back key", R"({"key": "Escape"})", false},
          Case{"the drink bought", R"({"click": "StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu/OneDrinkForCoins"})",
               true}}) {
        SCOPED_TRACE(c.what);
        if (!first) {  // a fresh install again
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        first = false;
        const nlohmann::json shipped = ShippedActions("ep1_level2_spoil_breakfast.json");
        ASSERT_TRUE(shipped.is_array());
        nlohmann::json played = nlohmann::json::array();
        for (const nlohmann::json& action : shipped) {
            // Up to the lock step's stock button, the drink's press made the case's own.
            if (action.value("click", "") == "HUD/InventoryTrayCanvas/OpenStoreButton") break;
            played.push_back(action.value("click", "") == drinkButton ? nlohmann::json::parse(c.ends) : action);
        }
        auto script = ParsedScript(played, "store_step.json");
        ASSERT_TRUE(script);

        BuildAfterSplash(1, 2, 7);
        if (HasFatalFailure()) return;
        ASSERT_EQ(BuiltName(), "Ep1Level2(Clone)");
        TakePlayer();
        ASSERT_FALSE(HasFatalFailure());
        TutorialsHandler* handler = TutorialsHandler::instance.get();
        ASSERT_NE(handler, nullptr);
        // Some coins of his own, fewer than the drink's price, so a take-back beyond the gift shows.
        const int own = 30;
        PreferenceManager::SetCurrentBalance(own);
        platform::sdk::Analytics::Current().ClearEvents();
        const auto coinEvents = [] {
            long long moved = 0;
            std::vector<const platform::sdk::AnalyticsEvent*> found;
            for (const auto& e : platform::sdk::Analytics::Current().Events())
                if (e.kind == AnalyticsEventKind::Resource && e.currency == "金币") {
                    moved += e.flow == ResourceFlow::Source ? static_cast<long long>(e.amount)
                                                            : -static_cast<long long>(e.amount);
                    found.push_back(&e);
                }
            return std::make_pair(moved, found);
        };
        const auto playUntil = [&](const std::function<bool()>& reached, double seconds) {
            for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end && !reached();) {
                script->ApplyDue(world(), nullptr);
                world().RunFrame();
            }
            return reached();
        };

        ASSERT_TRUE(playUntil([&] { return handler->CurrentTutorialIs(TutorialType::STORE_TUTORIAL); }, 70))
            << "the script never got to the store step";
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), own + StoreMenu::singleDrinkPrice);
        for (const std::string& button : stepHides) EXPECT_FALSE(Shown(button)) << button << " in the store step";

        ASSERT_TRUE(playUntil([&] { return !Shown("StoreMenu/StoreTabsMenu"); }, 5)) << "the store never closed";
        Frames(1);
        EXPECT_EQ(store().GetInt("STORE_TUTORIAL", 0), 1) << "the step is over";
        for (const std::string& button : stepHides) EXPECT_TRUE(Shown(button)) << button << " is back at once";
        EXPECT_FALSE(Pulsing("StoreMenu/StoreTabsMenu/TabsPanel/EnergyPackage"));
        EXPECT_TRUE(movement->isActive);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), own) << "the gift stays only as the drink";
        EXPECT_EQ(store().GetInt("CURRENTBALANCE", -1), own);
        EXPECT_EQ(PreferenceManager::IsEnergyTutorialPlayed(), c.bought) << "the drink is drunk only when bought";
        {
            const auto [moved, found] = coinEvents();
            EXPECT_EQ(moved, 0) << "the stored balance moved by what the events report";
            ASSERT_EQ(found.size(), 2u);
            EXPECT_EQ(found[0]->flow, ResourceFlow::Source);
            EXPECT_EQ(found[0]->itemType, "Tutorial");
            EXPECT_EQ(found[1]->flow, ResourceFlow::Sink);
            EXPECT_EQ(found[1]->amount, static_cast<float>(StoreMenu::singleDrinkPrice));
            EXPECT_EQ(found[1]->itemType, c.bought ? Constant::Store : std::string("Tutorial"));
            EXPECT_EQ(found[1]->itemId, c.bought ? std::string("Pack of 1 Energy") : TutorialsHandler::drinkNotBought);
        }

        // The store opened and closed again by the player moves no coins.
        Object(storeButton)->GetComponent<platform::Button>()->Click();
        Frames(1);
        ASSERT_TRUE(Shown("StoreMenu/StoreTabsMenu"));
        Object(closeButton)->GetComponent<platform::Button>()->Click();
        Frames(1);
        EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu"));
        Object(storeButton)->GetComponent<platform::Button>()->Click();
        Frames(1);
        ASSERT_TRUE(Shown("StoreMenu/StoreTabsMenu"));
        platform::Input::system().PressKey(platform::KeyCode::Escape);
        Frames(1);
        EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu")) << "the back key closes a store opened after the step";
        EXPECT_FALSE(Shown("HUD/PauseScreen")) << "the key went to the store";
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), own);
        EXPECT_EQ(coinEvents().second.size(), 2u);

        // He walks on to the locked door, whose point starts the lock step.
        EXPECT_TRUE(playUntil([&] { return handler->CurrentTutorialIs(TutorialType::DOOR_LOCK_TUTORIAL); }, 20));
    }
}

// The same script played by the runner from a fresh store: the level is won, and the store keeps
// both steps' done-flags and the played mark, so the next play is the replay without them.
TEST(SecondLevelsScript, WinsTheTutorialVariantAndLeavesTheEnergyAndStoreFlagsAndThePlayedMark) {
    testsupport::TempDir temp;
    const std::string save = " --save " + (temp.path() / "prefs.db").string();
    const testsupport::RunResult run = testsupport::Runner(
        "play --scene GamePlay --episode 1 --level 2 --seconds 150 --seed 7 --script " +
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level2_spoil_breakfast.json" + save);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("variant    Ep1Level2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("result     won\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Source 金币 100 Tutorial STORE_TUTORIAL"), std::string::npos)
        << "the store step pays for the drink";
    for (const char* key : {"ENERGY_TUTORIAL", "STORE_TUTORIAL", "ETP", "ITLP1"}) {
        const testsupport::RunResult stored = testsupport::Runner("prefs" + save + " get " + key);
        EXPECT_EQ(stored.code, 0) << key << ": " << stored.out;
        EXPECT_EQ(stored.out, "1\tInt\n") << key;
    }
    const testsupport::RunResult replay = testsupport::Runner(
        "play --scene GamePlay --episode 1 --level 2 --seconds 5 --seed 7" + save);
    EXPECT_NE(replay.out.find("variant    Ep1Level2B\n"), std::string::npos) << replay.out;
}

// A store step left by the store's close instead of the drink: the next step puts its text away
// with the other instruction panels, so the store, opened again once the tutorial is over, shows
// no leftover lesson.
TEST(SecondLevelsScript, AStoreStepLeftWithoutTheDrinkLeavesNoTextInTheStoreOpenedLater) {
    testsupport::TempDir temp;
    std::ifstream in(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level2_spoil_breakfast.json");
    const nlohmann::json shipped = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(shipped.is_array());
    const auto at = [&](const std::string& suffix) {
        for (std::size_t i = 0; i < shipped.size(); ++i)
            if (shipped[i].value("click", "").ends_with(suffix)) return i;
        return shipped.size();
    };
    const std::size_t drink = at("OneDrinkForCoins"), padlock = at("HUD/HUDItems/DropButton");
    ASSERT_LT(drink, padlock);
    ASSERT_LT(padlock + 1, shipped.size());
    const char* const box = "StoreMenu/StoreTabsMenu/TutorialInstructionBox";
    nlohmann::json script(shipped.begin(), shipped.begin() + static_cast<std::ptrdiff_t>(drink));
    script.push_back({{"waitFor", box}});
    script.push_back({{"click", "StoreMenu/StoreTabsMenu/UpperStrip/CloseButton"}});
    // On through the lock steps to the padlock's opening, which ends the tutorial.
    for (std::size_t i = drink + 1; i <= padlock + 1; ++i) script.push_back(shipped[i]);
    script.push_back({{"click", "HUD/EnergyPanel/EnergyBar/StoreButton"}});
    script.push_back({{"waitFor", "StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu"}});
    script.push_back({{"waitFor", box}});
    testsupport::WriteBytes(temp / "left_store.json", script.dump());
    const testsupport::RunResult run = testsupport::Runner(
        "play --scene GamePlay --episode 1 --level 2 --seconds 70 --seed 7 --script " + (temp / "left_store.json").string() +
        " --save " + (temp.path() / "prefs.db").string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::size_t reopened = run.out.find("input     seen StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu");
    ASSERT_NE(reopened, std::string::npos) << "the store did not open again\n" << run.out;
    EXPECT_EQ(run.out.find(std::string("input     seen ") + box, reopened), std::string::npos)
        << "the store step's text is still in the store\n" << run.out;
}

}  // namespace
