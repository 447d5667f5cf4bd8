// The explorer's rules, each shown to fail: a small fixture plants the fault a rule names in a
// shipped level (a component that moves the pupil during her cutaway, a panel whose closing
// shows a button, a payment without its event or made twice, a second level end, a freeze with
// nothing to press, a pupil outside the garden, an error line) and the rule reports it; the same
// play without the planted fault breaks nothing. The command itself is played last: its break
// lines, its replays and its exit code.
#include <gtest/gtest.h>

#include <cmath>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "explore/QuietPresses.h"
#include "explore/Rules.h"
#include "explore/Run.h"
#include "game_core/GameCoreFixture.h"
#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/screens/LevelFail.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/MainMenu.h"
#include "menus/levelselect/SpecialLevelScreen.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/input/InputScript.h"
#include "platform/input/TouchPad.h"
#include "platform/core/Content.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/net/NetServicePump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/inventory/InventoryManager.h"
#include "player/pupil/PlayerCheck.h"
#include "player/pupil/PlayerController.h"
#include "services/AdmobAdsManager.h"
#include "services/GDPRPanelHandler.h"
#include "services/MediationHandler.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"
#include "teacher/TeacherEnums.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "player/items/ItemCollection.h"
#include "player/items/InteractionWithView.h"
#include "teacher/routine/Task.h"
#include "player/items/ItemHitReaction.h"
#include "player/pupil/StunnModule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

/// The planted faults: each runs `fault` every frame once `armed`.
class ExploreTestFault : public Behaviour {
    PL_COMPONENT(ExploreTestFault, Behaviour)
public:
    std::function<void()> fault;
    /// Run after the frame's routines (her chase's step among them).
    std::function<void()> late;
    void Update() override {
        if (fault) fault();
    }
    void LateUpdate() override {
        if (late) late();
    }
};
PL_REGISTER(ExploreTestFault)

/// Her alert as her sight's loop may raise it, late in a frame: her chase's first step comes
/// at the next frame's end.
Routine AlertAtTheFrameEnd(NeighbourController& her, GameObject* him) {
    co_await EndOfFrame{};
    her.Alert(him, false);
}

namespace {

using explore::RuleBook;

/// The breaks of `rule`, or of every rule, one line each.
std::string BreaksOf(const RuleBook& rules, const std::string* rule = nullptr) {
    std::string out;
    for (const auto& b : rules.breaks())
        if (!rule || b.rule == *rule) out += b.rule + ": " + b.what + "\n";
    return out;
}

class ExploreRules : public LevelScene {
public:
    ExploreRules() { shippedHouse = true; }

    /// Episode 1 level 3, whose intro cutaway starts with the level, with the rules watching (or
    /// another level; reached from the first scene, with its ad object, when `afterSplash`).
    void Start(int episode = 1, int level = 3, bool afterSplash = false, bool underPanel = false) {
        if (underPanel) {
            PreferenceManager::SetIsPrivacyPolicyShown(0);  // as a store that never answered it
            BuildUnderPrivacyPanel(episode, level);
        } else if (afterSplash) BuildAfterSplash(episode, level);
        else Build(episode, level);
        ASSERT_FALSE(HasFatalFailure());
        rules = std::make_unique<RuleBook>(world());
        rules->AfterFrame();
    }
    void Play(double seconds) {
        for (const double end = world().unscaledTime() + seconds; world().unscaledTime() < end - 1e-6;) {
            world().RunFrame();
            rules->AfterFrame();
        }
    }
    void PlayPastCutaway() {
        Play(0.1);  // it begins with her first step
        ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged) << "her intro cutaway begins";
        for (int i = 0; i < 60 * 40 && hub->wayPointMovement->isCameraEnlarged; ++i) Play(1.0 / 60);
        ASSERT_FALSE(hub->wayPointMovement->isCameraEnlarged) << "her intro cutaway ends";
    }
    /// A press as a player gives it, through an input script's action.
    void Click(const std::string& path) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::array({{{"click", path}}}), "test", errors);
        ASSERT_TRUE(script);
        ASSERT_NE(world().Find(path), nullptr) << path;
        script->ApplyDue(world(), [&](const platform::InputAction& a) { rules->OnAction(a); });
    }
    ExploreTestFault* Plant(std::function<void()> fault) {
        auto* f = world().CreateGameObject("PlantedFault")->AddComponent<ExploreTestFault>();
        f->fault = std::move(fault);
        return f;
    }
    /// A fault that runs `onClose` in the frame after `panel` closes.
    void PlantOnClose(GameObject* panel, std::function<void()> onClose) {
        auto wasOpen = std::make_shared<bool>(false);
        Plant([panel, wasOpen, onClose = std::move(onClose)] {
            if (*wasOpen && !panel->activeInHierarchy()) onClose();
            *wasOpen = panel->activeInHierarchy();
        });
    }
    /// Past her cutaway until the briefing has handed the HUD back, and a second more.
    void PlayIntoPlainPlay() {
        PlayPastCutaway();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 60 * 20 && !world().Find("HUD/HUDItems/HintsButton"); ++i) Play(1.0 / 60);
        Play(1.0);
    }
    /// Into plain play, then the stock tray opened by its button and standing a second on, in
    /// `tray` (with `fault`, if any, done as it closes).
    void OpenTheStockTray(const std::function<void()>& fault, GameObject*& tray) {
        PlayIntoPlainPlay();
        ASSERT_FALSE(HasFatalFailure());
        tray = &hub->stockInventory->gameObject();
        if (fault) PlantOnClose(tray, fault);
        Click("HUD/InventoryTrayCanvas/OpenStoreButton");
        ASSERT_FALSE(HasFatalFailure());
        Play(1.0);
        ASSERT_TRUE(tray->activeInHierarchy());
    }
    /// Level 1 played until its step tutorial's look step has begun (8 s in).
    void PlayIntoTheLookStep() {
        using Pranklore_5::TutorialsHandler;
        for (int i = 0; i < 60 * 20 && !(TutorialsHandler::instance && TutorialsHandler::instance->CurrentTutorialIs(
                                                                           Pranklore_5::TutorialType::LOOK_CAMERA_TUTORIAL));
             ++i)
            Play(1.0 / 60);
        ASSERT_TRUE(TutorialsHandler::instance) << "the look step starts";
    }
    std::string Breaks(const std::string& rule) const { return BreaksOf(*rules, &rule); }
    std::string All() const { return BreaksOf(*rules); }

    /// A case of a rule: what is done to the level (a fault planted, a step the level takes),
    /// none for the level as it plays, and a piece of the break the rule must report then, none
    /// when the rule must not break.
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* seen;
        /// The level of episode 1 it plays, and whether it is reached from the first scene (with
        /// its ad object, so videos play).
        int level = 3;
        bool afterSplash = false;
        /// Reached on a store that never answered the splash's privacy panel: it stands over the level.
        bool underPanel = false;
    };
    /// Each case from a fresh level (the store goes on from the case before): `play` plays it,
    /// doing the case's `fault` where its turn comes; then the rule's breaks are judged.
    void EachCase(const std::string& rule, const std::vector<Case>& cases, const std::function<void(const Case&)>& play) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Start(1, c.level, c.afterSplash, c.underPanel);
            ASSERT_FALSE(HasFatalFailure());
            play(c);
            if (HasFatalFailure()) return;
            const std::string seen = Breaks(rule);
            if (c.seen) EXPECT_NE(seen.find(c.seen), std::string::npos) << All();
            else EXPECT_EQ(seen, "") << All();
        }
    }

    std::unique_ptr<RuleBook> rules;
};

// --- held still ---------------------------------------------------------------------------

TEST_F(ExploreRules, HeldStillBreaksWhenThePupilMovesOrAButtonShowsDuringHerCutaway) {
    EachCase(explore::rule::kHeldStill,
             {
                 {"her cutaway as the level plays it", nullptr, nullptr},
                 {"the pupil moved",
                  [this] {
                      Transform& pupil = hub->playerController->transform();
                      pupil.SetPosition(pupil.position() + platform::Vector3(0.05f, 0, 0));
                  },
                  "the pupil moved"},
                 {"the HUD's buttons back", [this] { hud->HUDITems->SetActive(true); }, "is pressable during her cutaway"},
             },
             [this](const Case& c) {
                 Play(1.0);
                 ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged) << "her intro cutaway holds him";
                 if (c.fault) Plant(c.fault);
                 Play(0.2);
                 if (!c.fault) {
                     EXPECT_EQ(All(), "") << "her cutaway as the level plays it holds him still";
                 }
             });
}

// A level entered straight away on a fresh store stands under the splash's privacy panel, which
// holds all of it until it is answered: time set going under it (as the level's hand-over once
// did), her walking, her countdown running or his walking behind it breaks the rule.
TEST_F(ExploreRules, HeldStillBreaksWhenTheLevelPlaysOnUnderThePrivacyPanel) {
    auto moved = [](Transform& t) { t.SetPosition(t.position() + platform::Vector3(0.05f, 0, 0)); };
    EachCase(explore::rule::kHeldStill,
             {
                 {"the panel as the level has it", nullptr, nullptr, 3, false, true},
                 {"time set going under the panel", [this] { world().SetTimeScale(1); },
                  "time scale 1.00 during the privacy panel", 3, false, true},
                 {"the teacher moved", [this, moved] { moved(hub->neighbor->transform()); },
                  "the teacher moved 0.05 m in a frame during the privacy panel", 3, false, true},
                 {"her countdown ran", [this] { --hub->wayPointMovement->remainingTimeToMoveToPlayer; },
                  "her countdown to him ran", 3, false, true},
                 {"the pupil moved", [this, moved] { moved(hub->playerController->transform()); },
                  "the pupil moved 0.05 m in a frame during the privacy panel", 3, false, true},
             },
             [this](const Case& c) {
                 ASSERT_TRUE(GDPRPanelHandler::Awaiting()) << "the privacy panel stands over the level";
                 Play(0.5);
                 if (c.fault) Plant(c.fault);
                 Play(1.0);
                 ASSERT_TRUE(GDPRPanelHandler::Awaiting());
                 Click("GDPR/GDPR_Panel/AcceptButton");
                 Play(2.0);
                 ASSERT_FALSE(GDPRPanelHandler::Awaiting()) << "the panel is answered";
                 if (!c.fault) {
                     EXPECT_EQ(world().timeScale(), 1.0f) << "the answer sets the level going";
                     EXPECT_EQ(All(), "") << "the level as it stands under the panel breaks nothing";
                 }
             });
}

// Her catch holds the level's own buttons beside the HUD too (the older interactables', under
// the level's object): one pressable under it would set a prank while she holds him.
TEST_F(ExploreRules, HeldStillBreaksWhenALevelsOwnButtonIsPressableDuringHerCatch) {
    EachCase(explore::rule::kHeldStill,
             {
                 {"her catch as the level has it", nullptr, nullptr},
                 {"a button of the level pressable",
                  [this] {
                      const auto buttons = level()->gameObject().GetComponentsInChildren<platform::Button>(true);
                      ASSERT_FALSE(buttons.empty()) << "the level has buttons of its own";
                      platform::Button* button = buttons.front();
                      button->interactable = true;
                      for (Transform* t = &button->transform(); t && &t->gameObject() != &level()->gameObject();
                           t = t->parent()) {
                          t->gameObject().SetActive(true);
                          if (auto* canvas = t->gameObject().GetComponent<platform::Canvas>()) canvas->SetEnabled(true);
                      }
                  },
                  "is pressable during the catch"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 hub->neighbourController->onLevelFailed();
                 Play(1.0);
                 if (c.fault) Plant(c.fault);
                 Play(0.5);
             });
}

// --- given back ---------------------------------------------------------------------------

TEST_F(ExploreRules, GivenBackBreaksWhenClosingThePanelShowsWhatWasHiddenBefore) {
    EachCase(explore::rule::kGivenBack,
             {
                 {"the hints opened and closed as the level has them", nullptr, nullptr},
                 // A panel that shows a button on its close that was not there before it opened.
                 {"a button shown on the close", [this] { hud->doorOpenButton->SetActive(true); },
                  "HUD/DoorOpenButton is shown after closing the hints"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 ASSERT_FALSE(hud->doorOpenButton->activeSelf());
                 if (c.fault) PlantOnClose(hub->hintManager->hintPanel.get(), c.fault);
                 Click("HUD/HUDItems/HintsButton");
                 Play(0.5);
                 ASSERT_TRUE(hub->hintManager->hintPanel->activeInHierarchy());
                 Click("HUD/HintPanel/CloseButton");
                 Play(0.5);
             });
}

// The player's own press in the frame after a panel closed shows what it shows: the tray's
// down toggle, pressed as the hints go, brings up its up toggle, and the back key opens the
// pause, which puts the energy panel away; neither is a give-back of the hints.
TEST_F(ExploreRules, GivenBackLeavesToThePlayerWhatHisPressRightAfterTheCloseShows) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "the tray's down toggle");
        Start();
        ASSERT_FALSE(HasFatalFailure());
        PlayIntoPlainPlay();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(hud->InventoryTrayToggleButtonDown->activeInHierarchy());
        ASSERT_FALSE(hud->InventoryTrayToggleButtonUp->activeSelf());
        ASSERT_TRUE(hud->energyPanel->activeInHierarchy());
        Click("HUD/HUDItems/HintsButton");
        Play(0.5);
        ASSERT_TRUE(hub->hintManager->hintPanel->activeInHierarchy());
        Click("HUD/HintPanel/CloseButton");
        Play(1.0 / 60);
        if (backKey) {
            std::vector<platform::LoadError> errors;
            auto back = platform::InputScript::Parse(platform::Json::array({{{"key", "Escape"}}}), "test", errors);
            ASSERT_TRUE(back);
            back->ApplyDue(world(), [&](const platform::InputAction& a) { rules->OnAction(a); });
        } else {
            Click("HUD/InventoryTrayCanvas/TrayToggleDown");
        }
        Play(0.5);
        if (backKey) {
            EXPECT_TRUE(hud->PauseScreen->activeInHierarchy());
            EXPECT_FALSE(hud->energyPanel->activeInHierarchy()) << "the pause puts the energy panel away";
        } else {
            EXPECT_TRUE(hud->InventoryTrayToggleButtonUp->activeInHierarchy());
        }
        EXPECT_EQ(Breaks(explore::rule::kGivenBack), "") << All();
    }
}

