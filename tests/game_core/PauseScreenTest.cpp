/*
 * Drives the pause screen of a built level through its buttons and the back key, and checks what a
 * pause stops and what each way out gives back. The fixture builds the level and runs it past its
 * start and her cutaway before it looks up the screen. A test then pauses, either by the HUD
 * button or by calling the HUD directly, and leaves by Resume, Home, Retry or the back key.
 * Results are read from shared engine state: the time scale, the listener's pause flag, the record
 * of scene loads and the saved stock.
 */
#include <string>
#include <vector>

#include "game_core/hud/PauseScreen.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

using platform::AudioListener;
using platform::sdk::AnalyticsEvent;

namespace {

/// A built level past its intro, so the pause button and the back key may pause.
class PauseScreenTest : public LevelScene {
public:
    void SetUp() override {
        LevelScene::SetUp();
        // A failed ASSERT in the base SetUp or in Build returns from that function only, so each
        // stage asks for fatal failures before it uses what the last one should have made.
        if (HasFatalFailure()) return;
        Build(1, 2);
        if (HasFatalFailure()) return;
        PastLevelStart();
        PastIntroCutaway();
        ASSERT_TRUE(Shown("HUD/HUDItems")) << "her cutaway is over";
        // Her small view is switched on up front, since finding it hidden after a pause would
        // otherwise prove nothing.
        hub->neighbourController->EnableSecondaryCamera();
        pause = Object("HUD/PauseScreen")->GetComponent<PauseScreen>();
        ASSERT_NE(pause, nullptr);
    }
    void Press(const std::string& button) {
        GameObject* o = Object("HUD/PauseScreen/Panel/" + button);
        // ASSERT_NE leaves this helper only: a missing button is reported, and the calling test
        // goes on without the click.
        ASSERT_NE(o, nullptr) << button;
        o->GetComponent<platform::Button>()->Click();
    }
    void PressPause() { Object("HUD/PauseButton")->GetComponent<platform::Button>()->Click(); }
    bool TeacherView() { return Shown("Neighbour/SecondaryCameraRig/2ndaryCamera (1)"); }
    AudioSource& TeacherVoice() { return *Object("Neighbour")->GetComponent<AudioSource>(); }
    bool CanvasOn(GameObject* o) { return o->GetComponent<platform::Canvas>()->enabled(); }
    GameObject* CollectableLabel(const std::string& name, bool canvasOn) {
        GameObject* o = world().CreateGameObject(name);
        o->SetTag("CollectableCanvas");
        o->AddComponent<platform::Canvas>()->SetEnabled(canvasOn);
        return o;
    }
    /// A unit taken from the saved stock, sitting in the first slot.
    void CarryStockCake() {
        // The saved stock says 4 while one more unit sits in the slot, so a test that leaves the
        // level expects 4 + 1 = 5 afterwards.
        PreferenceManager::SetItemCountInStock(ItemName::CAKE, 4);
        GameObject* o = world().CreateGameObject("StockCake");
        o->SetActive(false);
        auto* cake = o->AddComponent<Pranklore_5::ItemCollection>();
        cake->itemName = ItemName::CAKE;
        cake->isPersistentItem = true;
        hub->inventoryManager->inventoryItems[0] = cake;
    }
    /// Loads of `scene` that took place; a load asked for happens at the start of the next frame.
    std::size_t SceneLoads(const std::string& scene) {
        std::size_t n = 0;
        for (const platform::SceneLoadRecord& r : world().sceneLoads()) n += r.scene == scene;
        return n;
    }

