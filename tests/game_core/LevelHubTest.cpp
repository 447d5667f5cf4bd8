/*
 * Drives a loaded gameplay scene through its level hub and checks what the player would see: fail
 * and win screens, the pause screen, screen effects and the camera shake. The tests call the hub
 * or the HUD, or press the back key, then let time pass with `world().Step` or `Frames` and look
 * objects up by their path. Fail screens come out of a coroutine, so it matters which object
 * started it, whether scaled time runs and what has been destroyed meanwhile. Back key tests first
 * bring the scene into a state by ending the intro, opening a panel or setting the static match
 * state, because that state decides who gets the key.
 */
#include "game_core/hud/CameraShake.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/StoreMenu.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/core/Register.h"
#include "support/GamePlayScene.h"
#include "teacher/chase/NeighbourController.h"

using platform::sdk::AnalyticsEvent;

namespace {

/// A component with no behaviour of its own, to start routines on, as a waypoint would.
class RoutineStarter : public Behaviour {
    PL_COMPONENT(RoutineStarter, Behaviour)
};

}  // namespace

PL_REGISTER(RoutineStarter)

namespace {

class LevelHub : public GamePlayScene {
public:
    int FailScreens() {
        GameObject* parent = Object("HUD/LevelFailedParentCanvas");
        // A missing canvas gives -1 instead of 0, so a test that expects no fail screen does not
        // pass merely because the path is wrong.
        return parent ? static_cast<int>(parent->transform().children().size()) : -1;
    }
    /// The state in which the back key may pause: the intro cutaway has ended.
    void EndIntro() { hub->neighbourController->EnableSecondaryCamera(); }
};

TEST_F(LevelHub, TheHubPublishesItselfHoldsKeyZeroAndReadsNullOnceDestroyed) {
    EXPECT_TRUE(hub->hasKey(0));
    EXPECT_FALSE(hub->hasKey(7));
    hub->AddKeyToInventory(7);
    hub->AddKeyToInventory(7);
    EXPECT_TRUE(hub->hasKey(7));
    // Key 0 is there from the start and key 7 was added twice, so a size of 2 shows that the
    // second add left no duplicate.
    EXPECT_EQ(hub->DoorKeys.size(), 2u);
    EXPECT_EQ(hub->camObject.get(), Object("CharacterSelector/Player0(Clone)/CameraPivot"));
    EXPECT_FALSE(Constant::isCinematicEnd);

    platform::Destroy(&hub->gameObject());
    EXPECT_FALSE(GameManager::Instance);
}

TEST_F(LevelHub, ShowLevelFailWaitsItsDelayOnScaledTimeAndStandsStillDuringAPause) {
    // The HUD runs the routine here, although the hub supplies it. The wait belongs to whichever
    // component started it.
    hud->StartCoroutine(hub->ShowLevelFail(2.5f, LevelFailCase::PrankDetected));
    world().Step(1.0);
    Time::SetTimeScale(0);
    world().Step(5.0);
    EXPECT_EQ(FailScreens(), 0) << "the wait stands still while paused";
    Time::SetTimeScale(1);
    // Scaled time so far is 1.0 s, since the 5 s at scale 0 add nothing. This step makes it 2.4 s,
    // just short of the 2.5 s delay, and the next makes it 2.6 s.
    world().Step(1.4);
    EXPECT_EQ(FailScreens(), 0);
    world().Step(0.2);
    EXPECT_EQ(FailScreens(), 1);
    EXPECT_TRUE(Constant::LevelWinFailDone);
    bool progressionFail = false;
    for (const AnalyticsEvent& e : events())
        progressionFail |= e.kind == platform::sdk::AnalyticsEventKind::Progression;
    EXPECT_TRUE(progressionFail);
}

TEST_F(LevelHub, ShowLevelFailOfADestroyedHubDoesNothing) {
    hud->StartCoroutine(hub->ShowLevelFail(1.0f, LevelFailCase::PrankFailed));
    // The HUD started the routine and lives on, so destroying the hub does not stop the wait. The
    // routine itself has to notice on resuming that its hub is gone.
    platform::Destroy(&hub->gameObject());
    world().Step(2.0);
    EXPECT_EQ(FailScreens(), 0);
}

TEST_F(LevelHub, ShowLevelFailIsDroppedWhenTheObjectThatStartedItIsSwitchedOff) {
    // A distraction point starts the wait on its own component, as a reached waypoint does.
    GameObject* point = world().CreateGameObject("DistractionPoint");
    auto* starter = point->AddComponent<RoutineStarter>();
    starter->StartCoroutine(hub->ShowLevelFail(1.0f, LevelFailCase::PrankFailed));
    world().Step(0.5);
    // Switching the object off halfway through the wait drops the routine, and switching it on
    // again must not bring it back. By the last check 1.5 s have passed, well beyond the 1 s
    // delay.
    point->SetActive(false);
    point->SetActive(true);
    world().Step(1.0);
    EXPECT_EQ(FailScreens(), 0);
}

TEST_F(LevelHub, AFailureAfterAWinIsIgnored) {
    hub->ShowLevelWin();
    // The delay is 0, so the half second that follows is ample time for a fail screen to appear if
    // the earlier win did not block it.
    hud->LevelFailed(0, LevelFailCase::PrankFailed);
    world().Step(0.5);
    EXPECT_EQ(FailScreens(), 0);
    EXPECT_EQ(Object("HUD/LevelCompleteParentCanvas")->transform().children().size(), 1u);
}

TEST_F(LevelHub, TheBackKeyPausesOnlyWhenTheLevelMayPause) {
    struct Case {
        const char* what;
        std::function<void(LevelHub&)> arrange;
        bool pauses;
    };
    const std::vector<Case> cases = {
        {"after the intro cutaway", [](LevelHub& t) { t.EndIntro(); }, true},
        {"during the intro cutaway", [](LevelHub&) {}, false},
        {"with the HUD items hidden",
         [](LevelHub& t) {
             t.EndIntro();
             t.hud->ToggleHudItems(false);
         },
         false},
        // Its resume would run the level under the panel, which freezes it until its own close.
        {"with the rewarded-video panel freezing the level",
         [](LevelHub& t) {
             t.EndIntro();
             t.hud->ShowRewardedPanel();
         },
         false},
        {"after the rewarded-video panel closed",
         [](LevelHub& t) {
             t.EndIntro();
             t.hud->ShowRewardedPanel();
             t.hud->HideRewardedPanel();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene. The test framework has already called SetUp once and will
        // call TearDown once more at the end, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        c.arrange(*this);
        PressBack();
        // Two frames also cover a pause that opens one frame after the press, so a case expecting
        // no pause cannot pass by looking too early.
        Frames(2);
        EXPECT_EQ(Shown("HUD/PauseScreen"), c.pauses);
    }
}

TEST_F(LevelHub, TheBackKeyHasOneConsumerPerFrame) {
    EndIntro();
    StoreMenu* store = StoreMenu::Instance.get();
    ASSERT_NE(store, nullptr);
    store->ShowStoreMenu(MenuTab::COINS_MENU);
    PressBack();
    Frames(2);
    EXPECT_FALSE(store->storeTabsMenu->activeSelf()) << "the store takes the key";
    EXPECT_FALSE(Shown("HUD/PauseScreen")) << "and the hub does not see it again";
    // The store closed on the first press, so nothing stands before the hub now. This also shows
    // that the first press was used up and not kept for later.
    PressBack();
    Frames(2);
    EXPECT_TRUE(Shown("HUD/PauseScreen")) << "the next press pauses";
}

TEST_F(LevelHub, TheBackKeyDuringAStepTutorialPausesOneFrameLater) {
    EndIntro();
    GameObject* holder = world().CreateGameObject("Tutorials");
    // The holder stays inactive until its list is filled, so whatever the handler does on
    // activation finds the step already there.
    holder->SetActive(false);
    auto* handler = holder->AddComponent<Pranklore_5::TutorialsHandler>();
    Pranklore_5::Tutorial step;
    step.tutorialType = Pranklore_5::TutorialType::MOVEMENT_TUTORIAL;
    step.isCompleted = false;
    step.hudElementsToShow = {HUDElementsID::ALL_ELEMENTS};
    handler->tutorials = {step};
    holder->SetActive(true);
    // Without a running step the key would take the ordinary path, and the one-frame delay below
    // would not be tested.
    ASSERT_FALSE(handler->CurrentTutorialIs(Pranklore_5::TutorialType::NONE));

    PressBack();
    Frames(1);  // the press is seen at the end of this frame
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
    Frames(1);
    EXPECT_TRUE(Shown("HUD/PauseScreen"));
}

TEST_F(LevelHub, InAMatchTheBackKeyGoesToTheMatchPause) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    CentralVariables::Curr_Mission_State = CentralVariables::Mission_State::Started;
    GameObject* screens = world().CreateGameObject("MatchScreens");
    auto* ui = screens->AddComponent<MultiplayerUIController>();
    GameObject* pause = world().CreateGameObject("PauseScreenMultiplayer");
    pause->SetActive(false);
    ui->PauseScreenMultiplayer = pause;
    PressBack();
    Frames(2);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(Shown("HUD/PauseScreen"));
}

// Before the match starts (matchmaking, the objective count) and once it has a result, the match
// pause would give its controls back on resume: the key does nothing then.
TEST_F(LevelHub, InAMatchTheBackKeyPausesOnlyWhileTheMatchIsInPlay) {
    using State = CentralVariables::Mission_State;
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    GameObject* screens = world().CreateGameObject("MatchScreens");
    auto* ui = screens->AddComponent<MultiplayerUIController>();
    GameObject* pause = world().CreateGameObject("PauseScreenMultiplayer");
    ui->PauseScreenMultiplayer = pause;
    // Of these six states Started alone lets the key through. It stands between the others, so the
    // states after it also show that an earlier pause leaves nothing behind.
    for (const auto& [state, pauses] : {std::pair{State::PreLaunch, false}, std::pair{State::Started, true},
                                        std::pair{State::TimeUp, false}, std::pair{State::Caught, false},
                                        std::pair{State::Escaped, false}, std::pair{State::Left, false}}) {
        SCOPED_TRACE(platform::EnumName(state));
        CentralVariables::Curr_Mission_State = state;
        // All states share one scene. Without this reset the screen opened in Started would still
        // be active when TimeUp is checked.
        pause->SetActive(false);
        PressBack();
        Frames(2);
        EXPECT_EQ(pause->activeSelf(), pauses);
    }
}

TEST_F(LevelHub, ScreenEffectsHideOnTheirScheduledCalls) {
    hub->HurtEffect();
    EXPECT_TRUE(Shown("HUD/ScreenHurtEffect"));
    EXPECT_TRUE(hub->shakeEffect->enabled());
    world().Step(0.32);
    EXPECT_FALSE(Shown("HUD/ScreenHurtEffect"));

    hub->ShowScreenExplosionEffect(1.0f);
    world().Step(0.5);
    // The second call comes at 0.5 s, while the hide of the first is due at 1.0 s. The check at
    // 1.02 s would still find the effect if this call had moved the hide to 1.5 s.
    hub->ShowScreenExplosionEffect(1.0f);
    world().Step(0.52);
    EXPECT_FALSE(Shown("HUD/ScreenExplosionEffect")) << "one hide, after the first call's time";
}

TEST_F(LevelHub, TheEndOfAnyShakeEndsTheElectricOverlayAndRestoresThePosition) {
    Transform& camera = hub->shakeEffect->transform();
    // Taken before the shake starts, because the shake moves this same local position and has to
    // put it back exactly.
    const Vector3 rest = camera.localPosition();
    // The overlay is switched on separately from the shake, so its absence at the end shows that
    // the end of the shake switched it off.
    hud->Toggle_ScreenEffect(true);
    hub->ShakeCameraForTime(0.5f);
    Frames(3);
    EXPECT_NE(camera.localPosition(), rest);
    // Together with the three frames before it, this goes past the 0.5 s for which the shake was
    // asked.
    world().Step(0.6);
    EXPECT_FALSE(hub->shakeEffect->enabled());
    EXPECT_EQ(camera.localPosition(), rest);
    EXPECT_FALSE(Shown("HUD/ScreenElectricEffect"));
}

}  // namespace