// His press beside a panel's close, in the frame it closes in, shows and hides what it does:
// the tray's down toggle, pressed with the stock tray's close, slides the tray down and hides
// itself, and that is no give-back. A close that hides what it found, unpressed beside, breaks.
TEST_F(ExploreRules, GivenBackLeavesToThePlayerWhatHisPressBesideTheCloseHides) {
    struct Case {
        const char* name;
        bool toggleBeside;
        std::function<void()> fault;
        const char* seen;
    };
    for (const Case& c : {Case{"the down toggle pressed with the close", true, nullptr, nullptr},
                          Case{"the close hides the pause button", false, [this] { hud->pauseBtn->SetActive(false); },
                               "HUD/PauseButton is hidden after closing the stock tray, shown before it opened"}}) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_FALSE(HasFatalFailure());
        PlayIntoPlainPlay();
        ASSERT_FALSE(HasFatalFailure());
        GameObject* tray = &hub->stockInventory->gameObject();
        if (c.fault) PlantOnClose(tray, c.fault);
        ASSERT_TRUE(hud->InventoryTrayToggleButtonDown->activeInHierarchy());
        Click("HUD/InventoryTrayCanvas/OpenStoreButton");
        Play(1.0);
        ASSERT_TRUE(tray->activeInHierarchy());
        Click("HUD/GameplayStockInventory/CloseButton");
        if (c.toggleBeside) Click("HUD/InventoryTrayCanvas/TrayToggleDown");
        Play(0.5);
        ASSERT_FALSE(tray->activeInHierarchy());
        if (c.toggleBeside) {
            EXPECT_FALSE(hud->InventoryTrayToggleButtonDown->activeSelf());
            EXPECT_TRUE(hud->InventoryTrayToggleButtonUp->activeInHierarchy()) << "the tray slid down";
        }
        const std::string seen = Breaks(explore::rule::kGivenBack);
        if (c.seen) EXPECT_NE(seen.find(c.seen), std::string::npos) << All();
        else EXPECT_EQ(seen, "") << All();
    }
}

// The player's own press in the frame a panel opens in, beside the press or key that opens it,
// puts away what it puts away: the tray's down toggle, pressed with the open-store button or the
// back key, slides the tray down and hides itself, and the panel's closing owes it nothing (as
// the drop button's placing puts the placer's tooltip away with a panel opening after it).
TEST_F(ExploreRules, GivenBackLeavesToThePlayerWhatHisPressBesideTheOpeningPutsAway) {
    struct Case {
        const char* opener;  // a button's path, or empty for the back key
        const char* close;
    };
    for (const Case& c : {Case{"HUD/InventoryTrayCanvas/OpenStoreButton", "HUD/GameplayStockInventory/CloseButton"},
                          Case{"", "HUD/PauseScreen/Panel/ResumeButton"}}) {
        SCOPED_TRACE(*c.opener ? c.opener : "the back key");
        Start();
        ASSERT_FALSE(HasFatalFailure());
        PlayIntoPlainPlay();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(hud->InventoryTrayToggleButtonDown->activeInHierarchy());
        Click("HUD/InventoryTrayCanvas/TrayToggleDown");
        if (*c.opener) {
            Click(c.opener);
        } else {
            std::vector<platform::LoadError> errors;
            auto back = platform::InputScript::Parse(platform::Json::array({{{"key", "Escape"}}}), "test", errors);
            ASSERT_TRUE(back);
            back->ApplyDue(world(), [&](const platform::InputAction& a) { rules->OnAction(a); });
        }
        Play(0.5);
        ASSERT_NE(world().Find(c.close), nullptr) << "the panel stands";
        ASSERT_FALSE(hud->InventoryTrayToggleButtonDown->activeSelf());
        Click(c.close);
        Play(0.5);
        ASSERT_EQ(world().Find(c.close), nullptr) << "the panel went";
        EXPECT_FALSE(hud->InventoryTrayToggleButtonDown->activeSelf());
        EXPECT_EQ(Breaks(explore::rule::kGivenBack), "");
    }
}

// The hint panel's close and the stock tray's open-store button pressed in one frame: the close
// gives the stick back and the tray's opening puts it away again, so the frame before, with the
// hints still up and the stick hidden, is not what stood as the tray opened. Its close shows the
// stick as it found it.
TEST_F(ExploreRules, GivenBackLeavesToTheTrayTheStickTheHintsGaveBackInTheFrameItOpened) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    PlayIntoPlainPlay();
    ASSERT_FALSE(HasFatalFailure());
    GameObject* stick = &hud->joystickControl->gameObject();
    Click("HUD/HUDItems/HintsButton");
    Play(0.5);
    ASSERT_TRUE(hub->hintManager->hintPanel->activeInHierarchy());
    ASSERT_FALSE(stick->activeInHierarchy()) << "the hints put the stick away";
    Click("HUD/HintPanel/CloseButton");
    Click("HUD/InventoryTrayCanvas/OpenStoreButton");
    Play(0.5);
    ASSERT_TRUE(hub->stockInventory->gameObject().activeInHierarchy());
    ASSERT_FALSE(stick->activeInHierarchy()) << "the tray puts the stick away";
    Click("HUD/GameplayStockInventory/CloseButton");
    Play(0.5);
    ASSERT_FALSE(hub->stockInventory->gameObject().activeInHierarchy());
    EXPECT_TRUE(stick->activeInHierarchy()) << "the tray gives back the stick the hints gave back";
    EXPECT_EQ(Breaks(explore::rule::kGivenBack), "");
}

// A prank's reaction that ends the level puts the HUD away and then closes the hints over it:
// the level closed them, not the player, and what the HUD shows next is that reaction's. A
// close by the level that leaves the HUD's buttons is judged all the same.
TEST_F(ExploreRules, GivenBackLeavesToTheLevelTheHintsItClosesAsItPutsTheHudAway) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    PlayIntoPlainPlay();
    ASSERT_FALSE(HasFatalFailure());
    GameObject* panel = hub->hintManager->hintPanel.get();
    Click("HUD/HUDItems/HintsButton");
    Play(0.5);
    ASSERT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(hud->energyPanel->activeInHierarchy());
    hub->wayPointMovement->ActionForFullScreenCinematics(true);
    Play(0.5);
    ASSERT_FALSE(panel->activeInHierarchy()) << "the level's end closes the hints";
    ASSERT_FALSE(hud->energyPanel->activeInHierarchy());
    EXPECT_EQ(Breaks(explore::rule::kGivenBack), "");

    // The hints closed by the level as it hides the energy panel alone.
    hud->ToggleHudItems(true);
    Play(0.5);
    Click("HUD/HUDItems/HintsButton");
    Play(0.5);
    ASSERT_TRUE(panel->activeInHierarchy());
    hud->energyPanel->SetActive(false);
    hub->hintManager->HideHintPanel();
    Play(0.5);
    EXPECT_NE(Breaks(explore::rule::kGivenBack).find("HUD/EnergyPanel is hidden after closing the hints"),
              std::string::npos)
        << All();
}

// Her arrival at a point that ends the level (the birthday cake's) puts the HUD away as her
// full-screen reaction comes on; coming a frame after a panel's close, over which that close is
// judged, what it hides is the reaction's doing, not the close's. The energy panel hidden a
// frame after the close with no reaction is the close's all the same.
TEST_F(ExploreRules, GivenBackLeavesToHerReactionWhatItPutsAwayAFrameAfterTheClose) {
    EachCase(explore::rule::kGivenBack,
             {
                 {"her full-screen reaction a frame after the close",
                  [this] {
                      ASSERT_NE(hub->neighbourController->cameraForFullScreenReaction.get(), nullptr);
                      hub->neighbourController->cameraForFullScreenReaction->SetActive(true);
                      hub->wayPointMovement->ActionForFullScreenCinematics(true);
                  },
                  nullptr},
                 {"the energy panel hidden a frame after the close", [this] { hud->energyPanel->SetActive(false); },
                  "HUD/EnergyPanel is hidden after closing the hints, shown before it opened"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 GameObject* panel = hub->hintManager->hintPanel.get();
                 Click("HUD/HUDItems/HintsButton");
                 Play(0.5);
                 ASSERT_TRUE(panel->activeInHierarchy());
                 ASSERT_TRUE(hud->energyPanel->activeInHierarchy());
                 Click("HUD/HintPanel/CloseButton");
                 Play(1.0 / 60);
                 ASSERT_FALSE(panel->activeInHierarchy());
                 ASSERT_TRUE(hud->energyPanel->activeInHierarchy()) << "the close gives the energy panel back";
                 c.fault();
                 ASSERT_FALSE(HasFatalFailure());
                 Play(0.5);
                 ASSERT_FALSE(hud->energyPanel->activeInHierarchy());
             });
}

// The pause's resume as it was before its mend: it showed the HUD's buttons whatever had put
// them away, so a pause during her cutaway gave them back under it.
TEST_F(ExploreRules, GivenBackBreaksWhenThePauseResumesIntoControlsHerCutawayHadPutAway) {
    EachCase(explore::rule::kGivenBack,
             {
                 {"the pause during her cutaway as the level has it", nullptr, nullptr},
                 {"the resume shows the HUD's buttons", [this] { hud->ToggleHudItems(true); },
                  "is shown after closing the pause, hidden before it opened (during her cutaway)"},
             },
             [this](const Case& c) {
                 Play(1.0);
                 ASSERT_TRUE(hub->wayPointMovement->isCameraEnlarged);
                 GameObject* pause = hud->PauseScreen.get();
                 if (c.fault) PlantOnClose(pause, c.fault);
                 Click("HUD/PauseButton");
                 Play(0.5);
                 ASSERT_TRUE(pause->activeInHierarchy());
                 Click("HUD/PauseScreen/Panel/ResumeButton");
                 Play(0.2);
             });
}

// A panel that stops time stands as a hold of its own: its close in plain play is judged all
// the same, against what the level showed before it opened.
TEST_F(ExploreRules, GivenBackJudgesAPanelThatStopsTimeInPlainPlay) {
    EachCase(explore::rule::kGivenBack,
             {
                 {"the pause as the level has it", nullptr, nullptr},
                 {"a resume that keeps the HUD's item buttons away", [this] { hud->ToggleHudItems(false); },
                  "stays hidden after closing the pause, shown before it opened"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 GameObject* pause = hud->PauseScreen.get();
                 if (c.fault) PlantOnClose(pause, c.fault);
                 Click("HUD/PauseButton");
                 Play(0.5);
                 ASSERT_TRUE(pause->activeInHierarchy());
                 Click("HUD/PauseScreen/Panel/ResumeButton");
                 Play(0.5);
             });
}

// The crosshair's find runs while time runs: in the frame the pause opens in, before it stops
// time, his walk may carry the crosshair off the item whose tooltip showed, and the pause
// rightly gives back no tooltip for what he no longer looks at. The tooltip of an item he still
// looks at, put away as the pause opens and kept away by its close, breaks.
TEST_F(ExploreRules, GivenBackLeavesToPlayTheTooltipTheCrosshairLeftAsThePauseOpened) {
    InteractionWithView* view = nullptr;
    EachCase(explore::rule::kGivenBack,
             {
                 {"the crosshair leaves the item in the frame the pause opens",
                  [&] { view->NullifyPickable(); }, nullptr},
                 {"the tooltip put away as he still looks at the item", [this] { hud->HideObjectInstruction(); },
                  "HUD/DescriptionBox stays hidden after closing the pause, shown before it opened"},
             },
             [&](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 view = hub->playerController->interactionWithView();
                 ASSERT_NE(view, nullptr);
                 // The crosshair's finds are made by hand, so that the frame each lands in is known.
                 view->Toggle_CheckingWith_View(false);
                 Pranklore_5::InteractableItem* item = nullptr;
                 for (auto* i : world().FindObjectsOfType<Pranklore_5::InteractableItem>())
                     if (i->hasToolTip && !i->toolTipTex.empty() && i->isInteractable && !item) item = i;
                 ASSERT_NE(item, nullptr) << "the level has an item with a tooltip";
                 view->interactableItem = item;
                 view->currentlyDetectedItem = item;
                 item->OnDetected(true);
                 Play(0.5);
                 ASSERT_TRUE(hud->descriptionBox->activeInHierarchy()) << "its tooltip shows";
                 std::vector<platform::LoadError> errors;
                 auto back = platform::InputScript::Parse(platform::Json::array({{{"key", "Escape"}}}), "test", errors);
                 ASSERT_TRUE(back);
                 back->ApplyDue(world(), [&](const platform::InputAction& a) { rules->OnAction(a); });
                 c.fault();  // in the frame the pause opens in, before it notes what is shown
                 Play(0.5);
                 ASSERT_TRUE(hud->PauseScreen->activeInHierarchy());
                 Click("HUD/PauseScreen/Panel/ResumeButton");
                 Play(0.5);
                 ASSERT_FALSE(hud->PauseScreen->activeInHierarchy());
                 EXPECT_FALSE(hud->descriptionBox->activeInHierarchy());
             });
}

// The stock tray slows time while it stands, so the level moves on only by its slow motion:
// its close is judged as a stop of time's is, its time scale and what it put away given back.
TEST_F(ExploreRules, GivenBackJudgesTheStockTrayUnderItsSlowMotion) {
    EachCase(explore::rule::kGivenBack,
             {
                 {"the tray as the level has it", nullptr, nullptr},
                 {"the close leaves the slow motion", [] { Time::SetTimeScale(0.2f); },
                  "time scale 0.20 after closing the stock tray, 1.00 before it opened"},
             },
             [this](const Case& c) {
                 GameObject* tray = nullptr;
                 OpenTheStockTray(c.fault, tray);
                 ASSERT_FALSE(HasFatalFailure());
                 ASSERT_GT(world().timeScale(), 0.0f);
                 ASSERT_LT(world().timeScale(), 1.0f) << "the tray slows time";
                 Click("HUD/GameplayStockInventory/CloseButton");
                 ASSERT_FALSE(HasFatalFailure());
                 Play(0.5);
             });
}

// The hide spot's panel, opened over the stock tray, stops time of its own: the tray closing
// beneath it leaves the time stopped until the panel's OK, and what the tray gives back comes
// with that close.
TEST_F(ExploreRules, GivenBackHoldsTheTimeStoppedUnderAPanelOverTheClosedTray) {
    EachCase(explore::rule::kGivenBack,
             {
                 {"the tray closed under the hide spot's panel as the level has it", nullptr, nullptr},
                 {"the tray's close sets time going under the panel", [] { Time::SetTimeScale(1); },
                  "time scale 1.00 under the hide spot's panel after closing the stock tray beneath it"},
             },
             [this](const Case& c) {
                 GameObject* tray = nullptr;
                 OpenTheStockTray(c.fault, tray);
                 ASSERT_FALSE(HasFatalFailure());
                 // Its hide button, as a hide spot shows it.
                 auto* check = hub->playerController->GetComponent<PlayerCheck>();
                 ASSERT_TRUE(check && check->hideBtn && check->TutorialPanel);
                 check->hideBtn->SetActive(true);
                 Click(check->hideBtn->transform().Path());
                 ASSERT_FALSE(HasFatalFailure());
                 Play(0.5);
                 ASSERT_TRUE(check->TutorialPanel->activeInHierarchy());
                 Click("HUD/GameplayStockInventory/CloseButton");
                 ASSERT_FALSE(HasFatalFailure());
                 Play(0.5);
                 ASSERT_FALSE(tray->activeInHierarchy());
                 Click(check->TutorialPanel->transform().Path() + "/OkButton");
                 ASSERT_FALSE(HasFatalFailure());
                 Play(0.5);
             });
}

// --- the match against the bot -------------------------------------------------------------

/// The match against the bot in its shipped scene, as the menu enters it with the entry fee in
/// hand and the rules watching from its load: the search finds nobody and falls back to the bot
/// after 30 s, the versus intro and the objective count play, and the thief is put in play.
class ExploreMatchRules : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        platform::sdk::WebProbe::SetResponder([](std::string_view) { return platform::sdk::WebResult{true, ""}; });
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        world_ = std::make_unique<platform::World>(content_, platform::WorldSettings{});
        world_->GetOrAddSystem<platform::net::NetServicePump>();
        PreferenceManager::SetCurrentBalance(100);
    }
    void TearDown() override {
        rules.reset();
        world_.reset();
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    void Start() {
        rules = std::make_unique<RuleBook>(*world_);
        ASSERT_TRUE(world_->LoadSceneNow(Constant::SCENE::MULTIPLAYER));
        match = GameManagerMultiplayer::Instance.get();
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(PlayUntil(
            [&] {
                return CentralVariables::Curr_Mission_State == CentralVariables::Mission_State::Started &&
                       match->mControlsAdapter && match->mControlsAdapter->player;
            },
            60))
            << "the match against the bot begins";
        Play(0.5);
    }
    void Play(double seconds) {
        for (const double end = world_->unscaledTime() + seconds; world_->unscaledTime() < end - 1e-6;) {
            world_->RunFrame();
            rules->AfterFrame();
        }
    }
    template <typename F>
    bool PlayUntil(F done, double seconds) {
        for (const double end = world_->unscaledTime() + seconds; !done() && world_->unscaledTime() < end;) Play(1.0 / 60);
        return done();
    }
    /// An action as a player gives it, through an input script.
    void Act(const platform::Json& action) {
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::array({action}), "test", errors);
        ASSERT_TRUE(script);
        script->ApplyDue(*world_, [&](const platform::InputAction& a) { rules->OnAction(a); });
    }
    void Click(const std::string& path) {
        ASSERT_NE(world_->Find(path), nullptr) << path;
        Act({{"click", path}});
    }
    ExploreTestFault* Plant(std::function<void()> fault) {
        auto* f = world_->CreateGameObject("PlantedFault")->AddComponent<ExploreTestFault>();
        f->fault = std::move(fault);
        return f;
    }
    /// Walking with the stick held, the pause opened, the stick held on under it, and resumed,
    /// at the garden's far end, where she takes a while to come upon him.
    void PauseAndResume() {
        match->mControlsAdapter->transform().SetPosition({0, 0, -28});
        Play(0.1);
        Act({{"joystick", {0.4, 0.9}}});
        Play(0.5);
        Click("MatchSet/MatchScreens/HUDItems/PauseButton");
        Play(1.0);
        Act({{"joystick", {-0.8, 0.3}}});
        Play(1.0);
        Click("MatchSet/MatchScreens/PauseScreen/ResumeButton");
        Play(0.5);
        ASSERT_FALSE(match->isLevelComplete || platform::Log::Contains("Should Level Fail.")) << "not caught yet";
    }
    /// He steps in front of her: she sees, chases and catches, and the result follows.
    void CaughtToTheResult() {
        GameObject& thief = match->mControlsAdapter->gameObject();
        const Transform& bot = match->BotClone->transform();
        thief.transform().SetPosition(bot.position() + bot.forward() * 2.5f);
        Act({{"look", {0.6, 0.2}}});
        ASSERT_TRUE(PlayUntil([&] { return match->isLevelComplete; }, 15)) << "she catches him";
        Play(1.0);
    }
    /// Level 1 played until its step tutorial's look step has begun (8 s in).
    void PlayIntoTheLookStep() {
        using Pranklore_5::TutorialsHandler;
        for (int i = 0; i < 60 * 20 && !(TutorialsHandler::instance && TutorialsHandler::instance->CurrentTutorialIs(
                                                                           Pranklore_5::TutorialType::LOOK_CAMERA_TUTORIAL));
             ++i)
            Play(1.0 / 60);
        ASSERT_TRUE(TutorialsHandler::instance) << "the look step starts";
    }
    std::string Breaks(const std::string& rule) const { return BreaksOf(*rules, &rule); }
    std::string All() const { return BreaksOf(*rules); }

    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    std::unique_ptr<RuleBook> rules;
    GameManagerMultiplayer* match = nullptr;
};