    PauseScreen* pause = nullptr;
};

TEST_F(PauseScreenTest, ThePauseButtonFreezesTheLevelAndResumeGivesItBack) {
    bool waited = false;
    // The flag goes in as a coroutine parameter and not as a capture: the lambda object is gone at
    // the end of this statement, while the coroutine is still waiting. `waited` itself must
    // outlive the coroutine's last step.
    hud->StartCoroutine([](bool& done) -> Routine {
        co_await WaitForSeconds{1};
        done = true;
    }(waited));

    // She is saying a line as the pause comes: it falls silent, and goes on after the pause.
    TeacherVoice().clip = {"TeacherCaughtYou"};
    TeacherVoice().Play();
    ASSERT_TRUE(TeacherVoice().isPlaying());

    PressPause();
    EXPECT_TRUE(Shown("HUD/PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(Shown("HUD/HUDItems"));
    EXPECT_FALSE(Shown("HUD/EnergyPanel"));
    EXPECT_FALSE(TeacherView());
    EXPECT_FALSE(TeacherVoice().isPlaying());
    // Three seconds is well over the coroutine's 1 s wait, so only the frozen time scale can keep
    // the flag false.
    world().Step(3);
    EXPECT_FALSE(waited) << "scaled time stands still while paused";

    Press("ResumeButton");
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(Shown("HUD/EnergyPanel"));
    EXPECT_TRUE(Shown("HUD/JoyStick"));
    EXPECT_TRUE(Shown("HUD/JoyStick/Stick"));
    EXPECT_TRUE(Shown("HUD/TouchPad"));
    EXPECT_TRUE(CanvasOn(Object("HUD/InventoryTrayCanvas")));
    EXPECT_TRUE(TeacherView());
    EXPECT_TRUE(TeacherVoice().isPlaying()) << "her line goes on";
    // Enough for the whole 1 s wait, even if none of it had run before the pause.
    world().Step(1.1);
    EXPECT_TRUE(waited);
}

TEST_F(PauseScreenTest, ResumeShowsTheTeachersViewEvenWhenItWasHiddenBeforePausing) {
    Object("Neighbour/SecondaryCameraRig/2ndaryCamera (1)")->SetActive(false);
    hud->OnPausePressed();
    Press("ResumeButton");
    EXPECT_TRUE(TeacherView());
}

TEST_F(PauseScreenTest, TheBackKeyWhilePausedResumesAndDoesNotPauseAgain) {
    hud->OnPausePressed();
    ASSERT_TRUE(Shown("HUD/PauseScreen"));
    PressBack();
    Frames(1);
    // One frame after the press the screen must be gone, and two frames later it must still be
    // gone; the second check would fail if the press were read again in a later frame.
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(2);
    EXPECT_FALSE(Shown("HUD/PauseScreen")) << "the same press is not taken by the hub's watcher";
    PressBack();
    Frames(2);
    EXPECT_TRUE(Shown("HUD/PauseScreen")) << "the next press pauses";
}

TEST_F(PauseScreenTest, CollectableLabelsAreSwitchedOffAndOnAgainIncludingOnesCreatedWhilePaused) {
    GameObject* before = CollectableLabel("LabelBefore", true);
    hud->OnPausePressed();
    EXPECT_FALSE(CanvasOn(before));
    // Size 1 shows that the pause gathered this label and no other, so the count of 2 after the
    // resume can be put down to the label made in between.
    ASSERT_EQ(hub->wayPointMovement->CollectCanvases.size(), 1u);
    EXPECT_EQ(hub->wayPointMovement->CollectCanvases[0].get(), before);

    // Its canvas starts off, so finding it on shows that resuming looks the labels up again and
    // does not just walk the list made at the pause. The list then holds 2 entries, not 3: the
    // first label is not entered twice.
    GameObject* during = CollectableLabel("LabelDuring", false);
    Press("ResumeButton");
    EXPECT_TRUE(CanvasOn(before));
    EXPECT_TRUE(CanvasOn(during));
    EXPECT_EQ(hub->wayPointMovement->CollectCanvases.size(), 2u);
}

TEST_F(PauseScreenTest, TheTutorialOverlayHidesWhilePausedWhenATutorialRuns) {
    GameObject* holder = world().CreateGameObject("Tutorials");
    // The holder stays inactive until `tutorialsHUD` is set, so the handler has its overlay by the
    // time it becomes active.
    holder->SetActive(false);
    auto* handler = holder->AddComponent<Pranklore_5::TutorialsHandler>();
    handler->tutorialsHUD = Object("HUD/TutorialsHUD");
    holder->SetActive(true);
    hud->OnPausePressed();
    EXPECT_FALSE(Shown("HUD/TutorialsHUD"));
    Press("ResumeButton");
    EXPECT_TRUE(Shown("HUD/TutorialsHUD"));
}

TEST_F(PauseScreenTest, HomeLoadsTheMenuTwoSecondsOfRealTimeLaterWithTheLevelStillFrozen) {
    CarryStockCake();
    bool delayedStepRan = false;
    hud->StartCoroutine([](bool& done) -> Routine {
        // Half a second of scaled time is far less than the 1.9 s stepped below, so this step
        // would run if level time crept on at all.
        co_await WaitForSeconds{0.5f};
        done = true;
    }(delayedStepRan));
    hud->OnPausePressed();
    // Time and her position are noted after the pause, which lets the later checks ask for exact
    // equality.
    const double levelTime = world().time();
    const Vector3 teacherAt = Object("Neighbour")->transform().position();
    Press("HomeButton");
    EXPECT_EQ(Time::timeScale(), 0) << "the level stays frozen";
    EXPECT_TRUE(Shown("HUD/PauseWaitBG"));
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 5) << "the carried unit went back";
    bool homeEvent = false;
    for (const AnalyticsEvent& e : events()) homeEvent |= e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == "PauseScreen:HomePressed";
    EXPECT_TRUE(homeEvent);

    // The two steps bracket the 2 s wait: at 1.9 s no load may have happened, and the further 0.2
    // s makes at least 2.1 s, by when there must be one. The back key is tried in between, late in
    // the wait.
    world().Step(1.9);
    EXPECT_EQ(SceneLoads("Menu"), 0u);
    EXPECT_TRUE(Shown("HUD/PauseScreen")) << "the screen stays in front";
    EXPECT_TRUE(AudioListener::pause()) << "and sound stays paused";
    EXPECT_EQ(world().time(), levelTime) << "no level time passes";
    EXPECT_FALSE(delayedStepRan);
    EXPECT_EQ(Object("Neighbour")->transform().position(), teacherAt) << "she stands where she stood";
    PressBack();
    Frames(1);
    EXPECT_TRUE(Shown("HUD/PauseScreen")) << "on the way to the menu the back key does not resume";
    world().Step(0.2);
    EXPECT_EQ(SceneLoads("Menu"), 1u);
    EXPECT_EQ(world().activeScene(), "Menu");
    EXPECT_EQ(Time::timeScale(), 1) << "the menu runs";
}

TEST_F(PauseScreenTest, RetryAsksForTheLoadingSceneForTheSameLevelAndReturnsTheStock) {
    CarryStockCake();
    hud->OnPausePressed();
    Press("RetryButton");
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
    EXPECT_TRUE(Shown("HUD/PauseWaitBG"));
    EXPECT_TRUE(Shown("HUD/PauseObjectiveScreen"));
    // Retry, unlike Home, lets time and sound run again at once, before the load has taken place.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(PreferenceManager::GetItemCount(ItemName::CAKE), 5);
    // The 2 is the level given to Build(1, 2) in SetUp.
    EXPECT_EQ(Constant::CurrLevel, 2);
    Frames(1);
    EXPECT_EQ(SceneLoads("LoadingScene"), 1u);
    EXPECT_EQ(world().activeScene(), "LoadingScene");
    EXPECT_EQ(Constant::CurrLevel, 2) << "the loading screen builds the same level again";
}

}  // namespace
