/*
 * Checks how a level ends and how the HUD's buttons and panels behave around that end: failures,
 * wins, pausing, the rate-us prompt, doors, rewarded videos, energy refills and the store. The
 * scene fixture counts the screens opened under the two end-screen canvases and the analytics
 * events logged, so a doubled or missing effect shows up as a wrong number. Buttons are pressed by
 * scene path, which tests their wiring along with the operation behind it. A second fixture adds a
 * scripted ad provider before the HUD's first frame, so that the HUD finds it when it starts.
 * Tables of cases mostly rebuild the scene for each row.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "game_core/hud/Toast.h"
#include "game_core/screens/LevelFailCaseManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/StoreMenu.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Register.h"
#include "platform/render/Camera.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/doors/DoorManual.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/StunnModule.h"
#include "services/MediationHandler.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"

/// An ad provider told by the test whether a rewarded video is loaded; it counts the loads
/// asked for and keeps the reward callback until the test pays it out.
class HudAds : public MediationHandler {
    PL_COMPONENT(HudAds, MediationHandler)

    bool loaded = false;
    int loads = 0;
    RewardUserDelegate pending;
    bool IsInterstitialAdReady() override { return false; }
    bool IsVideoAdReady() override { return false; }
    // Readiness is whatever the test last set; asking for a load only raises the counter and never
    // makes a video ready.
    bool IsRewardedAdReady() override { return loaded; }
    void LoadInterstitial() override {}
    void LoadVideo() override {}
    void LoadRewardedVideo() override { ++loads; }
    void ShowInterstitial() override {}
    void ShowVideo() override {}
    // Showing a video uses it up, so a test that needs another one has to set `loaded` again. The
    // callback is kept and not run, which lets a test look at the state between watching and being
    // paid.
    void ShowRewardedVideo(RewardUserDelegate callback) override {
        pending = std::move(callback);
        loaded = false;
    }
    void Reward() {
        // The callback is moved into a local before it runs, so one that asks for another video
        // can fill `pending` again without replacing the function being executed. With no callback
        // waiting, nothing happens.
        if (auto callback = std::move(pending)) callback();
    }
};
PL_REGISTER(HudAds)

namespace {

using platform::sdk::AnalyticsEventKind;
using platform::sdk::ProgressionStatus;

// The helpers are public because the case lambdas reach them through a `HudLevelEnd&`; a test
// class derived from this one could not use protected members through a reference of the base
// type.
class HudLevelEnd : public GamePlayScene {
public:
    std::size_t Copies(const std::string& canvas) { return Object(canvas)->transform().children().size(); }
    // Counts every child of the canvas, whatever it is. The rate-us prompt opens under this canvas
    // too, so after a win this number is the number of prompts.
    std::size_t FailScreens() { return Copies("HUD/LevelFailedParentCanvas"); }
    std::size_t WinScreens() { return Copies("HUD/LevelCompleteParentCanvas"); }
    /// A unit taken from the saved stock of 4 cakes, sitting in the first slot.
    void CarryStockCake() {
        // The saved stock is 4 while one more unit is carried, so a single return gives 5. A
        // second return would give 6, and a lost unit would leave 4.
        PreferenceManager::SetItemCountInStock(ItemName::CAKE, 4);
        GameObject* o = world().CreateGameObject("StockCake");
        o->SetActive(false);
        auto* cake = o->AddComponent<Pranklore_5::ItemCollection>();
        cake->itemName = ItemName::CAKE;
        cake->isPersistentItem = true;
        hub->inventoryManager->inventoryItems[0] = cake;
    }
    // Each matching event adds 1, since the condition converts to 0 or 1.
    int Progressions(ProgressionStatus status) {
        int n = 0;
        for (const auto& e : events()) n += e.kind == AnalyticsEventKind::Progression && e.status == status;
        return n;
    }
    void Press(const std::string& path) {
        GameObject* o = Object(path);
        // A missing object records a fatal failure and leaves this helper before the null pointer
        // is used, but the calling test goes on unless it checks for the failure itself.
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::Button>()->Click();
    }
    // Buttons that are held react to the pointer going down and up rather than to a click, so
    // these two events are raised directly.
    void PointerOn(const std::string& path, bool down) {
        GameObject* o = Object(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<platform::Button>();
        if (down) button->onPointerDown.Invoke();
        else button->onPointerUp.Invoke();
    }
    /// The scene's own looping source of that name, set to `volume`.
    AudioSource* Loop(const std::string& name, float volume) {
        GameObject* object = world().Find(name);
        AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
        // A non-fatal check, because GoogleTest's fatal ones can only be used in functions that
        // return void. The caller may therefore get null, and the volume is set only if the source
        // exists.
        EXPECT_NE(source, nullptr) << "the gameplay scene holds " << name;
        if (source) source->volume = volume;
        return source;
    }
    // SetUp is virtual, so in a derived fixture this rebuilds the scene in that fixture's own way,
    // with its ad provider. Pointers taken from the scene before the call must be fetched again.
    void Restart() {
        TearDown();
        SetUp();
    }
};

// Only a win closes a level to failures: every failure before it opens its own popup and logs
// its own event, and the fail screen tells the latest reason. The carried stock still goes back
// once.
TEST_F(HudLevelEnd, EveryFailureBeforeAWinOpensItsPopupAndLogsItsEventWhileTheStockGoesBackOnce) {
    struct Case {
        const char* what;
        std::function<void(HudLevelEnd&)> fail;
        LevelFailCase shownReason;
    };
    // The two failures of a case carry different reasons, so the screen's final reason tells which
    // of them it followed. The cases place the second failure at different moments: in the same
    // instant, while the first popup is still waiting, and after it has opened.
    const std::vector<Case> cases = {
        {"a hazard twice before its popup",
         [](HudLevelEnd& t) {
             t.hud->LevelFailed(2.5f, LevelFailCase::PrankDetected);
             t.hud->LevelFailed(2.5f, LevelFailCase::PrankFailed);
         },
         LevelFailCase::PrankFailed},
        {"a hazard, then a detection before the hazard's popup",
         [](HudLevelEnd& t) {
             t.hud->LevelFailed(2.5f, LevelFailCase::PrankFailed);
             // The hub's routine waits 1 s and the hazard's popup 2.5 s, so this detection arrives
             // while the first popup is still to come, and its reason is the one both screens end
             // up telling.
             t.hud->StartCoroutine(t.hub->ShowLevelFail(1, LevelFailCase::PrankDetected));
         },
         LevelFailCase::PrankDetected},
        {"the revive countdown after the popup opened",
         [](HudLevelEnd& t) {
             t.hud->LevelFailed(0, LevelFailCase::PrankDetected);
             // Half a second lets the first popup open, so the second failure meets a screen that
             // is already there.
             t.world().Step(0.5);
             t.hud->LevelFailed(0, LevelFailCase::PrankFailed);
         },
         LevelFailCase::PrankFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        CarryStockCake();
        c.fail(*this);
        // Four seconds are more than the longest delay of 2.5 s, so both popups have opened before
        // they are counted.
        world().Step(4);
        EXPECT_EQ(FailScreens(), 2u);
        ASSERT_NE(hud->levelFailScreenCopy.get(), nullptr);
        EXPECT_EQ(hud->levelFailScreenCopy->transform().parent(), &Object("HUD/LevelFailedParentCanvas")->transform());
        EXPECT_EQ(hud->levelFailCase, c.shownReason);
        ASSERT_NE(LevelFailCaseManager::instance.get(), nullptr);
        // The reason is held in two places, the HUD and the fail screen's own manager, and both
        // must follow the later failure.
        EXPECT_EQ(LevelFailCaseManager::instance->levelFailCase, c.shownReason);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 5) << "the carried unit goes back once";
        // Two events, one per failure, even though the stock goes back only once.
        EXPECT_EQ(Progressions(ProgressionStatus::Fail), 2);
        EXPECT_TRUE(Constant::LevelWinFailDone);
        EXPECT_FALSE(hud->isLevelCompleted) << "a failure leaves the level open to a win";
    }
}

TEST_F(HudLevelEnd, AWinAfterAFailureIsCarriedOutAndAFailureAfterAWinIsIgnored) {
    struct Case {
        const char* what;
        bool winFirst;
        std::size_t failScreens;
    };
    const std::vector<Case> cases = {
        {"failure, then win", false, 1},
        {"win, then failure", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        CarryStockCake();
        // The failure is raised in both cases and the win is placed either before or after it.
        // With the win first, the failure must leave neither a screen nor a Fail event; with the
        // failure first, its screen and event remain and the win is added to them.
        if (c.winFirst) hud->ShowLevelWin();
        hud->LevelFailed(0, LevelFailCase::PrankDetected);
        world().Step(0.5);
        if (!c.winFirst) hud->ShowLevelWin();
        // Gives a fail screen that should not come the time to appear before the canvases are
        // counted.
        world().Step(0.5);
        EXPECT_TRUE(hud->isLevelCompleted);
        EXPECT_EQ(WinScreens(), 1u);
        EXPECT_EQ(FailScreens(), c.failScreens);
        EXPECT_EQ(Progressions(ProgressionStatus::Complete), 1);
        EXPECT_EQ(Progressions(ProgressionStatus::Fail), c.winFirst ? 0 : 1);
        EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 5) << "the carried unit goes back once";
    }
}

TEST_F(HudLevelEnd, AWinOpensTheRateUsPromptOnceAtLevelsThreeSixAndNineUntilTheGameIsRated) {
    struct Case {
        int level;
        bool rated;
        std::size_t prompts;
    };
    // Level 5 shows that a level between the chosen ones stays quiet, and level 9 that a rated
    // game is no longer asked. The level 3 row follows the rated one, so it also relies on the
    // restart clearing the saved rating.
    const std::vector<Case> cases = {{6, false, 1}, {5, false, 0}, {9, true, 0}, {3, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        // Set after the restart and before the win, since the win looks at the current level to
        // decide on the prompt.
        Constant::CurrLevel = c.level;
        if (c.rated) PreferenceManager::setHasRated();
        hud->ShowLevelWin();
        EXPECT_EQ(WinScreens(), 1u) << "in the same frame as the prompt";
        EXPECT_EQ(FailScreens(), c.prompts);
        // A repeated win in the same level must add neither a second win screen nor a second
        // prompt.
        hud->ShowLevelWin();
        EXPECT_EQ(WinScreens(), 1u);
        EXPECT_EQ(FailScreens(), c.prompts);
    }
}

TEST_F(HudLevelEnd, TheRateUsPromptsRateButtonMarksTheGameRatedAndItsCloseButtonDoesNot) {
    struct Case {
        const char* button;
        bool rated;
    };
    for (const Case& c : {Case{"RateButton", true}, Case{"CloseButton", false}}) {
        SCOPED_TRACE(c.button);
        Restart();
        Constant::CurrLevel = 3;
        hud->ShowLevelWin();
        ASSERT_EQ(FailScreens(), 1u);
        // The prompt is a copy made at run time, so its object name carries the "(Clone)" suffix.
        Press(std::string("HUD/LevelFailedParentCanvas/RateUsPanel(Clone)/") + c.button);
        // The closed prompt is counted one frame later, when its object has left the canvas.
        Frames(1);
        EXPECT_EQ(FailScreens(), 0u) << "the prompt is gone";
        EXPECT_EQ(PreferenceManager::getHasRated(), c.rated);
        // Opening a link shows up in the log, so the store page is checked by looking for that
        // exact line. The close button must not produce it.
        const bool opened = std::any_of(platform::Log::Lines().begin(), platform::Log::Lines().end(),
                                        [](const platform::LogLine& line) {
                                            return line.text == "Open link 'market://details?id=com.pranklore.game'";
                                        });
        EXPECT_EQ(opened, c.rated) << "only rating opens the store page";
    }
}

TEST_F(HudLevelEnd, PausingHoldsEveryTimedRoutineAndDelayedCallUntilResume) {
    struct Case {
        const char* what;
        // `start` sets a delayed effect going and `done` tells whether it has happened. The same
        // `done` is asked twice, during the pause and after it, and has to turn from false to
        // true.
        std::function<void(HudLevelEnd&)> start;
        std::function<bool(HudLevelEnd&)> done;
        bool ended = false;  // the level has ended: the pause button no longer pauses, a panel freezes it
    };
    const std::vector<Case> cases = {
        {"the fail popup", [](HudLevelEnd& t) { t.hud->LevelFailed(2.5f, LevelFailCase::PrankFailed); },
         [](HudLevelEnd& t) { return t.FailScreens() == 1; }, true},
        {"the hub's delayed failure",
         [](HudLevelEnd& t) { t.hud->StartCoroutine(t.hub->ShowLevelFail(1, LevelFailCase::PrankDetected)); },
         [](HudLevelEnd& t) { return t.hud->isLevelFailed; }},
        {"the revive popup after a catch", [](HudLevelEnd& t) { t.hud->Invoke("ShowRevivePopup", 4); },
         [](HudLevelEnd& t) { return static_cast<bool>(t.hud->revivePopupCopy); }},
        {"the connectivity probe", [](HudLevelEnd&) {},
         [](HudLevelEnd&) { return !platform::sdk::WebProbe::Requests().empty(); }},
        {"the background sound lowering",
         [](HudLevelEnd& t) {
             // Both sources start well above the limits that `done` tests, 0.8 against 0.15 and
             // 0.15 against 0.11, so the check cannot hold before the fade has run.
             t.Loop("Ambience Sound", 0.8f);
             t.Loop("exterior", 0.15f);
             t.hud->StartCoroutine(t.hud->LowerTheBgSound());
         },
         [](HudLevelEnd& t) {
             return t.world().Find("Ambience Sound")->GetComponent<AudioSource>()->volume < 0.15f &&
                    t.world().Find("exterior")->GetComponent<AudioSource>()->volume < 0.11f;
         }},
        {"the background sound raising",
         [](HudLevelEnd& t) {
             // The opposite start: 0.2 has to climb past 0.75 and 0.05 past 0.14, so an untouched
             // volume fails the check.
             t.Loop("Ambience Sound", 0.2f);
             t.Loop("exterior", 0.05f);
             t.hud->StartCoroutine(t.hud->EnhanceBgSound(1));
         },
         [](HudLevelEnd& t) {
             return t.world().Find("Ambience Sound")->GetComponent<AudioSource>()->volume > 0.75f &&
                    t.world().Find("exterior")->GetComponent<AudioSource>()->volume > 0.14f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.start(*this);
        // After a failure the pause button has no effect, so this case freezes the game with the
        // rewarded panel, which also stops the clock, and closes that panel to go on.
        if (c.ended) {
            hud->ShowRewardedPanel();
        } else {
            Press("HUD/PauseButton");
            ASSERT_TRUE(Shown("HUD/PauseScreen"));
        }
        // Far longer than any of the delays, the longest being the 4 s of the revive popup. A
        // routine that ran on real time instead of game time would finish here.
        world().Step(30);
        EXPECT_FALSE(c.done(*this)) << "it waited through the pause";
        if (c.ended) hud->HideRewardedPanel();
        else Press("HUD/PauseScreen/Panel/ResumeButton");
        // Six seconds cover that 4 s delay in full, which is needed because no time passed between
        // starting the routine and pausing.
        world().Step(6);
        EXPECT_TRUE(c.done(*this)) << "it ran once the game went on";
    }
}

// Once the level is lost or won the pause button does nothing, while the end screen is up and
// while it is on its way (a resume there would give the HUD's buttons back under it).
TEST_F(HudLevelEnd, ThePauseButtonDoesNothingOnceTheLevelHasEnded) {
    struct Case {
        const char* what;
        std::function<void(HudLevelEnd&)> end;
    };
    const std::vector<Case> cases = {
        {"fail screen up", [](HudLevelEnd& t) { t.hud->LevelFailed(0, LevelFailCase::PrankFailed); }},
        {"fail screen on its way", [](HudLevelEnd& t) { t.hud->LevelFailed(2.5f, LevelFailCase::PrankFailed); }},
        {"fail screen gone", [](HudLevelEnd& t) {
             t.hud->LevelFailed(0, LevelFailCase::PrankFailed);
             t.world().Step(0.2);
             // Destroying the screen shows that the button stays dead because the level has ended,
             // not because a fail screen exists.
             platform::Destroy(t.hud->levelFailScreenCopy.get());
         }},
        {"win screen up", [](HudLevelEnd& t) { t.hud->ShowLevelWin(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.end(*this);
        // Kept short on purpose: after 0.2 s the popup delayed by 2.5 s is still on its way, which
        // is the state that case is about.
        world().Step(0.2);
        Press("HUD/PauseButton");
        EXPECT_FALSE(Shown("HUD/PauseScreen"));
        // A scale other than zero shows that the press did not stop the clock behind a hidden
        // pause screen.
        EXPECT_NE(Time::timeScale(), 0.0f);
    }
}

TEST_F(HudLevelEnd, TheHudButtonsCallTheirOperations) {
    // The reference is taken once and shared by the checks, which works because this test does not
    // restart the scene between its cases.
    Controller3DExample& movement = *hub->playerController->controller3DExample;
    struct Case {
        const char* what;
        std::function<void(HudLevelEnd&)> press;
        std::function<void(HudLevelEnd&)> check;
    };
    // The rows run in order in one scene and build on each other. The release rows undo what the
    // held rows did, and the stun in range spends one of the two charges set in the row before it.
    const std::vector<Case> cases = {
        {"crouch", [](HudLevelEnd& t) { t.Press("HUD/HUDItems/CrouchButton"); },
         [&](HudLevelEnd&) { EXPECT_TRUE(movement.isCrouch); }},
        {"jump held",
         [](HudLevelEnd& t) {
             // Set by hand so that the release in the next row has something to clear; that row
             // expects both jump flags to be false.
             HUD::isJumped = true;
             t.PointerOn("HUD/HUDItems/JumpButton", true);
         },
         [](HudLevelEnd&) { EXPECT_TRUE(HUD::IsJump); }},
        {"jump released", [](HudLevelEnd& t) { t.PointerOn("HUD/HUDItems/JumpButton", false); },
         [](HudLevelEnd&) {
             EXPECT_FALSE(HUD::IsJump);
             EXPECT_FALSE(HUD::isJumped);
         }},
        {"camera toggle", [](HudLevelEnd& t) { t.Press("HUD/HUDItems/ToggleCamButton"); },
         [](HudLevelEnd& t) {
             EXPECT_FALSE(t.hud->isSecondaryCamActive);
             EXPECT_FALSE(t.Shown("HUD/SecondaryCameraView"));
         }},
        {"run held", [](HudLevelEnd& t) { t.PointerOn("HUD/HUDItems/RunButton", true); },
         [&](HudLevelEnd&) { EXPECT_TRUE(movement.isSprint); }},
        {"run released", [](HudLevelEnd& t) { t.PointerOn("HUD/HUDItems/RunButton", false); },
         [&](HudLevelEnd&) { EXPECT_FALSE(movement.isSprint); }},
        {"stun out of range",
         [](HudLevelEnd& t) {
             PreferenceManager::SetStunCounter(2);
             // The teacher is placed 40 units away here and 3 units away in the next row, on
             // either side of the stun's reach.
             t.hub->neighbor->transform().SetPosition(t.hub->player->transform().position() + Vector3{40, 0, 0});
             t.Press("HUD/HUDItems/StunButton");
         },
         [](HudLevelEnd& t) {
             EXPECT_FALSE(t.hub->stunnModule->isStunned);
             ASSERT_TRUE(Toast::current);
             EXPECT_EQ(Toast::current->toast_Text->text, "Vexa is not in range");
         }},
        {"stun in range",
         [](HudLevelEnd& t) {
             t.hub->neighbor->transform().SetPosition(t.hub->player->transform().position() + Vector3{3, 0, 0});
             t.Press("HUD/HUDItems/StunButton");
         },
         [](HudLevelEnd& t) {
             EXPECT_TRUE(t.hub->stunnModule->isStunned);
             // One left out of 2 also shows that the press out of range cost no charge.
             EXPECT_EQ(PreferenceManager::GetStunCounter(), 1);
         }},
        {"speed debug",
         [](HudLevelEnd& t) {
             // The button is switched on before it is pressed.
             t.Object("HUD/SpeedUpButton")->SetActive(true);
             t.Press("HUD/SpeedUpButton");
         },
         [&](HudLevelEnd& t) {
             // One press adds 0.5 to the starting speed of 5, and the label shows the result with
             // two decimals.
             EXPECT_FLOAT_EQ(movement.originalSpeed, 5.5f);
             EXPECT_EQ(t.Object("HUD/PlayerSpeed")->GetComponent<platform::Text>()->text, "PlayerSpeed: 5.50");
         }},
    };
    // Gives the speed row a known start; it must come before the loop.
    movement.originalSpeed = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.press(*this);
        // A frame passes between press and check, so effects applied in the next update are seen
        // as well.
        world().StepFrames(1);
        c.check(*this);
    }
}

TEST_F(HudLevelEnd, TheDoorButtonsWorkTheRememberedDoorAndRunTheLevelOneDoorTutorialOnce) {
    auto* door = world().FindObjectOfType<DoorManual>();
    ASSERT_NE(door, nullptr);
    // The door tutorial belongs to level 1, so the level is set before the button is shown.
    Constant::CurrLevel = 1;
    hud->showDoorOpenButton(door);
    EXPECT_TRUE(Shown("HUD/DoorOpenButton"));
    EXPECT_FALSE(Shown("HUD/DoorCloseButton"));
    EXPECT_TRUE(Shown("HUD/DoorOpenButton/Pointer"));
    EXPECT_EQ(Time::timeScale(), 0) << "the door tutorial holds the level";

    // The door's first state is remembered rather than assumed, because the test takes whichever
    // door the scene returns first.
    const bool wasOpen = door->isOpen;
    Press("HUD/DoorOpenButton");
    EXPECT_FALSE(Shown("HUD/DoorOpenButton"));
    EXPECT_FALSE(Shown("HUD/DoorOpenButton/Pointer"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(PreferenceManager::getDoorUnlockTutorial(), 1);
    // The press only starts the door moving; its `isOpen` is compared once two seconds have
    // passed.
    world().Step(2);
    EXPECT_NE(door->isOpen, wasOpen);

    hud->showDoorCloseButton(door);
    EXPECT_TRUE(Shown("HUD/DoorCloseButton"));
    // The saved mark from the first press keeps the tutorial from stopping the clock again,
    // although this is still level 1.
    hud->showDoorOpenButton(door);
    EXPECT_EQ(Time::timeScale(), 1) << "the tutorial ran once";
    // Hiding the button also forgets the door, so a later press has nothing to act on.
    hud->hideDoorButton(door);
    EXPECT_FALSE(Shown("HUD/DoorOpenButton"));
    EXPECT_EQ(hud->currentDoor.get(), nullptr);
    hud->DoorOpenPressed();  // no remembered door: nothing happens
    world().Step(2);
    // The door still differs from its first state. Had the last press worked it again, it would be
    // back at `wasOpen`.
    EXPECT_NE(door->isOpen, wasOpen);
}

/// The gameplay scene with a scripted ad provider found by the HUD at its start.
class HudPanels : public HudLevelEnd {
public:
    // Goes through the scene's setup in separate steps instead of calling the base SetUp, because
    // the ad provider has to exist before the first frame runs. The HUD looks for it and asks for
    // a load when it starts, so adding it afterwards would be too late.
    void SetUp() override {
        Prepare();
        if (HasFatalFailure()) return;
        LoadGamePlay();
        if (HasFatalFailure()) return;
        if (GameObject* spawner = SpawnerObject()) spawner->SetActive(false);
        ads = world().CreateGameObject("Ads")->AddComponent<HudAds>();
        world().RunFrame();
        TakeHub();
    }
    HudAds* ads = nullptr;
};

TEST_F(HudPanels, TheRewardedPanelShowsTheViewOfTheAdStateAndTheRewardPaysFiftyCoins) {
    EXPECT_EQ(hud->mediationHandler.get(), ads);
    // Exactly one load at the start; the later checks therefore compare with a count read just
    // before the press.
    EXPECT_EQ(ads->loads, 1) << "the HUD asks for a rewarded video when it starts";
    // The same panel is opened with and without a loaded video, and exactly one of the two views
    // may show each time.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        ads->loaded = ready;
        hud->ShowRewardedPanel();
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(Shown("HUD/RewardedPanel"));
        EXPECT_EQ(Shown("HUD/RewardedPanel/DefaultView"), ready);
        EXPECT_EQ(Shown("HUD/RewardedPanel/AdNotLoadedView"), !ready);
        EXPECT_FALSE(Shown("HUD/RewardedPanel/CongratulationText"));
        const int loads = ads->loads;
        Press("HUD/RewardedPanel/CloseButton");
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Shown("HUD/RewardedPanel"));
        // Closing the panel asks for a new video whether or not one was ready.
        EXPECT_EQ(ads->loads, loads + 1);
    }

    PreferenceManager::SetCurrentBalance(120);
    ads->loaded = true;
    hud->ShowRewardedPanel();
    Press("HUD/RewardedPanel/DefaultView/WatchButton");
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 120) << "nothing until the video pays";
    // Pays out the kept callback: 120 coins become 170, and the 50 are also logged as a resource
    // event.
    ads->Reward();
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 170);
    ASSERT_TRUE(Toast::current);
    EXPECT_FALSE(Toast::current->toast_Text->text.empty());
    bool source = false;
    for (const auto& e : events()) source |= e.kind == AnalyticsEventKind::Resource && e.amount == 50;
    EXPECT_TRUE(source);
}

TEST_F(HudPanels, WithoutAReadyAdTheEndScreenRewardTextsGoAndTheEnergyVideoOnlyAsksForALoad) {
    // Plain objects serve as the two reward texts, so their active flag can be read directly. No
    // video is loaded in this test, so GameOverReward has to switch both off.
    GameObject* failReward = world().CreateGameObject("FailReward");
    GameObject* winReward = world().CreateGameObject("WinReward");
    hud->levelFailRewardText = failReward;
    hud->levelCompleteRewardText = winReward;
    hud->GameOverReward();
    EXPECT_FALSE(failReward->activeSelf());
    EXPECT_FALSE(winReward->activeSelf());

    hud->ShowEnergyRefillOnRadPanel(true);
    EXPECT_EQ(Time::timeScale(), 0);
    // Read after the panel has opened, so the difference of one belongs to the press on the watch
    // button alone.
    const int loads = ads->loads;
    Press("HUD/EnergyRefillPanelOnRad/WatchButton");
    EXPECT_EQ(ads->loads, loads + 1);
    EXPECT_TRUE(Shown("HUD/EnergyRefillPanelOnRad")) << "the panel stays";
    Press("HUD/EnergyRefillPanelOnRad/NoButton");
    EXPECT_FALSE(Shown("HUD/EnergyRefillPanelOnRad"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HudPanels, TheCoinRefillTakesAHundredCoinsAndPlaysTheDeduction) {
    PreferenceManager::SetCurrentBalance(250);
    hud->ShowEnergyRefillOnCoinsPanel(true);
    EXPECT_EQ(Time::timeScale(), 0);
    Press("HUD/EnergyRefillPanelOnCoins/SpendButton");
    // The price is 100 coins: 250 becomes 150. The same press closes the panel, lets the clock run
    // again and starts the deduction display.
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 150);
    EXPECT_FALSE(Shown("HUD/EnergyRefillPanelOnCoins"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown("HUD/CoinsDeduction"));
    EXPECT_TRUE(Shown("HUD/CoinsDeduction/Coins"));
}

// The energy bar's store button opens the store on its energy tab. Only while the energy step
// runs does it end that step, start the store step and pay for the single drink, once.
TEST_F(HudPanels, TheEnergyBarsStoreButtonOpensTheEnergyTabAndInTheEnergyStepPaysForTheDrinkOnce) {
    using Pranklore_5::TutorialType;
    struct Case {
        const char* what;
        // The step in progress when the button is pressed, and `after` is the one expected once
        // all presses are done.
        TutorialType running;  // NONE: the level has no tutorial
        int presses;
        TutorialType after;
        int coins;
    };
    // The store must open on the energy tab in every row; the rows differ in whether the tutorial
    // moves on. The last row presses twice: the first press has already left the energy step, so
    // the second pays nothing.
    const std::vector<Case> cases = {
        {"no tutorial", TutorialType::NONE, 1, TutorialType::NONE, 0},
        {"another step", TutorialType::DOOR_LOCK_TUTORIAL, 1, TutorialType::DOOR_LOCK_TUTORIAL, 0},
        {"the energy step", TutorialType::ENERGY_TUTORIAL, 1, TutorialType::STORE_TUTORIAL, 100},
        {"the energy step, pressed again", TutorialType::ENERGY_TUTORIAL, 2, TutorialType::STORE_TUTORIAL, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ASSERT_FALSE(HasFatalFailure());
        StoreMenu* panel = StoreMenu::Instance.get();
        ASSERT_NE(panel, nullptr);
        Pranklore_5::TutorialsHandler* tutorials = nullptr;
        if (c.running != TutorialType::NONE) {
            GameObject* holder = world().CreateGameObject("Tutorial");
            // The holder stays inactive while its steps are filled in and is switched on
            // afterwards, so the handler starts with a complete list and a chosen first step. The
            // assertion below confirms that it began with that step.
            holder->SetActive(false);
            tutorials = holder->AddComponent<Pranklore_5::TutorialsHandler>();
            // A store step always follows the running one, so the handler has somewhere to go when
            // the energy step ends.
            for (TutorialType type : {c.running, TutorialType::STORE_TUTORIAL}) {
                Pranklore_5::Tutorial step;
                step.tutorialType = type;
                step.isCompleted = false;
                step.hudElementsToShow = {HUDElementsID::ENENRGYBAR};
                // Only the store step gets a text and a mode, so an instruction box in the store
                // can come from no other step.
                if (type == TutorialType::STORE_TUTORIAL) {
                    step.tutorialText = "Buy it";
                    step.instructionMode = InstructionMode::STORE_ENERGY_MESSAGE;
                }
                tutorials->tutorials.push_back(step);
            }
            tutorials->startingTutorial = c.running;
            holder->SetActive(true);
            ASSERT_TRUE(tutorials->CurrentTutorialIs(c.running));
        }
        // A small known balance: the energy step raises it from 30 to 130, while the other rows
        // leave it at 30.
        PreferenceManager::SetCurrentBalance(30);

        for (int i = 0; i < c.presses; ++i) Press("HUD/EnergyPanel/EnergyBar/StoreButton");
        world().StepFrames(1);

        EXPECT_TRUE(Shown("StoreMenu/StoreTabsMenu"));
        EXPECT_TRUE(Shown("StoreMenu/StoreTabsMenu/TabsPanel/EnergyMenu"));
        EXPECT_EQ(StoreMenu::storeOpenedTab, MenuTab::ENERGY_MENU);
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 30 + c.coins);
        if (tutorials) {
            EXPECT_TRUE(tutorials->CurrentTutorialIs(c.after));
        }
        // One flag stands for the whole move: the saved mark, the text box in the store and the
        // single coin gift have to appear together or not at all.
        const bool moved = c.after == TutorialType::STORE_TUTORIAL;
        EXPECT_EQ(store().GetInt("ENERGY_TUTORIAL", 0), moved ? 1 : 0);
        EXPECT_EQ(Shown("StoreMenu/StoreTabsMenu/TutorialInstructionBox"), moved) << "the store step's text box";
        int given = 0;
        // Counts just the resource events tagged as tutorial gifts, so a second payment would be
        // noticed here as well as in the balance.
        for (const auto& e : events()) given += e.kind == AnalyticsEventKind::Resource && e.itemType == "Tutorial";
        EXPECT_EQ(given, moved ? 1 : 0);
        // The store outlives the level, so it is closed before the next case rebuilds the scene.
        panel->HideStoreMenu();
    }
}

// A store step left without buying (the store closed, the player walks on) ends under the next
// step: its text must not stay in the store, which outlives the level.
TEST_F(HudPanels, TheNextStepPutsAwayTheStoreTextOfAStoreStepLeftWithoutBuying) {
    using Pranklore_5::TutorialType;
    GameObject* holder = world().CreateGameObject("Tutorial");
    holder->SetActive(false);
    auto* tutorials = holder->AddComponent<Pranklore_5::TutorialsHandler>();
    for (TutorialType type : {TutorialType::STORE_TUTORIAL, TutorialType::DOOR_LOCK_TUTORIAL}) {
        Pranklore_5::Tutorial step;
        step.tutorialType = type;
        step.isCompleted = false;
        step.tutorialText = "Buy it";
        // The two steps use different modes: the first sends its text to the box inside the store,
        // the second to a panel on the HUD. That makes it possible to see which step's text is
        // showing.
        step.instructionMode = type == TutorialType::STORE_TUTORIAL ? InstructionMode::STORE_ENERGY_MESSAGE
                                                                     : InstructionMode::INVENTORY_BUTTON_MESSAGE;
        tutorials->tutorials.push_back(step);
    }
    tutorials->startingTutorial = TutorialType::STORE_TUTORIAL;
    holder->SetActive(true);
    hud->OpenEnergyPurchasePanel();
    ASSERT_TRUE(Shown("StoreMenu/StoreTabsMenu/TutorialInstructionBox"));
    // The store is closed without a purchase, so the store step is still the current one when the
    // next step is started by hand.
    StoreMenu::Instance->HideStoreMenu();

    tutorials->StartTutorial(TutorialType::DOOR_LOCK_TUTORIAL);
    EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu/TutorialInstructionBox"));
    EXPECT_TRUE(Shown("HUD/InstructionPanel_INVENTORY_BUTTON_MESSAGE"));
    // Opening the store again checks that the box itself was put away and was not just out of
    // sight with the closed store.
    StoreMenu::Instance->ShowStoreMenu(MenuTab::ENERGY_MENU);
    EXPECT_FALSE(Shown("StoreMenu/StoreTabsMenu/TutorialInstructionBox")) << "the store opened later shows no old text";
}

}  // namespace