// Her trap selection ignores a fourth trap armed over its three (the armed ones can still be
// disarmed): that switch's press is left alone, the others are tried.
TEST_F(ExploreMatchRules, NoDeadControlLeavesASwitchOfAFullTrapSelectionAlone) {
    rules = std::make_unique<RuleBook>(*world_);
    ASSERT_TRUE(world_->LoadSceneNow(Constant::SCENE::MULTIPLAYER));
    world_->RunFrame();
    match = GameManagerMultiplayer::Instance.get();
    ASSERT_NE(match, nullptr);
    CentralVariables::GAME_MODE = CentralVariables::MP_MODE::Neighbor;
    match->mUIControllerMultiplayer->ShowGameModePopup();
    Play(0.1);
    const std::string switches = "MatchSet/MatchScreens/SelectTrapPopup/Switches/";
    const auto why = [&](int trap) {
        return explore::QuietByDesign(*world_, *world_->Find(switches + "Trap" + std::to_string(trap)));
    };
    for (int trap : {0, 3, 7}) {
        EXPECT_EQ(why(trap), "") << trap;
        Click(switches + "Trap" + std::to_string(trap));
        Play(0.1);
    }
    EXPECT_EQ(why(5), "the trap selection is full");
    EXPECT_EQ(why(3), "") << "an armed trap can be disarmed";
    Click(switches + "Trap3");
    Play(0.1);
    EXPECT_EQ(why(5), "");
}

// The match as the game plays it holds him and gives back what its pause took: the search, the
// versus intro and the objective count, the pause with the stick held through it, the bot's
// catch with the look pad held and its result.
TEST_F(ExploreMatchRules, TheMatchAsPlayedHoldsTheThiefAndItsPauseGivesBackWhatItTook) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    PauseAndResume();
    ASSERT_FALSE(HasFatalFailure());
    CaughtToTheResult();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(All(), "");
}

// Faults planted in the match's holds, each seen by the rule.
TEST_F(ExploreMatchRules, HeldStillBreaksWhenTheMatchLetsTheThiefMoveOrSteerWhileItHoldsHim) {
    struct Case {
        const char* name;
        bool caught;  // played on into the bot's catch and its result
        std::function<void(GameManagerMultiplayer&)> fault;
        const char* seen;
    };
    const Case cases[] = {
        {"the pause lets him slide", false,
         [](GameManagerMultiplayer& m) {
             Transform& thief = m.mControlsAdapter->transform();
             if (m.mUIControllerMultiplayer->PauseScreenMultiplayer->activeSelf())
                 thief.SetPosition(thief.position() + platform::Vector3(0.05f, 0, 0));
         },
         "the thief moved 0.05 m in a frame during the match pause"},
        {"the catch leaves the stick his", true,
         [](GameManagerMultiplayer& m) {
             const HUD* hud = GameManager::Instance->mhud.get();
             if (hud->isLevelFailed && !m.isLevelComplete) m.mControlsAdapter->player->isActive = true;
         },
         "the joystick HUD/JoyStick/Stick drives the thief during the catch"},
        {"the result leaves the look pad his", true,
         [](GameManagerMultiplayer& m) {
             if (!m.isLevelComplete) return;
             Transform* pivot = m.myCam->transform().parent();
             pivot->SetRotation(pivot->rotation() * platform::Quat::AngleAxis(1.0f, {0, 1, 0}));
         },
         "the thief's look turned 1.00 degrees in a frame during the match's result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start();
        ASSERT_FALSE(HasFatalFailure());
        Plant([this, &c] { c.fault(*match); });
        PauseAndResume();
        ASSERT_FALSE(HasFatalFailure());
        if (c.caught) CaughtToTheResult();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(Breaks(explore::rule::kHeldStill).find(c.seen), std::string::npos) << All();
    }
}

// A control of the match's play left to take a press at its result is seen, wherever it
// stands: the level HUD's run button and look pad the match plays with, the match screens'
// interact button and trap choice; the result as the match has it holds them all.
TEST_F(ExploreMatchRules, TheEndHoldsEverythingBreaksWhenAMatchControlIsLeftAtTheResult) {
    struct Case {
        const char* name;
        std::function<void(GameManagerMultiplayer&)> leave;
        const char* seen;
    };
    const Case cases[] = {
        {"the result as the match has it", nullptr, nullptr},
        {"the run button", [](GameManagerMultiplayer&) { GameManager::Instance->mhud->HUDITems->SetActive(true); },
         "HUD/HUDItems/RunButton is pressable after the match's result"},
        {"the look pad",
         [](GameManagerMultiplayer&) { GameManager::Instance->mhud->touchControls->gameObject().SetActive(true); },
         "HUD/TouchPad takes a finger after the match's result"},
        {"the interact button",
         [](GameManagerMultiplayer& m) { m.mUIControllerMultiplayer->DoorOpenCloseButton->interactable = true; },
         "MatchSet/MatchScreens/InteractButton is pressable after the match's result"},
        {"the trap choice", [](GameManagerMultiplayer& m) { m.mUIControllerMultiplayer->selectTrapPopup->SetActive(true); },
         "MatchSet/MatchScreens/SelectTrapPopup/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start();
        ASSERT_FALSE(HasFatalFailure());
        if (c.leave)
            Plant([this, &c] {
                if (match->isLevelComplete) c.leave(*match);
            });
        CaughtToTheResult();
        ASSERT_FALSE(HasFatalFailure());
        const std::string seen = Breaks(explore::rule::kTheEndHoldsEverything);
        if (c.seen) EXPECT_NE(seen.find(c.seen), std::string::npos) << All();
        else EXPECT_EQ(All(), "");
    }
}

// The match's pause closed as it was before its mend would be: the stick or the controls kept.
TEST_F(ExploreMatchRules, GivenBackBreaksWhenTheMatchPauseKeepsTheStickOrTheControls) {
    struct Case {
        const char* name;
        std::function<void(GameManagerMultiplayer&)> keep;
        const char* seen;
    };
    const Case cases[] = {
        {"the stick", [](GameManagerMultiplayer& m) { m.CnControls->SetActive(false); },
         "HUD/JoyStick stays hidden after closing the match pause, shown before it opened"},
        {"the controls", [](GameManagerMultiplayer& m) { m.mControlsAdapter->DisablePlayerControls = true; },
         "the thief's input off, walking on, turning on, joystick on, look pad on after closing the match pause; "
         "input on, walking on, turning on, joystick on, look pad on before it opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start();
        ASSERT_FALSE(HasFatalFailure());
        GameObject* pause = match->mUIControllerMultiplayer->PauseScreenMultiplayer.get();
        bool paused = false;
        Plant([&, pause] {
            if (paused && !pause->activeInHierarchy()) c.keep(*match);
            paused = pause->activeInHierarchy();
        });
        PauseAndResume();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NE(Breaks(explore::rule::kGivenBack).find(c.seen), std::string::npos) << All();
    }
}

// --- paid for a reason --------------------------------------------------------------------

TEST_F(ExploreRules, PaidForAReasonBreaksOnCoinsWithoutTheirEventAndOnAResultPaidTwice) {
    // A payment with its event, in the first frame of the fault. The coins' case comes first,
    // from the fresh store's balance of none.
    auto paidWithItsEvent = [] {
        Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 20, "RewardedVid", "RewardedVid");
        PreferenceManager::AddToCurrentBalance(20);
    };
    EachCase(explore::rule::kPaidForAReason,
             {
                 {"coins without their event after it",
                  [this, paidWithItsEvent] {
                      Plant([paidWithItsEvent, frames = 0]() mutable {
                          if (frames == 0) paidWithItsEvent();
                          if (frames++ == 1) PreferenceManager::AddToCurrentBalance(50);
                      });
                  },
                  "the coins went from 20 to 70 with resource events of 0.00"},
                 {"a payment with its event",
                  [this, paidWithItsEvent] {
                      Plant([paidWithItsEvent, frames = 0]() mutable {
                          if (frames++ == 0) paidWithItsEvent();
                      });
                  },
                  nullptr},
                 {"the level's result paid twice",
                  [this] {
                      Plant([frames = 0]() mutable {
                          if (++frames > 2) return;
                          Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 50, "LevelComplete",
                                                     "LevelComplete");
                          PreferenceManager::AddToCurrentBalance(50);
                      });
                  },
                  "LevelComplete paid twice in one level"},
             },
             [this](const Case& c) {
                 Play(0.5);
                 c.fault();
                 Play(0.4);
             });
}

// --- one end ------------------------------------------------------------------------------

TEST_F(ExploreRules, OneEndHoldsForTheHudsOwnGuardsAndBreaksOnASecondEndOrAPaymentAfterTheEnd) {
    EachCase(explore::rule::kOneEnd,
             {
                 // A fail, then a win carried out over it, as the level-end rules have it; a
                 // second win is refused by the HUD.
                 {"a win over a fail and a second win refused",
                  [this] {
                      hud->LevelFailed(2.5f, LevelFailCase::PrankFailed);
                      Play(0.5);
                      hud->ShowLevelWin();
                      hud->ShowLevelWin();
                  },
                  nullptr},
                 {"a second level end",
                  [this] {
                      hud->ShowLevelWin();
                      Play(0.5);
                      Constant::LogProgressionEvent(platform::sdk::ProgressionStatus::Complete, "Neighbour", "Episode",
                                                    "Mission3", 0);
                  },
                  "a second level end (Complete after Complete)"},
                 {"a prize no end screen offers after the fail",
                  [this] {
                      hud->LevelFailed(0, LevelFailCase::PrankFailed);
                      Play(0.5);
                      Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "Stars", 1, "RewardedVid",
                                                 "RewardedVid");
                      PreferenceManager::CurrentStarsBalance(PreferenceManager::CurrentStarsBalance() + 1);
                  },
                  "paid for RewardedVid after the level ended"},
                 {"a match's result paid twice",
                  [this] {
                      Plant([frames = 0]() mutable {
                          if (frames++ == 0) Constant::LogDesignEvent("Multiplayer:Objective");
                          if (frames > 3) return;
                          Constant::LogResourceEvent(platform::sdk::ResourceFlow::Source, "金币", 30,
                                                     "MultiplayerRewardForTheif", "MultiplayerRewardForTheif");
                          PreferenceManager::AddToCurrentBalance(30);
                      });
                  },
                  "a match paid its result twice"},
             },
             [this](const Case& c) {
                 PlayPastCutaway();
                 ASSERT_FALSE(HasFatalFailure());
                 c.fault();
                 Play(1.0);
             });
}

// --- a way on -----------------------------------------------------------------------------

