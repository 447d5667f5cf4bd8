/*
 * Walks through the first-visit tutorial, from belly punch, face punch and slap to picking and
 * throwing a chalk. Finishing a step sends its completion event, and the punch and slap steps
 * bring up the next one after a set pause. The tutorial plays reactions through the same animation
 * controller and touch component as normal play, but its punches and slap cost no health and count
 * no hits. The final throw starts the time-out for a new player, while a player with enough
 * unlocked levels gets none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "teaser/TeaserModeTutorial.h"
#include "teaser/TeaserPropsRig.h"

namespace {

using teaser_test::TeaserPropsRig;

/// The props rig on a first visit, with the tutorial in its overlay: the belly step shown, the
/// other four hidden, pauses of 1, 1.5 and 2 s, and a chalk select sound.
class TeaserTutorial : public TeaserPropsRig {
protected:
    // Set before the build, since the controller decides while starting whether to show the
    // tutorial.
    void SetUp() override {
        TeaserPropsRig::SetUp();
        firstVisit = true;
    }
    // The component and its steps are added in the build callback, so the tutorial finds its
    // fields filled when the scene starts. The closing check stops the helper early if the overlay
    // did not open.
    void BuildTutorial() {
        BuildTray([this] {
            tutorial = ui->Tutorial->AddComponent<TeaserModeTutorial>();
            auto step = [&](const char* name, bool shown) {
                GameObject* o = (*w)->CreateGameObject(name);
                o->transform().SetParent(&ui->Tutorial->transform());
                o->SetActive(shown);
                return Ref<GameObject>(o);
            };
            tutorial->HitOnBellyTutorial = step("Belly", true);
            tutorial->HitOnFaceTutorial = step("Face", false);
            tutorial->SlapOnFaceTutorial = step("Slap", false);
            tutorial->HitOnChalkTutorial = step("PickChalk", false);
            tutorial->HitChalkOnFace = step("ThrowChalk", false);
            // Three different pauses, so that a step waiting for the wrong one is noticed.
            tutorial->DelayToStartHitOnFace = 1.0f;
            tutorial->DelayToStartSlapOnFace = 1.5f;
            tutorial->DelayToStartHitOnChalk = 2.0f;
            tutorial->teaserAnimationController = reactions;
            tutorial->dragTouch = touch;
            // One clip is enough: the chalk is entry 0 of the tray sounds.
            ui->objectSelectSounds = teaser_test::Clips({"ChalkPicked"});
        });
        ASSERT_TRUE(ui->Tutorial->activeSelf());
    }
    // Tells only whether the event was sent at some time, not how often or in which order.
    bool Sent(const std::string& id) {
        const auto& sent = platform::sdk::Analytics::Current().Events();
        return std::any_of(sent.begin(), sent.end(), [&](const auto& e) { return e.eventId == id; });
    }
    /// Slaps from the left slap area with a swipe of `pixels`.
    void SwipeFromLeftSlap(float pixels) {
        const Vector2 at = ScreenOf(kLeftSlap);
        input().PointerDown(at);
        w->Frame();
        input().PointerMove({at.x + pixels, at.y});
        // The movement happens in the first of these frames; the pointer is then held still for
        // one more before the release.
        w->Frame(2);
        input().PointerUp();
        w->Frame();
    }
    // Takes the tutorial to the slap by its own route. Each wait is 0.05 s longer than the pause
    // set for that step, 1 s and then 1.5 s.
    void ReachSlapStep() {
        tutorial->HitOnBelly();
        Seconds(1.05f);
        tutorial->HitOnFace();
        Seconds(1.55f);
        ASSERT_TRUE(tutorial->SlapOnFaceTutorial->activeSelf());
    }

    TeaserModeTutorial* tutorial = nullptr;
};

TEST_F(TeaserTutorial, ThePunchStepsPlayTheirReactionWithoutDamageAndShowTheNextStepAfterItsPause) {
    BuildTutorial();
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:HitOnBelly:Start"));
    // Holds pointers to members, so one loop can press a different button and watch a different
    // next step in each round.
    struct Step {
        void (TeaserModeTutorial::*press)();
        TeaserModeAnimations state;
        const char* line;
        const char* sound;
        const char* complete;
        Ref<GameObject> TeaserModeTutorial::*next;
        float pause;
        const char* nextStart;
    };
    // The order is that of the tutorial, as the second round starts from the step the first one
    // brought up.
    const Step steps[] = {
        {&TeaserModeTutorial::HitOnBelly, TeaserModeAnimations::PunchOnBelly, "BodyLine", "BellyPunch",
         "TeaserMode:Tutorial:HitOnBelly:Complete", &TeaserModeTutorial::HitOnFaceTutorial, 1.0f,
         "TeaserMode:Tutorial:HitOnFace:Start"},
        {&TeaserModeTutorial::HitOnFace, TeaserModeAnimations::PunchOnFace, "FaceLine", "FacePunch",
         "TeaserMode:Tutorial:HitOnFace:Complete", &TeaserModeTutorial::SlapOnFaceTutorial, 1.5f,
         "TeaserMode:Tutorial:SlapOnFace:Start"},
    };
    for (const Step& s : steps) {
        TeaserModeUIController::timeForCheckNoInput = 7;
        std::invoke(s.press, tutorial);
        EXPECT_EQ(State(), static_cast<int>(s.state)) << s.complete;
        EXPECT_EQ(lipSync->currentClip().name, s.line);
        ASSERT_NE(LastEffect(), nullptr);
        EXPECT_EQ(LastEffect()->clip, s.sound);
        EXPECT_FLOAT_EQ(LastEffect()->volume, 0.7f);
        EXPECT_TRUE(Sent(s.complete));
        EXPECT_EQ(TeaserModeUIController::timeForCheckNoInput, 0);
        EXPECT_EQ(TeaserModeHealth::health, 40) << "no damage";
        EXPECT_EQ(touch->countOfHits, 0) << "no hit counted";
        // Brackets the pause from both sides: for 1 s the next step is still hidden at 0.95 s and
        // shown at 1.05 s.
        Seconds(s.pause - 0.05f);
        EXPECT_FALSE(std::invoke(s.next, tutorial)->activeSelf());
        EXPECT_FALSE(Sent(s.nextStart));
        Seconds(0.1f);
        EXPECT_TRUE(std::invoke(s.next, tutorial)->activeSelf());
        EXPECT_TRUE(Sent(s.nextStart));
    }
}

// A swipe of -5 goes the wrong way and 1.5 is too short, so both leave the step open, while 3
// completes it. The step closes at once, but the chalk step appears only after its pause of 2 s.
TEST_F(TeaserTutorial, OnlyASwipeToTheRightBeyondTheThresholdCompletesTheLeftSlapStep) {
    BuildTutorial();
    ReachSlapStep();
    SwipeFromLeftSlap(-5.0f);
    SwipeFromLeftSlap(1.5f);
    EXPECT_TRUE(tutorial->SlapOnFaceTutorial->activeSelf()) << "a swipe the wrong way or too short";
    EXPECT_FALSE(Sent("TeaserMode:Tutorial:SlapOnFace:Complete"));
    EXPECT_EQ(touch->countOfHits, 0);
    SwipeFromLeftSlap(3.0f);
    EXPECT_EQ(State(), static_cast<int>(TeaserModeAnimations::SlapFromLeft));
    EXPECT_EQ(lipSync->currentClip().name, "SlapLine");
    EXPECT_EQ(Played("SlapSound"), 1u) << "the touch component's own slap stays off meanwhile";
    EXPECT_EQ(TeaserModeHealth::health, 40);
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:SlapOnFace:Complete"));
    EXPECT_FALSE(tutorial->SlapOnFaceTutorial->activeSelf());
    Seconds(1.95f);
    EXPECT_FALSE(tutorial->HitOnChalkTutorial->activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(tutorial->HitOnChalkTutorial->activeSelf());
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:SelectChalk:Start"));
}

// Calls the two chalk buttons directly, without the steps before them. The chalk belongs to the
// tutorial and not to the tray, so the controller must not report a selected prop.
TEST_F(TeaserTutorial, TheChalkStepsThrowTheTutorialsOwnChalkAtHerFace) {
    BuildTutorial();
    tutorial->HitOnChalkButton();
    ASSERT_TRUE(tutorial->chalkObj);
    // A second reference to the same chalk, which turns empty when the object is destroyed and can
    // therefore be tested after the throw.
    Ref<GameObject> chalk = tutorial->chalkObj;
    EXPECT_FALSE(ui->IsAnyObjectEnabled) << "the tray is not involved";
    EXPECT_NEAR(chalk->transform().position().z, kPlacingPoint.z, 1e-3f);
    EXPECT_EQ(LastEffect()->clip, "ChalkPicked");
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:SelectChalk:Complete"));
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:HitChalkOnFace:Start"));
    EXPECT_TRUE(tutorial->HitChalkOnFace->activeSelf());
    tutorial->HitChalkOnFaceButton();
    EXPECT_EQ(LastEffect()->clip, "ChalkActionThrow");
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:HitChalkOnFace:Complete"));
    // A result of 0 or more means the reaction was reached within the second allowed.
    EXPECT_GE(RunUntil([&] { return State() == FaceReaction(0); }, 1.0f), 0.0) << "its own contact plays the reaction";
    EXPECT_LE(RunUntil([&] { return !chalk; }, 1.0f), 1.0);
    EXPECT_FALSE(chalk);
}

// The sixty seconds count from the throw: the popup is still hidden at 59.9 s and shown at 60.1 s,
// with input locked.
TEST_F(TeaserTutorial, ANewPlayerGetsTheTimeOutSixtySecondsAfterTheThrow) {
    BuildTutorial();
    tutorial->HitOnChalkButton();
    tutorial->HitChalkOnFaceButton();
    Seconds(59.9f);
    EXPECT_FALSE(ui->timeOverPopup->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ui->timeOverPopup->activeSelf());
    EXPECT_TRUE(TeaserModeUIController::isItemApplying);
}

TEST_F(TeaserTutorial, APlayerPastLevelTwoOfAnyEarlyEpisodeGetsNoTimeOut) {
    // Each round needs a fresh fixture. The test framework has already run SetUp once and will run
    // TearDown at the end, so calling them in this order keeps the two paired.
    for (int episode : {1, 2, 3}) {
        TearDown();
        SetUp();
        // Stored after SetUp and before the build. Each round unlocks level 3 in one episode only,
        // so any one of the three must be enough.
        PreferenceManager::setLevelLockingIndexEP(episode, 3);
        BuildTutorial();
        // Comparing the number of running routines shows that no time-out was started, without
        // waiting sixty seconds per episode.
        const std::size_t routines = ui->RunningRoutineCount();
        tutorial->HitOnChalkButton();
        tutorial->HitChalkOnFaceButton();
        EXPECT_EQ(ui->RunningRoutineCount(), routines) << "episode " << episode;
    }
}

}  // namespace