// A freeze with nothing that leads on, or a level whose controls all went away while time runs
// (as a step left under a catch kept them after the escape), is no longer playable: seen after
// 10 s; plain play and a pause standing long keep a way on.
TEST_F(ExploreRules, AWayOnBreaksOnAFreezeWithNothingThatLeadsOnOrHisControlsAwayWhileTimeRuns) {
    EachCase(explore::rule::kAWayOn,
             {
                 {"plain play leaves him his controls", nullptr, nullptr},
                 // The pause freezes the level and its resume leads on: no break however long it stands.
                 {"the pause standing 12 s",
                  [this] {
                      Click("HUD/PauseButton");
                      Play(12);
                      EXPECT_EQ(Breaks(explore::rule::kAWayOn), "");
                      Click("HUD/PauseScreen/Panel/ResumeButton");
                  },
                  nullptr},
                 // A panel that freezes the level and puts the HUD away with nothing in its place.
                 {"a freeze with nothing in front",
                  [this] {
                      auto* canvas = hud->GetComponent<platform::Canvas>();
                      ASSERT_NE(canvas, nullptr);
                      Plant([canvas] {
                          Time::SetTimeScale(0);
                          canvas->SetEnabled(false);
                      });
                  },
                  "time has stood still for 10"},
                 {"his controls all away",
                  [this] {
                      Plant([this] {
                          hud->ToggleHudItems(false);
                          hud->ToggleInventoryTrayCanvas(false);
                          for (GameObject* o : {hud->pauseBtn.get(), hud->JoyStick.get()})
                              if (o) o->SetActive(false);
                          if (hud->touchControls) hud->touchControls->SetEnabled(false);
                      });
                  },
                  "his controls have been away for 10"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 if (c.fault) c.fault();
                 ASSERT_FALSE(HasFatalFailure());
                 Play(12);
             });
}

// --- in the world -------------------------------------------------------------------------

TEST_F(ExploreRules, InTheWorldBreaksWhenThePupilOrTheTeacherLeavesTheGarden) {
    EachCase(explore::rule::kInTheWorld,
             {
                 {"the level as it plays", nullptr, nullptr},
                 {"the pupil outside the walls", [this] { hub->playerController->transform().SetPosition({45, 0.1f, 0}); },
                  "the pupil stands outside the garden walls"},
                 {"the teacher outside the walls",
                  [this] {
                      NeighbourController* teacher = hub->neighbourController.get();
                      Plant([teacher] {
                          if (teacher->NavAgent) teacher->NavAgent->SetEnabled(false);
                          teacher->transform().SetPosition({0, 0, -45});
                      });
                  },
                  "the teacher stands outside the garden walls"},
             },
             [this](const Case& c) {
                 PlayPastCutaway();
                 ASSERT_FALSE(HasFatalFailure());
                 Play(2);
                 if (c.fault) c.fault();
                 Play(0.1);
             });
}

// --- no error -----------------------------------------------------------------------------

TEST_F(ExploreRules, NoErrorBreaksOnAnErrorLineButNotOnTheOlderInteractablesTraceLines) {
    EachCase(explore::rule::kNoError,
             {
                 {"an older interactable's trace line", [] { platform::Log::Error("Applied On: Chair"); }, nullptr},
                 {"an error line", [this] { Plant([] { platform::Log::Error("Planted: the fault logs"); }); },
                  "no error: error line: Planted: the fault logs\n"},
             },
             [this](const Case& c) {
                 Play(0.5);
                 c.fault();
                 Play(0.1);
                 // That one line and nothing more.
                 if (c.seen) {
                     EXPECT_EQ(Breaks(explore::rule::kNoError), c.seen);
                 }
             });
}

// --- the end holds everything -------------------------------------------------------------

// The win and the fail as the level has them put the HUD away; a fault that gives a control
// back after the end (an overlay's hide step showing the HUD items) is seen.
TEST_F(ExploreRules, TheEndHoldsEverythingBreaksWhenAControlComesBackAfterTheEnd) {
    auto win = [this] { hud->ShowLevelWin(); };
    auto fail = [this] { hud->LevelFailed(0, LevelFailCase::PrankFailed); };
    auto itemsBack = [this] { Plant([this] { hud->ToggleHudItems(true); }); };
    EachCase(explore::rule::kTheEndHoldsEverything,
             {
                 {"the win as the level has it", win, nullptr},
                 {"the fail as the level has it", fail, nullptr},
                 {"the HUD items back over the win", [win, itemsBack] { win(), itemsBack(); }, "is pressable after the level's win"},
                 {"the HUD items back over the fail", [fail, itemsBack] { fail(), itemsBack(); },
                  "is pressable after the level's fail"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 c.fault();
                 Play(3.0);
             });
}

// --- her routine holds --------------------------------------------------------------------

// What takes her over holds her routine its time: her catch until its revive screen, the stun
// its 13 s, a big item's hit 8 s on her face and 7 s on her body. Her chase runs to where she
// last saw him; the escape puts her at the respawn point farther from him and sends her on to
// the task her catch broke into. A step of hers under a hold, a hold cut short or kept too
// long, a chase that runs elsewhere, a second catch and a second fail after it are seen.
TEST_F(ExploreRules, HerRoutineHoldsBreaksWhenHerRoutineGoesOnUnderWhatHoldsHer) {
    explore::CheckAllRules(true);
    struct Off {
        ~Off() { explore::CheckAllRules(false); }
    } off;
    enum class Hold { Catch, Stun, FaceHit, BodyHit, Chase, ChaseStunned, ChaseLostAtOnce, ChaseGlimpsed, ChaseRidden, Escape, CatchFailed };
    using Fault = std::function<void(NeighbourController&)>;
    struct Case {
        const char* name;
        Hold hold;
        /// Seconds from the hold's start to the fault (below 0: as the hold begins, before its
        /// frame), and played after it.
        double faultAfter, playFor;
        Fault fault;
        const char* seen;
        /// The fault runs each frame after her chase's step, not once.
        bool late = false;
    };
    const std::string escape = "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton";
    auto nearerPoint = [this](NeighbourController& her) {
        const Vector3 him = hub->player->transform().position();
        const Vector3 p1 = hud->respawnPoint1->transform().position(), p2 = hud->respawnPoint2->transform().position();
        const Vector3 nearer = platform::Distance(him, p1) > platform::Distance(him, p2) ? p2 : p1;
        her.transform().SetPosition(nearer);
        her.NavAgent->Warp(nearer);
    };
    const Case cases[] = {
        {"the catch as the level has it", Hold::Catch, 1, 1, nullptr, nullptr},
        {"a set-off under the catch", Hold::Catch, 1, 1,
         [](NeighbourController& her) { her.wayPointMovement->MoveToNextTask(); }, "while her catch stood"},
        {"a walking pose under the catch", Hold::Catch, 1, 1,
         [](NeighbourController& her) {
             her.animationController->ChangeAnimationState(Enemy_States::Walk, 1, Enemy_Face_States::IdleFace,
                                                           Enemy_Hold_Item_WithTwoHands::OneItem);
         },
         "her pose went from Attack to Walk while her catch stood"},
        {"a second catch", Hold::Catch, 1, 1, [](NeighbourController& her) { her.onLevelFailed(); },
         "a second catch before the first was escaped or failed"},
        {"the catch's fail as the level has it", Hold::CatchFailed, 0, 3, nullptr, nullptr},
        {"a second fail after the catch's", Hold::CatchFailed, 0, 1,
         [](NeighbourController&) {
             Constant::LogProgressionEvent(platform::sdk::ProgressionStatus::Fail, "Neighbour", "Episode", "Mission3", 0);
         },
         "the level sent a second fail after her catch"},
        {"the escape as the level has it", Hold::Escape, 0, 2, nullptr, nullptr},
        {"the escape at the nearer respawn point", Hold::Escape, -1, 1, nearerPoint,
         "after the escape she stands"},
        {"the escape on to another task", Hold::Escape, -1, 1,
         [](NeighbourController& her) { her.wayPointMovement->MoveToNextTask(); }, "after the escape she set off for"},
        {"the stun as the level has it", Hold::Stun, 0, 14, nullptr, nullptr},
        {"the stun wearing off early", Hold::Stun, 4, 1,
         [this](NeighbourController&) { hub->stunnModule->StartMovement(); }, "she came to 4."},
        {"a step under the stun", Hold::Stun, 2, 1,
         [](NeighbourController& her) { her.transform().SetPosition(her.transform().position() + Vector3{1, 0, 0}); },
         "m while stunned"},
        {"the stun kept past its time", Hold::Stun, 12, 3,
         [this](NeighbourController&) { hub->stunnModule->CancelInvoke("StartMovement"); }, "past its 13 s"},
        {"a hit on her face as the level has it", Hold::FaceHit, 0, 9, nullptr, nullptr},
        {"a hit on her body as the level has it", Hold::BodyHit, 0, 8, nullptr, nullptr},
        {"her routine going on early after a hit on her face", Hold::FaceHit, 3, 1,
         [](NeighbourController& her) { her.wayPointMovement->StartMovementAfterChaseEnd(); },
         "s after a big item on her face, whose hit holds her 8.0 s"},
        {"no resume after a hit on her body", Hold::BodyHit, 1, 9,
         [](NeighbourController& her) { her.wayPointMovement->routineSteps().Drop(RoutineStep::Resume); },
         "after a big item on her body, whose hit holds her 7.0 s"},
        {"the chase as the level has it", Hold::Chase, 0, 3, nullptr, nullptr},
        // Her agent off under the stun, her steps set no destination: she runs on to where she
        // saw him before it, though she saw him move on while she stood stunned.
        {"a chase stunned, then run on to where she saw him before", Hold::ChaseStunned, 0, 3, nullptr, nullptr},
        // Her sight alerts her in a frame, and he is out of it in the next, before her chase's
        // first step: she runs to where her sight found him.
        {"a chase whose first step no longer sees him", Hold::ChaseLostAtOnce, 0, 3, nullptr, nullptr},
        // Out of her sight, he shows himself for less than her step, between two of her steps:
        // neither saw him, and she runs on to where a step of hers last saw him.
        {"a chase glimpsing him between her steps", Hold::ChaseGlimpsed, 0, 3, nullptr, nullptr},
        // A toy car takes her in her chase, switching her off, and puts her down still alert,
        // seeing him moved on: her chase's loop ended with her switch-off, so her agent keeps
        // the destination of its last step.
        {"a chase ended by a ride in the toy car", Hold::ChaseRidden, 0, 3, nullptr, nullptr},
        {"a chase run to her task", Hold::Chase, 0, 3,
         [](NeighbourController& her) {
             if (her.isAlert && her.wayPointMovement->nextTask)
                 her.NavAgent->SetDestination(her.wayPointMovement->nextTask->transform().position());
         },
         "her chase runs to a place", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        ASSERT_FALSE(HasFatalFailure());
        PlayIntoPlainPlay();
        ASSERT_FALSE(HasFatalFailure());
        NeighbourController& her = *hub->neighbourController;
        const Vector3 him = hub->player->transform().position();
        switch (c.hold) {
            case Hold::Catch: her.onLevelFailed(); break;  // her catch, as her chase ends it
            case Hold::CatchFailed:
                her.onLevelFailed();
                for (int i = 0; i < 60 * 20 && !hud->isLevelFailed; ++i) Play(1.0 / 60);
                ASSERT_TRUE(hud->isLevelFailed) << "the revive screen timed out";
                break;
            case Hold::Escape:
                her.onLevelFailed();
                for (int i = 0; i < 60 * 10 && !world().Find(escape); ++i) Play(1.0 / 60);
                Play(0.5);
                Click(escape);
                ASSERT_FALSE(HasFatalFailure());
                break;
            case Hold::Stun:
                // Near him, with a charge, as a player fires the gun.
                her.NavAgent->Warp(him + Vector3{0, 0, -4});
                PreferenceManager::SetStunCounter(2);
                hub->stunnModule->Stunned();
                ASSERT_TRUE(her.stunned);
                break;
            case Hold::FaceHit:
            case Hold::BodyHit: {
                // A flower pot at the zone it hits, thrown the frame after.
                GameObject* zone = world().Find(c.hold == Hold::FaceHit ? "Neighbour/Body/FaceHitZone"
                                                                         : "Neighbour/Body/BodyHitZone");
                ASSERT_NE(zone, nullptr);
                auto& struck = *zone->GetComponent<platform::Collider>();
                GameObject* made = world().Instantiate("ItemsToSpawn/FlowerPot", struck.bounds().center(), Quat::identity);
                ASSERT_NE(made, nullptr);
                Play(1.0 / 60);
                auto* item = made->GetComponent<Pranklore_5::ItemCollection>();
                item->Toggle_RB(true);
                item->rb->SetUseGravity(false);
                item->rb->SetVelocity(Vector3{8, 0, 0});
                made->GetComponent<ItemHitReaction>()->OnTriggerEnter(struck);
                ASSERT_EQ(her.NavAgent->speed, 0) << "the hit stopped her";
                break;
            }
            case Hold::ChaseLostAtOnce:
                // Alerted mid-frame, as her sight's loop does, and gone the frame after.
                her.NavAgent->Warp(him + Vector3{0, 0, -6});
                her.alert->lineOfSight->playerController = hub->playerController;
                Plant([this, &her, him, frames = 0]() mutable {
                    if (frames == 1) hub->player->transform().SetPosition(him + Vector3{0, 0, 150});
                    ++frames;
                })->StartCoroutine(AlertAtTheFrameEnd(her, hub->player.get()));
                break;
            case Hold::ChaseGlimpsed: {
                her.NavAgent->Warp(him + Vector3{0, 0, -6});
                her.alert->lineOfSight->playerController = hub->playerController;
                her.Alert(hub->player.get(), false);
                // He edges along in her sight, so that each step of hers moves her destination
                // onto him and shows when her steps come; then he goes far out of her sight and,
                // between two of her steps, stands 4 m aside in it for six frames.
                ExploreTestFault* glimpse = Plant(nullptr);
                glimpse->late = [this, &her, him, frames = 0, step = -1, shown = -1]() mutable {
                    Transform& pupil = hub->player->transform();
                    const Vector3 to = her.NavAgent->destination() - pupil.position();
                    if (frames < 30) {
                        if (std::hypot(to.x, to.z) < 1e-3f) step = frames;
                        pupil.SetPosition(him + Vector3{0.02f * static_cast<float>(frames), 0, 0});
                    } else if (shown < 0 && step >= 0 && frames > 40 && (frames - step) % 12 == 3) {
                        shown = frames;
                    }
                    const bool inSight = frames < 30 || (shown >= 0 && frames < shown + 6);
                    if (frames >= 30) pupil.SetPosition(inSight ? him + Vector3{4, 0, 0} : him + Vector3{0, 0, 150});
                    ++frames;
                };
                break;
            }
            case Hold::ChaseRidden:
                her.NavAgent->Warp(him + Vector3{0, 0, -6});
                her.alert->lineOfSight->playerController = hub->playerController;
                her.Alert(hub->player.get(), false);
                Play(0.5);
                her.gameObject().SetActive(false);
                hub->player->transform().SetPosition(him + Vector3{4, 0, 0});
                Play(1.5);
                her.gameObject().SetActive(true);
                ASSERT_TRUE(her.isAlert);
                break;
            case Hold::Chase:
            case Hold::ChaseStunned:
                // In his sight across the open garden, as her sight alerts her.
                her.NavAgent->Warp(him + Vector3{0, 0, -6});
                her.alert->lineOfSight->playerController = hub->playerController;
                her.Alert(hub->player.get(), false);
                if (c.hold == Hold::Chase) break;
                Play(0.5);
                PreferenceManager::SetStunCounter(2);
                hub->stunnModule->Stunned();
                ASSERT_TRUE(her.stunned);
                // He steps aside in her sight, then goes far out of it as she comes to.
                hub->player->transform().SetPosition(him + Vector3{3, 0, 0});
                Play(12.9);
                hub->player->transform().SetPosition(him + Vector3{0, 0, 150});
                break;
        }
        if (c.fault && c.faultAfter < 0) c.fault(her);
        else Play(c.faultAfter > 0 ? c.faultAfter : 1.0 / 60);
        if (c.fault && c.faultAfter >= 0) {
            // The count lives in the planted fault, which runs after this block has ended.
            ExploreTestFault* planted = Plant([&her, fault = c.fault, late = c.late, frames = 0]() mutable {
                if (!late && frames++ == 0) fault(her);
            });
            if (c.late) planted->late = [&her, fault = c.fault] { fault(her); };
        }
        Play(c.playFor);
        const std::string seen = Breaks(explore::rule::kHerRoutineHolds);
        if (c.seen) EXPECT_NE(seen.find(c.seen), std::string::npos) << All();
        else EXPECT_EQ(seen, "");
    }
}

// --- the end says why ---------------------------------------------------------------------

// A catch timed out fails the level with the fail popup; the detected popup over it, or no
// fail screen at all, is seen.
TEST_F(ExploreRules, TheEndSaysWhyBreaksOnTheWrongPopupOrNoFailScreen) {
    EachCase(explore::rule::kTheEndSaysWhy,
             {
                 {"the catch's fail as the level has it", nullptr, nullptr},
                 {"the detected popup for a catch",
                  [this] {
                      if (GameObject* screen = hud->levelFailScreenCopy.get())
                          if (auto* fail = screen->GetComponent<LevelFail>(); fail && fail->prankDetectedPopup)
                              fail->prankDetectedPopup->SetActive(true);
                  },
                  "the fail screen shows the detected popup for a level lost by a catch"},
                 {"no fail screen",
                  [this] {
                      if (hud->levelFailedParentCanvas)
                          hud->levelFailedParentCanvas->SetActive(hud->revivePopupCopy &&
                                                                  hud->revivePopupCopy->activeInHierarchy());
                  },
                  "the level failed 6 s ago and shows no fail screen"},
             },
             [this](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 hub->neighbourController->onLevelFailed();
                 // The fault goes in once the level has failed, every frame from then on.
                 if (c.fault) Plant([this, fault = c.fault] { if (hud->isLevelFailed) fault(); });
                 for (int i = 0; i < 60 * 40 &&
                                 !(hud->isLevelFailed && world().time() > 0 && Breaks(explore::rule::kTheEndSaysWhy) != "") &&
                                 !(hud->levelFailScreenCopy && hud->levelFailScreenCopy->activeInHierarchy() && !c.fault);
                      ++i)
                     Play(1.0 / 60);
                 Play(8.0);
                 ASSERT_TRUE(hud->isLevelFailed) << "the revive screen timed out";
             });
}

// --- nothing earned is lost ---------------------------------------------------------------

// A won level stores its coins and the next level as it is won: left at once by its screen's
// Home, the store holds them; a win whose unlock waits on something the scene change drops
// loses it, and the rule sees it in the store after the change. So with the video that doubles
// its coins (the level reached with its ad object): watched, it pays them as it ends; a video
// that pays nothing of what its offer named is seen too.
TEST_F(ExploreRules, NothingEarnedIsLostBreaksWhenAWinsUnlockOrItsVideoIsNotInTheStoreAfterLeaving) {
    const std::string screen = "HUD/LevelCompleteParentCanvas/LevelWinScreen(Clone)/InnerPopup/";
    EachCase(explore::rule::kNothingEarnedIsLost,
             {{"the win as the level has it", nullptr, nullptr},
              {"the unlock dropped",
               [] { PreferenceManager::setLevelLockingIndexEP(1, PreferenceManager::getLevelLockingIndexEP(1) - 1); },
               "the win of episode 1 level 3 left the scene without the next level in the store"},
              {"the doubling video as the level has it", nullptr, nullptr, 3, true},
              // The reward comes, and runs a callback that pays nothing.
              {"the doubling video paying nothing", [] { AdmobAdsManager::NotifyReward = [] {}; },
               "the video for the level's coins doubled left the scene without the level's coins doubled in the store",
               3, true}},
             [&](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 PreferenceManager::setIsOldValuesCopy(1);  // a store that has seen the menu
                 hud->ShowLevelWin();
                 if (c.fault && !c.afterSplash) c.fault();
                 Play(3.0);
                 if (c.afterSplash) {
                     Click(screen + "FreeCoinButton");
                     ASSERT_FALSE(HasFatalFailure());
                     if (c.fault) c.fault();
                     Play(6.0);
                 }
                 Click(screen + "LowerButtons/HomeButton");
                 ASSERT_FALSE(HasFatalFailure());
                 const std::size_t scenes = world().sceneLoads().size();
                 for (int i = 0; i < 60 * 5 && world().sceneLoads().size() == scenes; ++i) Play(1.0 / 60);
                 ASSERT_GT(world().sceneLoads().size(), scenes) << "Home leaves the level";
                 Play(0.2);
             });
}

// --- the words are the step's -------------------------------------------------------------

// In level 3 the HUD types two steps' words as the level would; in level 1 its step tutorial's
// look step types its own text into its panel, which shows exactly that text once typed.
TEST_F(ExploreRules, TheWordsAreTheStepsBreaksOnAnOlderTextOverTheNewOnAStepsTextCutShortAndOnAnObjectsName) {
    EachCase(explore::rule::kTheWordsAreTheSteps,
             {{"two steps' words as the HUD types them", nullptr, nullptr},
              {"the first step's words over the second's",
               [this] { hud->instructionPanels[0].instructionText->text = "Walk to the kitchen door"; }, "went from \"Op"},
              {"an object's name in the tooltip", [this] { hud->ShowObjectInstruction("GardenWalls", 0); },
               "the tooltip shows the object name GardenWalls"},
              {"the look step's words as it types them", nullptr, nullptr, 1},
              {"the look step's typing cut short", [this] { hud->StopAllCoroutines(); },
               "once its typing has ended, for the step LOOK_CAMERA_TUTORIAL whose text is \"Drag your finger", 1}},
             [&](const Case& c) {
                 if (c.level == 3) {
                     PlayIntoPlainPlay();
                     ASSERT_FALSE(HasFatalFailure());
                     ASSERT_FALSE(hud->instructionPanels.empty());
                     hud->ShowInstructionBy(1, "Walk to the kitchen door");
                     Play(3.0);
                     hud->ShowInstructionBy(1, "Open it with the key");
                     Play(0.3);
                 } else {
                     PlayIntoTheLookStep();
                     ASSERT_FALSE(HasFatalFailure());
                     Play(0.5);
                 }
                 if (c.fault) {
                     // The count lives in the planted fault, which runs after this block has ended.
                     Plant([fault = c.fault, frames = 0]() mutable {
                         if (frames++ == 0) fault();
                     });
                 }
                 Play(3.0);
             });
}

// --- every hold gives back ---------------------------------------------------------------

// Her catch escaped gives his controls back as they were before it, and so does the end of a
// step tutorial (level 1's, ended during its look step as its hint panel's close or its star
// ends it); an end that keeps the HUD's item buttons away (as a step under the catch did) is seen.
TEST_F(ExploreRules, EveryHoldGivesBackBreaksWhenTheEscapeOrAStepsEndKeepsHisControlsAway) {
    bool over = false;
    auto keepsItemsAway = [this, &over] {
        Plant([this, &over] {
            if (over) hud->ToggleHudItems(false);
        });
    };
    EachCase(explore::rule::kEveryHoldGivesBack,
             {{"the escape as the level has it", nullptr, nullptr},
              {"the escape keeps the item buttons away", keepsItemsAway,
               "stays hidden after the catch ended, shown before it began"},
              {"the step tutorial's end as the level has it", nullptr, nullptr, 1},
              {"the step tutorial's end keeps the item buttons away", keepsItemsAway,
               "stays hidden after the step LOOK_CAMERA_TUTORIAL ended, shown before it began", 1}},
             [&](const Case& c) {
                 over = false;
                 if (c.level == 3) {
                     PlayIntoPlainPlay();
                     ASSERT_FALSE(HasFatalFailure());
                     ASSERT_TRUE(hud->HUDITems->activeInHierarchy());
                     hub->neighbourController->onLevelFailed();
                     const std::string escape = "HUD/LevelFailedParentCanvas/ReviveScreen(Clone)/FreeEscapeButton";
                     for (int i = 0; i < 60 * 10 && !world().Find(escape); ++i) Play(1.0 / 60);
                     Play(0.5);
                     if (c.fault) c.fault();
                     Click(escape);
                     ASSERT_FALSE(HasFatalFailure());
                 } else {
                     PlayIntoTheLookStep();
                     ASSERT_FALSE(HasFatalFailure());
                     ASSERT_FALSE(hud->HUDITems->activeInHierarchy() && hud->JoyStick->activeInHierarchy())
                         << "the step shows only the look pad";
                     Play(1.0);
                     if (c.fault) c.fault();
                     Pranklore_5::TutorialsHandler::instance->CompleteCurrentTutorials();
                 }
                 over = true;
                 Play(2.0);
                 ASSERT_FALSE(hud->isLevelFailed) << "he escaped";
             });
}

// --- no dead control ----------------------------------------------------------------------

// A shown button's press must do something; the presses the game answers with nothing on
// purpose (the throw with nothing on a head, the jump while the hint panel stops him) are left
// alone, and a button made pressable where the game keeps it greyed (the drop button with empty
// hands, an empty tray slot) or bound to nothing is reported. A press after another of its frame
// is left to its next press: the first may have changed what it acts on (the drop's placing
// leaves the interact button nothing to apply until the crosshair's next find).
TEST_F(ExploreRules, NoDeadControlBreaksOnAShownButtonThatDoesNothing) {
    // What each case presses, in turn, half a second apart ("+" before a path: in the frame of
    // the press before).
    const std::map<std::string, std::vector<std::string>> presses = {
        {"the hints open and close", {"HUD/HUDItems/HintsButton", "HUD/HintPanel/CloseButton"}},
        {"the hint button bound to nothing", {"HUD/HUDItems/HintsButton"}},
        {"the hint button bound to nothing, pressed after another press of its frame",
         {"HUD/HUDItems/ThrowButton", "+HUD/HUDItems/HintsButton"}},
        {"the hint button bound to nothing, pressed after another press of its frame and then alone",
         {"HUD/HUDItems/ThrowButton", "+HUD/HUDItems/HintsButton", "HUD/HUDItems/HintsButton"}},
        {"the drop button pressable with empty hands", {"HUD/HUDItems/DropButton"}},
        {"an empty tray slot pressable", {"HUD/InventoryTrayCanvas/InventoryTray/Slot2"}},
        {"the throw with nothing on a head", {"HUD/HUDItems/ThrowButton"}},
        {"the jump while the hint panel stops him", {"HUD/HUDItems/HintsButton", "HUD/HUDItems/JumpButton"}},
        {"a jump he takes", {"HUD/HUDItems/JumpButton"}},
        {"the hints closed a sixth of a second before the level closes them",
         {"HUD/HUDItems/HintsButton", "HUD/HintPanel/CloseButton"}},
    };
    // Her catch closes the hint panel itself as it comes; here it comes ten frames after the
    // close is pressed (half a second after the hints opened).
    auto levelClosesHints = [this] {
        auto shownFrames = std::make_shared<int>(0);
        GameObject* panel = hub->hintManager->hintPanel.get();
        ASSERT_NE(panel, nullptr);
        Plant([this, panel, shownFrames] {
            *shownFrames = panel->activeInHierarchy() ? *shownFrames + 1 : 0;
            if (*shownFrames == 40) hub->hintManager->HideHintPanel();
        });
    };
    auto unbindHints = [this] {
        auto* hints = world().Find("HUD/HUDItems/HintsButton")->GetComponent<platform::Button>();
        ASSERT_NE(hints, nullptr);
        hints->onClick.SetPersistentCalls({});
        hints->onClick.RemoveAllListeners();
    };
    EachCase(explore::rule::kNoDeadControl,
             {
                 {"the hints open and close", nullptr, nullptr},
                 {"the hint button bound to nothing", unbindHints,
                  "HUD/HUDItems/HintsButton is shown and pressable and its press does nothing"},
                 {"the hint button bound to nothing, pressed after another press of its frame", unbindHints, nullptr},
                 {"the hint button bound to nothing, pressed after another press of its frame and then alone",
                  unbindHints, "HUD/HUDItems/HintsButton is shown and pressable and its press does nothing"},
                 {"the drop button pressable with empty hands", [this] { hud->dropItemBtn->interactable = true; },
                  "HUD/HUDItems/DropButton is shown and pressable and its press does nothing"},
                 {"an empty tray slot pressable", [this] { hud->inventoryTrayButtons[2]->interactable = true; },
                  "HUD/InventoryTrayCanvas/InventoryTray/Slot2 is shown and pressable and its press does nothing"},
                 {"the throw with nothing on a head", nullptr, nullptr},
                 {"the jump while the hint panel stops him", nullptr, nullptr},
                 {"a jump he takes", nullptr, nullptr},
                 {"the hints closed a sixth of a second before the level closes them", levelClosesHints, nullptr},
             },
             [&](const Case& c) {
                 PlayIntoPlainPlay();
                 ASSERT_FALSE(HasFatalFailure());
                 if (c.fault) c.fault();
                 ASSERT_FALSE(HasFatalFailure());
                 const std::vector<std::string>& pressed = presses.at(c.name);
                 for (std::size_t i = 0; i < pressed.size(); ++i) {
                     const std::string path = pressed[i].starts_with('+') ? pressed[i].substr(1) : pressed[i];
                     const GameObject* o = world().Find(path);
                     const auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
                     ASSERT_TRUE(button && explore::IsPressable(*button)) << path << " is pressable";
                     Click(path);
                     ASSERT_FALSE(HasFatalFailure());
                     if (i + 1 == pressed.size() || !pressed[i + 1].starts_with('+')) Play(0.5);
                 }
             });
}

// A tray slot whose item is in his hands already, taken from that slot, puts it away and takes
// it out again in one go: its press is left alone. The slot of another item, and the same slot
// once another item is in his hands, must act.
TEST_F(ExploreRules, NoDeadControlLeavesTheTraySlotOfTheItemInHisHandsAlone) {
    Start(1, 3, /*afterSplash=*/true);  // its item catalog makes the stock's items
    ASSERT_FALSE(HasFatalFailure());
    PlayIntoPlainPlay();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<ItemName> taken;
    for (const auto& cell : hub->stockInventory->cells)
        if (cell && cell->cellItem != ItemName::ENERGY_DRINK && cell->cellItem != ItemName::GLOVES && taken.size() < 2)
            taken.push_back(cell->cellItem);
    ASSERT_EQ(taken.size(), 2u);
    const std::string slot = "HUD/InventoryTrayCanvas/InventoryTray/Slot";
    auto why = [&](int index) {
        const GameObject* o = world().Find(slot + std::to_string(index));
        const auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
        EXPECT_TRUE(button && explore::IsPressable(*button)) << "slot " << index << " is pressable";
        return o ? explore::QuietByDesign(world(), *o) : std::string("missing");
    };
    // Each taken out of the stock as a player does: the tray's stock button, the cell's use.
    auto takeOut = [&](ItemName item) {
        PreferenceManager::SetItemCountInStock(item, 1);
        Click("HUD/InventoryTrayCanvas/OpenStoreButton");
        Play(0.3);
        Click("HUD/GameplayStockInventory/InventoryScroll/Content/" + std::string(platform::EnumName(item)) + "/Button");
        Play(0.3);
        Click("HUD/GameplayStockInventory/CloseButton");
        Play(1.5);
    };
    takeOut(taken[0]);
    ASSERT_FALSE(HasFatalFailure());
    InventoryManager* inventory = hub->inventoryManager.get();
    ASSERT_NE(inventory->GetItemAtIndex(0), nullptr);
    ASSERT_EQ(inventory->currentItem.get(), inventory->GetItemAtIndex(0)) << "taken out into his hands";
    EXPECT_EQ(why(0), "its item is in his hands already");
    takeOut(taken[1]);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(inventory->currentItem.get(), inventory->GetItemAtIndex(1)) << "the second in his hands";
    EXPECT_EQ(why(0), "");  // takes the first out again
    EXPECT_EQ(why(1), "its item is in his hands already");
    Click(slot + "0");
    Play(0.5);
    ASSERT_EQ(inventory->currentItem.get(), inventory->GetItemAtIndex(0));
    EXPECT_EQ(why(0), "its item is in his hands already");
    EXPECT_EQ(why(1), "");
    EXPECT_EQ(Breaks(explore::rule::kNoDeadControl), "") << All();
}

// The burn of episode 1 level 7 shows its button as he comes near, but takes its press only
// with the old papers collected, and once: before them the press does nothing on purpose and
// is left alone; with them it burns the papers, and after the burn it is left alone again.
class ExploreLevelRules : public LevelScene {
public:
    ExploreLevelRules() { shippedHouse = true; }
};

TEST_F(ExploreLevelRules, NoDeadControlLeavesAPrankPropWaitingForItsKeyAlone) {
    // The variant and seed the shipped birthday cake script plays.
    LevelSpawner::requestedVariant = "Ep1Level7";
    Build(1, 7, 7);
    LevelSpawner::requestedVariant.clear();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BuiltName(), "Ep1Level7(Clone)");
    const std::string burnPath = "Ep1Level7(Clone)/Buttons/BurnPanel/BurnButton";
    PlayActions(R"([{"click": "GDPR/GDPR_Panel/AcceptButton", "ifShown": true}, {"wait": 7.5},
                    {"walkTo": [-3, -10], "within": 0.5}, {"wait": 0.3}])",
                30);
    ASSERT_FALSE(HasFatalFailure());
    GameObject* burn = world_->Find(burnPath);
    ASSERT_NE(burn, nullptr) << "the burn's button shows as he comes near";
    ASSERT_TRUE(explore::IsPressable(*burn->GetComponent<platform::Button>()));
    const platform::Transform* flamesAt = world_->Find("Ep1Level7(Clone)/PaperBurn")->transform().Find("Flames");
    ASSERT_NE(flamesAt, nullptr);
    const GameObject* flames = &flamesAt->gameObject();
    EXPECT_EQ(explore::QuietByDesign(*world_, *burn), "its prank prop waits for its collected key");
    PlayActions(R"([{"click": ")" + burnPath + R"("}, {"wait": 0.5}])", 2);
    EXPECT_FALSE(flames->activeSelf()) << "the press before the old papers burns nothing";
    ASSERT_NE(world_->Find(burnPath), nullptr) << "and the button stays";

    PlayActions(R"([{"walkTo": [3, -10], "within": 0.5}, {"wait": 0.3}, {"click": "Ep1Level7(Clone)/Buttons/Papers"},
                    {"wait": 0.5}, {"walkTo": [-3, -10], "within": 0.5}, {"wait": 0.3}])",
                30);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GameManager::Instance->hasKey(48)) << "the old papers are collected";
    burn = world_->Find(burnPath);
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(explore::QuietByDesign(*world_, *burn), "");
    PlayActions(R"([{"click": ")" + burnPath + R"("}, {"wait": 0.5}])", 2);
    EXPECT_TRUE(flames->activeSelf()) << "with the old papers the press burns them";
    EXPECT_EQ(explore::QuietByDesign(*world_, *burn), "its prank prop has been used");
}

// The yard of episode 1 level 3 keeps two older props whose interaction does nothing, the
// terminal and the cat: their buttons show as he comes near and their press is left alone. The
// phone beside them calls her over through its button's own call, and is tried.
TEST_F(ExploreLevelRules, NoDeadControlLeavesTheYardsTerminalAndCatAlone) {
    BuildVariantNamed(1, 3, "Ep1Level3(Clone)");
    ASSERT_FALSE(HasFatalFailure());
    const std::string buttons = "Ep1Level3(Clone)/LegacyYard/Buttons/";
    const struct {
        const char* walk;  // from where the row before left him
        const char* button;
        const char* why;
    } props[] = {
        {R"({"walkTo": [-11.5, -13.5]}, {"walkTo": [-18, -13.5]}, {"walkTo": [-18, -12.4]})", "Terminal",
         "its interactable's press does nothing"},
        {R"({"walkTo": [-18, -13.5]}, {"walkTo": [-11.5, -13.5]}, {"walkTo": [-11.5, -10.5]}, {"walkTo": [-18, -10.5]},
            {"walkTo": [-18, -9.6]})",
         "Cat", "its interactable's press does nothing"},
        {R"({"walkTo": [-18, -10.5]}, {"walkTo": [-11.5, -10.5]}, {"walkTo": [-11.5, -6]}, {"walkTo": [-14, -6]})", "Phone",
         ""},
    };
    PlayActions(R"([{"click": "GDPR/GDPR_Panel/AcceptButton", "ifShown": true}, {"wait": 7}, {"walkTo": [-11.5, -14]}])",
                40);
    for (const auto& prop : props) {
        SCOPED_TRACE(prop.button);
        PlayActions(std::string("[") + prop.walk + "]", 40);
        ASSERT_FALSE(HasFatalFailure());
        GameObject* button = world_->Find(buttons + prop.button);
        ASSERT_NE(button, nullptr) << "its button shows as he comes near";
        ASSERT_TRUE(explore::IsPressable(*button->GetComponent<platform::Button>()));
        EXPECT_EQ(explore::QuietByDesign(*world_, *button), prop.why);
    }
}

// A press left alone because the game answers it with nothing on purpose is tried at its next
// press, which may act: the jammed window of level 2's older doors, pressed before its key, then
// with it (taken from under the mat). With its press bound to nothing the second is reported.
TEST_F(ExploreRules, NoDeadControlTriesTheJammedWindowAgainWithItsKey) {
    const std::string yard = "Ep1Level2(Clone)/LegacyDoorsYard/";
    // Out along the house's east side into the yard, to `spot`, as [x, z].
    auto walkTo = [](const char* spot) {
        return std::string(R"({"walkTo": [14, -14]}, {"walkTo": [15, 0]}, {"walkTo": )") + spot + R"(, "within": 0.3})";
    };
    auto unbindWindow = [this, yard] {
        auto* button = world().Find(yard + "Buttons/WindowButton")->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick.RemoveAllListeners();
    };
    LevelSpawner::requestedVariant = "Ep1Level2";
    EachCase(explore::rule::kNoDeadControl,
             {{"the window opened with its key", nullptr, nullptr, 2},
              {"the window's press bound to nothing once the key is held", unbindWindow,
               "LegacyDoorsYard/Buttons/WindowButton is shown and pressable and its press does nothing", 2}},
             [&](const Case& c) {
                 // Its step tutorial is off the yard's way.
                 if (GameObject* tutorial = Object("Ep1Level2(Clone)/Tutorial")) world().Destroy(tutorial);
                 auto play = [this](const std::string& actions, double seconds) {
                     std::vector<platform::LoadError> errors;
                     auto script = platform::InputScript::Parse(platform::Json::parse(actions), "test", errors);
                     ASSERT_TRUE(script);
                     for (const double end = world().unscaledTime() + seconds;
                          world().unscaledTime() < end && !script->ended(world());) {
                         script->ApplyDue(world(), [&](const platform::InputAction& a) { rules->OnAction(a); });
                         world().RunFrame();
                         rules->AfterFrame();
                     }
                 };
                 play(R"([{"wait": 7}, )" + walkTo("[21, 12]") + R"(, {"wait": 0.3}, {"click": ")" + yard +
                          R"(Buttons/WindowButton"}, {"wait": 1}])",
                      60);
                 ASSERT_FALSE(hub->hasKey(3));
                 ASSERT_TRUE(Shown(yard + "Buttons/WindowButton")) << "the button stays for a later press";
                 EXPECT_EQ(Breaks(explore::rule::kNoDeadControl), "");
                 play(R"([{"walkTo": [21, 6], "within": 0.3}, {"wait": 0.3}, {"click": ")" + yard +
                          R"(Buttons/MatButton"}, {"wait": 1.2}, {"click": ")" + yard +
                          R"(Buttons/PickKeyButton"}, {"wait": 0.3}, {"walkTo": [21, 12], "within": 0.3}, {"wait": 0.3}])",
                      30);
                 ASSERT_TRUE(hub->hasKey(3)) << "the key under the mat is held";
                 ASSERT_TRUE(Shown(yard + "Buttons/WindowButton"));
                 if (c.fault) c.fault();
                 ASSERT_FALSE(HasFatalFailure());
                 play(R"([{"click": ")" + yard + R"(Buttons/WindowButton"}, {"wait": 1.5}])", 5);
                 EXPECT_EQ(Shown(yard + "JammedWindow/Ledge"), !c.fault) << "the window opens with its key";
             });
    LevelSpawner::requestedVariant.clear();
}

// A locked level's tile starts nothing (the menu ignores a level above the episode's unlocked
// one): its press is left alone, while an open level's tile must start it.
class ExploreMenuRules : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        world_ = std::make_unique<platform::World>(content_, platform::WorldSettings{});
        ConsentAnsweredEarlier();
        ASSERT_TRUE(world_->LoadSceneNow("Splash"));
        PreferenceManager::SetIsGamePlayedFirstTime(0);
        PreferenceManager::FirstTimeMenuStatus(1);
        PreferenceManager::setIsOldValuesCopy(1);
    }
    void TearDown() override {
        world_.reset();
        GameCoreFixture::TearDown();
    }
    /// The menu entered, its chapter screen opened as a player opens it: play, then career.
    void OpenChapterScreen() {
        ASSERT_TRUE(world_->LoadSceneNow("Menu"));
        world_->StepFrames(2);
        const MainMenu* menu = world_->FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        for (platform::Transform* button : {menu->MenuFrontScreen->transform().Find("PlayButton"),
                                            menu->levelScreen->transform().Find("CareerButton")}) {
            ASSERT_NE(button, nullptr);
            button->gameObject().GetComponent<platform::Button>()->Click();
        }
        world_->StepFrames(1);
        ASSERT_TRUE(menu->LevelScreenEP1->activeInHierarchy());
    }
    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
};

TEST_F(ExploreMenuRules, NoDeadControlLeavesALockedLevelsTileAlone) {
    PreferenceManager::setLevelLockingIndexEP(1, 2);
    PreferenceManager::setLevelLockingIndexEP(2, 1);
    OpenChapterScreen();
    ASSERT_FALSE(HasFatalFailure());
    const std::string tiles = "MainMenu/Canvas/LevelScreenEP1/Chapters/Content/Chapter";
    const std::pair<std::string, const char*> cases[] = {
        {"1/Viewport/Tiles/Level1", ""},                     // played
        {"1/Viewport/Tiles/Level2", ""},                     // current
        {"1/Viewport/Tiles/Level3", "the level is locked"},  // next to unlock, by its own buttons
        {"1/Viewport/Tiles/Level4", "the level is locked"},
        {"2/Viewport/Tiles/Level1", ""},  // another episode's progress
        {"2/Viewport/Tiles/Level2", "the level is locked"},
    };
    for (const auto& [tile, why] : cases) {
        SCOPED_TRACE(tile);
        const GameObject* o = world_->Find(tiles + tile);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(explore::QuietByDesign(*world_, *o), why);
    }
}

// The menu's free coins button, pressed again while the popup its first press opened stands
// (the video's confirmation with an ad ready), shows nothing new and is left alone; before
// that popup, and once it is closed, it must act.
TEST_F(ExploreMenuRules, NoDeadControlLeavesTheFreeCoinsButtonAloneUnderItsOwnPopup) {
    ASSERT_TRUE(world_->LoadSceneNow("Menu"));
    world_->StepFrames(60);
    const MainMenu* menu = world_->FindObjectOfType<MainMenu>();
    MediationHandler* ads = world_->FindObjectOfType<MediationHandler>();
    ASSERT_TRUE(menu && ads && ads->IsRewardedAdReady());
    const GameObject* button = world_->Find("MainMenu/Canvas/MenuFrontScreen/FreeCoinsButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(explore::QuietByDesign(*world_, *button), "");
    button->GetComponent<platform::Button>()->Click();
    world_->StepFrames(1);
    ASSERT_TRUE(menu->RadConfirmationPopUp->activeInHierarchy());
    EXPECT_EQ(explore::QuietByDesign(*world_, *button), "its popup already stands");
    menu->RadConfirmationPopUp->SetActive(false);
    EXPECT_EQ(explore::QuietByDesign(*world_, *button), "");
}

// The episode carousel's card in front only remembers itself (another card than the first):
// tapped again once remembered and highlighted, it changes nothing, and is left alone; a card
// in front not yet remembered, or a side card (which turns the carousel), must act.
TEST_F(ExploreMenuRules, NoDeadControlLeavesTheRememberedCarouselCardAlone) {
    PreferenceManager::setLastPlayedEP(4);  // card 2, standing in front
    ASSERT_TRUE(world_->LoadSceneNow("Menu"));
    world_->StepFrames(2);
    const MainMenu* menu = world_->FindObjectOfType<MainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->MenuFrontScreen->transform().Find("PlayButton")->gameObject().GetComponent<platform::Button>()->Click();
    world_->StepFrames(1);
    const std::string cards = "MainMenu/Canvas/LevelScreen/EpisodeScreen/Carousel/Episode";
    auto why = [&](int card) {
        const GameObject* o = world_->Find(cards + std::to_string(card));
        EXPECT_TRUE(o && o->activeInHierarchy()) << "card " << card << " shows";
        return o ? explore::QuietByDesign(*world_, *o) : std::string("missing");
    };
    EXPECT_EQ(why(2), "the card in front is the one remembered");
    EXPECT_EQ(why(1), "");  // a side card: turns the carousel
    EXPECT_EQ(why(3), "");  // in front, not remembered
    world_->Find(cards + "3")->GetComponent<platform::Button>()->Click();
    world_->StepFrames(1);
    ASSERT_EQ(PreferenceManager::getLastPlayedEP(), 3);
    EXPECT_EQ(why(3), "the card in front is the one remembered");
    EXPECT_EQ(why(2), "");
}

// The special episode's tiles share the chapter screen the career button opens, and their
// unlock events name the episode in play (episode 1 there): the rule judges a video's unlock
// by its tile's own episode, level 2 of episode 0 opened for its one video and episode 1's
// level 2 still closed; an unlock the store loses is still seen.
TEST_F(ExploreMenuRules, NothingEarnedIsLostJudgesTheSpecialTilesVideoUnlockByItsOwnEpisode) {
    const struct {
        const char* name;
        bool dropped;
        const char* seen;
    } cases[] = {
        {"the special tile's unlock as the game stores it", false, ""},
        {"the special tile's unlock dropped", true,
         "the unlock of episode 0 level 2 by videos left the scene without the level in the store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceManager::setLevelLockingIndexEP(0, 1);
        PreferenceManager::setLevelLockingIndexEP(1, 1);
        OpenChapterScreen();
        ASSERT_FALSE(HasFatalFailure());
        RuleBook rules(*world_);
        const auto play = [&](double seconds) {
            for (const double end = world_->unscaledTime() + seconds; world_->unscaledTime() < end - 1e-6;) {
                world_->RunFrame();
                rules.AfterFrame();
            }
        };
        rules.AfterFrame();
        auto* ads = world_->FindObjectOfType<MediationHandler>();
        ASSERT_NE(ads, nullptr) << "the first scene keeps the ad object";
        ads->LoadRewardedVideo();
        for (int i = 0; i < 120 && !ads->IsRewardedAdReady(); ++i) play(1.0 / 60);
        ASSERT_TRUE(ads->IsRewardedAdReady());
        const GameObject* tile = world_->Find("MainMenu/Canvas/LevelScreenEP1/Chapters/Content/Chapter0/Viewport/Tiles/Level2");
        ASSERT_NE(tile, nullptr);
        const auto* special = tile->GetComponent<SpecialLevelScreen>();
        ASSERT_TRUE(special && special->unlockByRads && special->unlockByRads->activeInHierarchy());
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(
            platform::Json::array({{{"click", special->unlockByRads->transform().Path()}}}), "test", errors);
        ASSERT_TRUE(script);
        script->ApplyDue(*world_, [&](const platform::InputAction& a) { rules.OnAction(a); });
        play(6.0);  // the video plays out and pays
        ASSERT_EQ(Constant::currentEpisode, 1) << "the chapter screen plays episode 1";
        ASSERT_EQ(PreferenceManager::getLevelLockingIndexEP(0), 2) << "its one video opens the level";
        ASSERT_EQ(PreferenceManager::getLevelLockingIndexEP(1), 1);
        if (c.dropped) PreferenceManager::setLevelLockingIndexEP(0, 1);
        ASSERT_TRUE(world_->LoadSceneNow("Menu"));
        play(0.2);
        const std::string rule = explore::rule::kNothingEarnedIsLost, seen = BreaksOf(rules, &rule);
        if (*c.seen) EXPECT_NE(seen.find(c.seen), std::string::npos) << BreaksOf(rules);
        else EXPECT_EQ(seen, "");
    }
}

// --- the command --------------------------------------------------------------------------

TEST(ExploreCommand, ReplaysItsOwnBreakAndSaysHowManyRunsAndBreaks) {
    testsupport::TempDir temp;
    // A level with its intro cutaway, a pause opened in it and resumed: a replay such as the
    // explorer writes, checked by the explorer again.
    const std::filesystem::path replay = temp / "ep1-level3A-seed1-given-back.json";
    testsupport::WriteBytes(replay, R"([{"wait": 1.5}, {"click": "HUD/PauseButton"}, {"wait": 0.5},
                                        {"click": "HUD/PauseScreen/Panel/ResumeButton"}, {"wait": 1}])");
    testsupport::WriteBytes(temp / "ep1-level3A-seed1-given-back.args",
                            "play --scene GamePlay --episode 1 --level 3 --variant A --seed 1 --seconds 4\n");
    const auto r = testsupport::Runner("explore --replay " + replay.string());
    EXPECT_NE(r.out.find("1 runs, "), std::string::npos) << r.out;
    // Whatever the pause gives back, the run ends with its count and the exit code says it.
    const bool broke = r.out.find("\nbreak ") != std::string::npos || r.out.rfind("break ", 0) == 0;
    EXPECT_EQ(r.code, broke ? 1 : 0) << r.out;
}

TEST(ExploreCommand, WritesAReplayThatPlaysAndShowsTheSameBreak) {
    testsupport::TempDir temp;
    const auto r = testsupport::Runner("explore --start ep1-level3A --runs 1 --seconds 30 --out " + (temp / "out").string());
    ASSERT_TRUE(r.code == 0 || r.code == 1) << r.out;
    EXPECT_NE(r.out.find("1 runs, "), std::string::npos) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("  replay ");
        if (at != 0) continue;
        const std::string file = line.substr(9, line.find(" (") - 9);
        const std::filesystem::path json = file, args = std::filesystem::path(file).replace_extension(".args");
        ASSERT_TRUE(std::filesystem::exists(json)) << file;
        ASSERT_TRUE(std::filesystem::exists(args)) << file;
        // The replay breaks again when the explorer plays it, and plays in the runner.
        const auto again = testsupport::Runner("explore --replay " + file);
        EXPECT_EQ(again.code, 1) << again.out;
        std::ifstream in(args);
        std::string played;
        std::getline(in, played);
        // Every argument the run had, the content it played among them.
        EXPECT_NE(played.find(" --content "), std::string::npos) << played;
        std::filesystem::copy_file(std::filesystem::path(file).replace_extension(".db"), temp / "s.db");
        const auto play = testsupport::Runner(played + " --script " + file + " --save " + (temp / "s.db").string());
        EXPECT_EQ(play.code, 0) << play.out;
        std::filesystem::remove(temp / "s.db");
        break;
    }
}

TEST(ExploreCommand, RefusesWhatItCannotPlayWithAClearMessage) {
    testsupport::TempDir temp;
    const std::string dir = temp.path().string();
    testsupport::WriteBytes(temp / "alone.json", "[]");
    testsupport::WriteBytes(temp / "episode.json", "[]");
    testsupport::WriteBytes(temp / "episode.args", "play --scene GamePlay --episode x --level 1 --seed 1\n");
    testsupport::WriteBytes(temp / "seed.json", "[]");
    testsupport::WriteBytes(temp / "seed.args", "play --scene GamePlay --episode 1 --level 1 --seed 18446744073709551617\n");
    // The content a replay plays is the one its .args name.
    testsupport::WriteBytes(temp / "content.json", "[]");
    testsupport::WriteBytes(temp / "content.args",
                            "play --scene GamePlay --episode 1 --level 1 --seed 1 --content " + dir + "/no-content\n");
    struct Case {
        std::string args, says;
        int code = 2;
    };
    const Case cases[] = {
        {"explore --replay " + dir + "/gone.json", "the file " + dir + "/gone.json is missing"},
        {"explore --replay " + dir + "/alone.json", "the file " + dir + "/alone.args is missing"},
        {"explore --replay " + dir + "/episode.json", "--episode takes a whole number from 0 to 3, not 'x'"},
        {"explore --replay " + dir + "/seed.json", "--seed takes a whole number from 0 to 4294967295"},
        // A start that is none lists those there are, the shipped scripts' among them.
        {"explore --start nosuch", "\n  ep1-level1A\n"},
        {"explore --start nosuch", "\n  script:ep1_level4_ruin_costume\n"},
        {"explore --replay " + dir + "/content.json", dir + "/no-content", 1},
    };
    for (const Case& c : cases) {
        const auto r = testsupport::Runner(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(ExploreCommand, KeepsItsScratchFolderWhereTmpdirSays) {
    testsupport::TempDir temp;
    const char* before = getenv("TMPDIR");
    const std::string saved = before ? before : "";
    const std::string nowhere = (temp / "no-such-folder").string();
    setenv("TMPDIR", nowhere.c_str(), 1);
    const auto r = testsupport::Runner("explore --start ep1-level1A --runs 1 --seconds 2");
    if (before) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("cannot make a temporary folder in " + nowhere), std::string::npos) << r.out;
}

TEST(ExploreCommand, PlaysAShippedScriptToItsEndAndSaysWhatEachRunReached) {
    // Seed 1 plays the whole script, then random input from where it ended.
    const std::pair<const char*, const char*> cases[] = {
        {"ep1_level4_ruin_costume", "hold: the level's win"},
        {"ep1_caught_in_level2", "her: catch"},
        {"ep1_caught_in_level2", "path: the revive screen"},
        {"ep2_laptop_reopened_in_level4", "hold: the overlay Laptop"},
        {"ep1_level1_mouse_trap", "tutorial: HINT_TUTORIAL"},
    };
    for (const auto& [script, kind] : cases) {
        const auto r = testsupport::Runner(std::string("explore --start script:") + script + " --runs 1 --verbose");
        EXPECT_TRUE(r.code == 0 || r.code == 1) << r.out;
        EXPECT_NE(r.out.find(std::string("run script:") + script + " seed 1: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(kind), std::string::npos) << script << " never reached " << kind << ":\n" << r.out;
        EXPECT_NE(r.out.find(" cells reached; "), std::string::npos) << r.out;
    }
}

// What every level and the game must reach is judged at the end: each level its starts play
// with what it reached and missed, the game's paths with the starts that reached each; with
// --must-reach (as the set CI plays has it) a miss fails the run, named.
TEST(ExploreCommand, SaysWhatEachLevelAndTheGameReachedAndWithMustReachFailsNamingEachMiss) {
    const std::string start = "explore --start script:ep2_laptop_reopened_in_level4 --runs 1";
    const auto told = testsupport::Runner(start);
    const auto must = testsupport::Runner(start + " --must-reach");
    for (const auto* r : {&told, &must}) {
        EXPECT_NE(r->out.find("\n  ep2-level4: "), std::string::npos) << r->out;
        EXPECT_NE(r->out.find("  a level overlay (the laptop): 1 (script:ep2_laptop_reopened_in_level4)"),
                  std::string::npos)
            << r->out;
        EXPECT_NE(r->out.find("  a hint bought: missed\n"), std::string::npos) << r->out;
    }
    EXPECT_EQ(told.out.find("\nmissed "), std::string::npos) << told.out;
    EXPECT_EQ(told.code, told.out.find("\nbreak ") == std::string::npos ? 0 : 1) << told.out;

    EXPECT_EQ(must.code, 1) << must.out;
    EXPECT_NE(must.out.find("\nmissed the game: a hint bought\n"), std::string::npos) << must.out;
    EXPECT_NE(must.out.find("\nmissed the game: a level unlocked by stars\n"), std::string::npos) << must.out;
    EXPECT_EQ(must.out.find("\nmissed the game: a level overlay"), std::string::npos) << must.out;
    EXPECT_NE(must.out.find(" missed of what the levels and the game must reach"), std::string::npos) << must.out;

    // Three seconds into a level: her intro cutaway, nothing of what the level must reach.
    const auto short_ = testsupport::Runner("explore --start ep1-level3A --runs 1 --seconds 3 --must-reach");
    EXPECT_EQ(short_.code, 1) << short_.out;
    EXPECT_NE(short_.out.find("\n  ep1-level3: 0 of 5; missed her chase, her catch, the revive screen's escape, the win, "
                              "the fail screen\n"),
              std::string::npos)
        << short_.out;
    for (const char* miss : {"her chase", "her catch", "the revive screen's escape", "the win", "the fail screen"})
        EXPECT_NE(short_.out.find(std::string("\nmissed ep1-level3: ") + miss + "\n"), std::string::npos) << short_.out;
}

// What a level must reach and still lacks after the returns gets rounds of its own, from the
// cells a step short of it: 2 returns asked, more runs from a cell played.
TEST(ExploreCommand, WithMustReachSpendsMoreRunsTowardWhatALevelStillLacks) {
    auto fromACell = [](const std::string& out) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = out.find(" from a cell: ", at)) != std::string::npos; ++at) ++n;
        return n;
    };
    const std::string start = "explore --start ep1-level3A --runs 1 --seconds 20 --returns 2 --verbose";
    const auto told = testsupport::Runner(start);
    const auto must = testsupport::Runner(start + " --must-reach");
    EXPECT_EQ(fromACell(told.out), 2u) << told.out;
    EXPECT_GT(fromACell(must.out), 2u) << must.out;
}

std::shared_ptr<platform::Content> ShippedContent() {
    std::vector<platform::LoadError> errors;
    return platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
}

/// Follows the road to a cell reached well into a script start's random play (so the road holds
/// the script's moment and random input) and comes back to that cell at that moment: 0, or 1
/// with why on the error stream.
int FollowARoad(const std::filesystem::path& folder) {
    auto content = ShippedContent();
    // Seed 2 cuts the script at a moment, then plays random input.
    auto start = explore::ScriptStart("ep1_level4_ruin_costume");
    const explore::Outcome first = explore::Play(content, *start, 2, {}, folder / "a.db");
    const explore::Outcome::Reached* cell = nullptr;
    for (const auto& c : first.cells)
        if (c.upto > first.prefix + 4) cell = &c;
    if (!cell) {
        std::fprintf(stderr, "no cell reached in random play\n");
        return 1;
    }
    explore::RunOptions down;
    down.prefix = explore::RoadOf(first, *cell);
    down.seconds = cell->at + 0.02;
    const explore::Outcome again = explore::Play(content, *start, 2, down, folder / "b.db");
    for (const auto& c : again.cells)
        if (c.cell == cell->cell && std::abs(c.at - cell->at) < 0.02) return 0;
    std::fprintf(stderr, "the road to '%s' at %.3f s led elsewhere\n", cell->cell.c_str(), cell->at);
    return 1;
}

/// A button pressed where a player can, then again where something stands in front of it: a
/// replay plays both, a shortening try stops at the second.
struct CoveredPress {
    const char* name;
    explore::Start::Kind kind;
    const char* replay;
    const char* covered;  // the press a shortening try stops at
    double before;        // the moment of that press
};
const CoveredPress kCoveredPresses[] = {
    {"the pause screen over its own button", explore::Start::Kind::Level,
     R"([{"wait": 1.5}, {"click": "HUD/PauseButton"}, {"wait": 0.5}, {"click": "HUD/PauseButton"}, {"wait": 1}])",
     "HUD/PauseButton", 1.9},
    // A video shown full screen stands in front of the whole game, the menu's buttons too.
    {"a video over the menu", explore::Start::Kind::Menu,
     R"([{"waitFor": "MainMenu/Canvas/MenuFrontScreen/FreeCoinsButton"}, {"wait": 0.5},
         {"click": "MainMenu/Canvas/MenuFrontScreen/FreeCoinsButton"}, {"wait": 0.5},
         {"click": "MainMenu/Canvas/RadConfirmationPopUp/WatchButton"}, {"wait": 1},
         {"click": "MainMenu/Canvas/MenuFrontScreen/FreeCoinsButton"}, {"wait": 1}])",
     "MainMenu/Canvas/MenuFrontScreen/FreeCoinsButton", 0},
};

int PressUnderACover(const std::filesystem::path& folder) {
    auto content = ShippedContent();
    int failed = 0;
    for (const CoveredPress& c : kCoveredPresses) {
        explore::Start start;
        start.kind = c.kind;
        if (c.kind == explore::Start::Kind::Level) start.episode = 1, start.level = 3, start.variant = "A";
        explore::RunOptions options;
        options.replay = platform::Json::parse(c.replay);
        options.seconds = 20;
        const explore::Outcome played = explore::Play(content, start, 1, options, folder / "a.db");
        options.strictPresses = true;
        const explore::Outcome strict = explore::Play(content, start, 1, options, folder / "b.db");
        if (!played.unpressable.empty() || strict.unpressable != c.covered || strict.seconds < c.before ||
            strict.seconds >= played.seconds) {
            std::fprintf(stderr, "%s: played '%s' to %.2f s, strictly '%s' to %.2f s\n", c.name,
                         played.unpressable.c_str(), played.seconds, strict.unpressable.c_str(), strict.seconds);
            ++failed;
        }
    }
    return failed;
}

/// From the first play: the press that ends the first level's collect step and the back key in
/// the same frame. The pause opens over the hint step that press began, and closing it leaves
/// the hints button that step shows.
int PauseAsAStepBegins(const std::filesystem::path& folder) {
    auto content = ShippedContent();
    explore::Start start;
    start.kind = explore::Start::Kind::Script;
    start.script = "first_play_level1";
    explore::RunOptions options;
    options.replay = platform::Json::parse(R"([
      {"waitFor": "GDPR/GDPR_Panel/AcceptButton"}, {"wait": 1}, {"click": "GDPR/GDPR_Panel/AcceptButton"},
      {"waitFor": "StoryBoard/NextButton"}, {"wait": 3.5}, {"click": "StoryBoard/NextButton"}, {"wait": 3.5},
      {"click": "StoryBoard/NextButton"}, {"waitFor": "StoryBoard/ContinueButton"}, {"wait": 4},
      {"click": "StoryBoard/ContinueButton"}, {"waitFor": "LoadingScreen/Continue"}, {"wait": 0.5},
      {"click": "LoadingScreen/Continue"}, {"wait": 8.3}, {"look": [1, 0]}, {"wait": 0.7}, {"look": null},
      {"wait": 0.2}, {"lookAt": [1.5, 1.55, -10.3], "within": 2}, {"walkTo": [1.5, -13.4], "within": 0.3},
      {"walkTo": [1.5, -11.9], "within": 0.3}, {"wait": 1.5}, {"click": "HUD/HUDItems/InteractButton"},
      {"key": "Escape"}, {"wait": 2.4}, {"click": "HUD/PauseScreen/Panel/ResumeButton"}, {"wait": 1}])");
    options.seconds = 40;
    const explore::Outcome played = explore::Play(content, start, 1, options, folder / "a.db");
    bool paused = false;
    for (const auto& a : played.actions) paused |= a.dump().find("ResumeButton") != std::string::npos;
    if (!paused || !played.breaks.empty()) {
        for (const auto& b : played.breaks) std::fprintf(stderr, "%s at %.2f s: %s\n", b.rule.c_str(), b.at, b.what.c_str());
        std::fprintf(stderr, "resumed: %d, ended at %.2f s\n", paused, played.seconds);
        return 1;
    }
    return 0;
}

TEST(ExploreRuns, APauseOpenedAsAStepBeginsGivesBackWhatThatStepShows) {
    testsupport::TempDir temp;
    EXPECT_EXIT(_exit(PauseAsAStepBegins(temp.path())), ::testing::ExitedWithCode(0), "");
}

/// From the first play: the hint panel's close, which ends its step, and in the same frame a
/// press that opens a panel (`then`, the rest of the replay after it). That panel puts his
/// controls away on its own account as the step ends, and its close (`closedBy`) gives them back.
int PanelOpenedAsTheHintStepEnds(const std::filesystem::path& folder, const std::string& then,
                                 const std::string& closedBy) {
    auto content = ShippedContent();
    explore::Start start;
    start.kind = explore::Start::Kind::Script;
    start.script = "first_play_level1";
    explore::RunOptions options;
    options.replay = platform::Json::parse(R"([
      {"waitFor": "GDPR/GDPR_Panel/AcceptButton"}, {"wait": 1}, {"click": "GDPR/GDPR_Panel/AcceptButton"},
      {"waitFor": "StoryBoard/NextButton"}, {"wait": 3.5}, {"click": "StoryBoard/NextButton"}, {"wait": 3.5},
      {"click": "StoryBoard/NextButton"}, {"waitFor": "StoryBoard/ContinueButton"}, {"wait": 4},
      {"click": "StoryBoard/ContinueButton"}, {"waitFor": "LoadingScreen/Continue"}, {"wait": 0.5},
      {"click": "LoadingScreen/Continue"}, {"wait": 8.3}, {"look": [1, 0]}, {"wait": 0.7}, {"look": null},
      {"wait": 0.2}, {"lookAt": [1.5, 1.55, -10.3], "within": 2}, {"walkTo": [1.5, -13.4], "within": 0.3},
      {"walkTo": [1.5, -11.9], "within": 0.3}, {"wait": 1.5}, {"click": "HUD/HUDItems/InteractButton"},
      {"wait": 1.2}, {"click": "HUD/HUDItems/HintsButton"}, {"wait": 0.3}, {"click": "HUD/HintPanel/RevealHintButton"},
      {"wait": 1}, {"click": "HUD/HintPanel/CloseButton"}, )" + then + "]");
    options.seconds = 45;
    const explore::Outcome played = explore::Play(content, start, 1, options, folder / "a.db");
    std::size_t closes = 0;
    for (const auto& a : played.actions) closes += a.dump().find(closedBy) != std::string::npos;
    const bool closed = closes >= static_cast<std::size_t>(closedBy == "HintPanel/CloseButton" ? 2 : 1);
    if (!closed || !played.breaks.empty()) {
        for (const auto& b : played.breaks) std::fprintf(stderr, "%s at %.2f s: %s\n", b.rule.c_str(), b.at, b.what.c_str());
        std::fprintf(stderr, "closed: %d, ended at %.2f s\n", closed, played.seconds);
        return 1;
    }
    return 0;
}

TEST(ExploreRuns, AStockTrayOpenedAsTheHintStepEndsKeepsItsOwnAccount) {
    testsupport::TempDir temp;
    EXPECT_EXIT(_exit(PanelOpenedAsTheHintStepEnds(temp.path(), R"({"click": "HUD/InventoryTrayCanvas/OpenStoreButton"},
      {"wait": 1.5}, {"click": "HUD/GameplayStockInventory/CloseButton"}, {"wait": 1})",
                                                   "GameplayStockInventory/CloseButton")),
                ::testing::ExitedWithCode(0), "");
}

// The hint button pressed in the frame their close ended their step: the hints come back at
// once, put his controls away again and give them back as they close.
TEST(ExploreRuns, HintsReopenedAsTheirStepEndsKeepTheirOwnAccount) {
    testsupport::TempDir temp;
    EXPECT_EXIT(_exit(PanelOpenedAsTheHintStepEnds(temp.path(), R"({"click": "HUD/HUDItems/HintsButton"},
      {"wait": 1}, {"click": "HUD/HintPanel/CloseButton"}, {"wait": 0.5}, {"joystick": [0, 1]}, {"wait": 1},
      {"joystick": [0, 0]}, {"wait": 1})",
                                                   "HintPanel/CloseButton")),
                ::testing::ExitedWithCode(0), "");
}

/// Level 2 as its breakfast script plays it up to the opened door (the lock picked), then out
/// round the house's west side to its older doors' yard, where he runs into the jammed window
/// without its key and presses its button; then the key under the mat is taken and the window
/// pressed again. Returns 0, or 1 with why on the error stream.
int JammedWindowBeforeAndWithItsKey(const std::filesystem::path& folder) {
    auto content = ShippedContent();
    auto start = explore::ScriptStart("ep1_level2_spoil_breakfast");
    if (!start) return 1;
    explore::RunOptions options;
    options.replay = platform::Json::parse(R"([
      {"click": "GDPR/GDPR_Panel/AcceptButton", "ifShown": true}, {"wait": 20}, {"walkTo": [2.3, -13.3], "within": 0.3},
      {"wait": 16.9}, {"walkTo": [0, -11], "within": 0.3}, {"walkTo": [0, -8], "within": 0.3},
      {"click": "HUD/EnergyPanel/EnergyBar/StoreButton"}, {"wait": 0.5},
      {"click": "StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu/OneDrinkForCoins"}, {"wait": 0.5},
      {"walkTo": [2.6, -5], "within": 0.3}, {"click": "HUD/InventoryTrayCanvas/OpenStoreButton"}, {"wait": 0.5},
      {"click": "HUD/GameplayStockInventory/InventoryScroll/Content/LOCKPICK/Button"}, {"wait": 0.5},
      {"click": "HUD/GameplayStockInventory/InventoryScroll/Content/LOCKPICK/Button"}, {"wait": 0.5},
      {"click": "HUD/InventoryTrayCanvas/InventoryTray/Slot0"}, {"wait": 0.3}, {"lookAt": [4, 1, -5.55], "within": 0.5},
      {"wait": 0.3}, {"click": "HUD/HUDItems/DropButton"}, {"wait": 1.5}, {"lookAt": [4, 1.1, -5.6], "within": 2},
      {"click": "HUD/HUDItems/InteractButton"}, {"wait": 5.1}, {"walkTo": [-2.5, -0.4], "within": 0.5},
      {"lookAt": [-5.2, 0.45, -0.45], "within": 4}, {"walkTo": [-0.2, -9.6], "within": 0.5},
      {"walkTo": [-0.2, -10.4], "within": 0.5}, {"walkTo": [-10.4, -10.6], "within": 0.5},
      {"walkTo": [-10.6, 0], "within": 0.5}, {"walkTo": [-10.4, 10.6], "within": 0.5},
      {"walkTo": [-5.94, 10.51], "within": 0.5}, {"lookAt": [-6.5, 1.6, 9.9], "within": 4},
      {"click": "HUD/HUDItems/HintsButton"}, {"wait": 7.47}, {"key": "Escape"}, {"wait": 0.43},
      {"joystick": [-0.78, -0.24]}, {"wait": 5.43},
      {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/WindowButton"}, {"joystick": [0, 0]}, {"wait": 1.5},
      {"walkTo": [21, 6], "within": 0.3}, {"wait": 0.3},
      {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/MatButton"}, {"wait": 1.2},
      {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/PickKeyButton"}, {"wait": 0.3},
      {"walkTo": [21, 12], "within": 0.3}, {"wait": 0.3},
      {"click": "Ep1Level2(Clone)/LegacyDoorsYard/Buttons/WindowButton"}, {"wait": 1.5}])");
    options.seconds = 110;
    options.strictPresses = true;  // each press met its button pressable
    const explore::Outcome played = explore::Play(content, *start, 1, options, folder / "a.db");
    std::size_t windowPresses = 0;
    for (const auto& a : played.actions) windowPresses += a.dump().find("WindowButton") != std::string::npos;
    if (!played.breaks.empty() || !played.unpressable.empty() || windowPresses != 2) {
        for (const auto& b : played.breaks) std::fprintf(stderr, "%s at %.2f s: %s\n", b.rule.c_str(), b.at, b.what.c_str());
        std::fprintf(stderr, "unpressable '%s', %zu window presses, ended at %.2f s\n", played.unpressable.c_str(),
                     windowPresses, played.seconds);
        return 1;
    }
    return 0;
}

// The jammed window opens only with its key and keeps its button for a later press before it:
// that press does nothing on purpose and is left alone; the press with the key is tried.
TEST(ExploreRuns, TheJammedWindowPressedBeforeItsKeyIsLeftAlone) {
    testsupport::TempDir temp;
    EXPECT_EXIT(_exit(JammedWindowBeforeAndWithItsKey(temp.path())), ::testing::ExitedWithCode(0), "");
}

TEST(ExploreCommand, PutsNoFingerOnAStickAScreenHasComeOver) {
    // The bees fell him and the fail screen comes over the stick: a player can lift a finger
    // from it there but not put one down, so the pupil stays held.
    const auto r = testsupport::Runner("explore --start script:ep1_stung_in_level3a --runs 2 --verbose");
    EXPECT_NE(r.out.find("hazard: BEES_BITTEN"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("break held still"), std::string::npos) << r.out;
}

TEST(ExploreCommand, WalksTheNavigationMeshToWhatItCanUseAndPressesIt) {
    // Over a few seeds the random player walks to a spot of the house, looks at what stands
    // there and presses the interact button the crosshair's find shows.
    int walks = 0, pressed = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        const auto r = testsupport::Runner("explore --start ep1-level3A --runs 1 --verbose --seed " +
                                           std::to_string(seed));
        const std::size_t at = r.out.find("\n[");
        ASSERT_NE(at, std::string::npos) << r.out;
        const auto actions = platform::Json::parse(r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].contains("walkTo")) ++walks;
            if (!actions[i].contains("lookAt")) continue;
            for (std::size_t j = i + 1; j < actions.size() && j <= i + 2; ++j)
                if (actions[j].value("click", "") == "HUD/HUDItems/InteractButton") ++pressed;
        }
    }
    EXPECT_GT(walks, 0);
    EXPECT_GT(pressed, 0);
}

// Each in a process of its own: the game's state is process-wide.
TEST(ExploreRuns, ACellsRoadLeadsBackToIt) {
    testsupport::TempDir temp;
    EXPECT_EXIT(_exit(FollowARoad(temp.path())), ::testing::ExitedWithCode(0), "");
}

TEST(ExploreRuns, AShortenedReplayKeepsAPressOnlyWhereItsButtonIsPressable) {
    testsupport::TempDir temp;
    EXPECT_EXIT(_exit(PressUnderACover(temp.path())), ::testing::ExitedWithCode(0), "");
}

}  // namespace
