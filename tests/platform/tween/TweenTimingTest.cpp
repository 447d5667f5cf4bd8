/*
 * Pins down on which frame tweens start, step and end, with frames of a sixtieth of a second
 * unless a test sets another length. The usual pattern is to run to one frame before the expected
 * end, check that the tween is still under way, then take one more frame and compare the result
 * exactly. Delays, time scale, loops and pauses are covered this way, as are requests made from an
 * update or from a completion callback. A small behaviour supplies the update case and compares
 * the tween with a coroutine that waits equally long.
 */
#include "TweenFixture.h"

#include "platform/core/Register.h"

using namespace platform;

namespace {

/// Requests a half-second move in its first Update and waits as long in a routine.
class MoveOnFirstUpdate : public Behaviour {
    PL_COMPONENT(MoveOnFirstUpdate, Behaviour)
    int requestFrame = -1;
    // Becomes true only if the move has landed before the routine resumes, so it captures the
    // order of the two within one frame.
    bool movedWhenWaitEnded = false;
    void Update() override {
        // The stored frame number doubles as the guard that limits the request to the first
        // update.
        if (requestFrame >= 0) return;
        requestFrame = Time::frameCount();
        // The note counts frames from the request, with the request's own frame as 0.
        Tween::LocalMoveTo(transform(), {1, 0, 0}, 0.5f).OnComplete([this] {
            TheJournalNote("done at " + std::to_string(Time::frameCount() - requestFrame));
        });
        StartCoroutine(WaitHalfASecond());
    }
    Routine WaitHalfASecond() {
        co_await WaitForSeconds{0.5f};
        movedWhenWaitEnded = transform().localPosition() == Vector3(1, 0, 0);
    }
    static void TheJournalNote(std::string s) { testing_support::TheJournal().Add(std::move(s)); }
};

}  // namespace

PL_REGISTER(MoveOnFirstUpdate)

namespace {

TEST_F(TweenTest, AMoveLandsExactlyOnItsTargetOnTheFrameItsTimeIsReached) {
    struct Case {
        float seconds;
        int frames;
    };
    // Values such as 0.1 and -3.3 have no exact float form, so interpolating up to them could miss
    // by a rounding error. The exact comparison below requires the last step to land on the target
    // itself.
    const Vector3 start{1, 2, 3}, target{0.1f, 0.7f, -3.3f};
    // The frame count is the duration times 60, for example 1/3 s gives 20.
    for (const Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.1f, 6}, Case{1.0f / 3.0f, 20}, Case{2.5f, 150}}) {
        SCOPED_TRACE(c.seconds);
        t().SetLocalPosition(start);
        Journal().Clear();
        Tween::LocalMoveTo(t(), target, c.seconds).OnComplete(Note("complete"));
        w.Frame(c.frames - 1);
        EXPECT_NE(t().localPosition(), target);
        EXPECT_TRUE(Tween::IsTweening(*go));
        w.Frame();
        EXPECT_EQ(t().localPosition(), target);
        EXPECT_EQ(Journal().CountOf("complete"), 1u);
        EXPECT_FALSE(Tween::IsTweening(*go));
        // Extra frames show that the completion does not run a second time.
        w.Frame(5);
        EXPECT_EQ(Journal().CountOf("complete"), 1u);
    }
}

// Builds its own world for each case instead of using the fixture, because the frame length is
// part of the world's settings.
TEST(TweenFrameRate, ATweenEndsOnTheFrameWhoseSummedStepsReachItsTime) {
    struct Case {
        float frameDelta;  // 0.02f lies a hair below 1/50, so 25 of them fall short of 0.5 s
        int frames;
    };
    // With 0.02f the tween must end on frame 25 although the exact sum is slightly under 0.5 s, so
    // the end test has to tolerate a tiny shortfall.
    for (const Case c : {Case{1.0f / 60.0f, 30}, Case{0.02f, 25}, Case{1.0f / 30.0f, 15}, Case{0.1f, 5}}) {
        SCOPED_TRACE(c.frameDelta);
        WorldSettings settings;
        settings.frameDelta = c.frameDelta;
        testing_support::TestWorld w(settings);
        Transform& t = w->CreateGameObject("A")->transform();
        // Two legs make an error at the turn visible: a late or early turn would leave x short of
        // 1 after the first leg.
        Tween::LocalMoveTo(t, {1, 0, 0}, 0.5f).SetLoops(2, LoopMode::PingPong);
        w.Frame(c.frames);
        EXPECT_EQ(t.localPosition().x, 1.0f);  // the end of the first leg, not a step into the second
        w.Frame(c.frames - 1);
        EXPECT_TRUE(Tween::IsTweening(t));
        w.Frame();
        EXPECT_FALSE(Tween::IsTweening(t));
        EXPECT_EQ(t.localPosition().x, 0.0f);
    }
}

TEST_F(TweenTest, AWorldMoveOfARootObjectLandsExactlyToo) {
    const Vector3 target{-4.2f, 0.3f, 9.9f};
    // A root object has no parent transform to convert through, so the world target can be met
    // without rounding.
    Tween::MoveTo(t(), target, 0.5f);
    w.Frame(30);
    EXPECT_EQ(t().position(), target);
}

TEST_F(TweenTest, WithoutACurveNamedATweenEasesOutQuadratically) {
    Tween::LocalMoveTo(t(), {1, 0, 0}, 1.0f);
    w.Frame(30);
    // Halfway through, easing out quadratically gives 1 - (1 - 0.5)^2 = 0.75, where a linear move
    // would give 0.5.
    EXPECT_NEAR(t().localPosition().x, 0.75f, 1e-5f);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete(Note("complete"));
    w.Frame(5);
    EXPECT_EQ(t().localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(Tween::IsTweening(*go));
    // Moves the object during the delay. A start captured at the request would be 0 and would
    // break the checks that follow.
    t().SetLocalPosition({5, 0, 0});
    w.Frame(10);  // 0.25 s: the delay ends, the start is read
    EXPECT_EQ(t().localPosition(), Vector3(5, 0, 0));
    w.Frame(15);
    // Half of the 30 steps are done, so the linear move from 5 to 1 stands at 5 - 4 * 0.5 = 3.
    EXPECT_NEAR(t().localPosition().x, 3.0f, 1e-4f);
    w.Frame(14);
    EXPECT_FALSE(Journal().Has("complete"));
    w.Frame();
    EXPECT_EQ(t().localPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(Journal().Has("complete"));
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesIgnoreIt) {
    struct Case {
        float timeScale;
        bool ignoreTimeScale;
        int frames;  // until the half-second move ends
    };
    // Half speed doubles the 30 frames to 60 and double speed halves them to 15. An unscaled tween
    // needs 30 even when the scale is 0.
    const Case cases[] = {{1, false, 30}, {0.5f, false, 60}, {2, false, 15}, {0.5f, true, 30}, {0, true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.ignoreTimeScale ? " unscaled" : ""));
        t().SetLocalPosition({0, 0, 0});
        w->SetTimeScale(c.timeScale);
        Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).SetIgnoreTimeScale(c.ignoreTimeScale);
        w.Frame(c.frames - 1);
        EXPECT_NE(t().localPosition().x, 1.0f);
        w.Frame();
        EXPECT_EQ(t().localPosition().x, 1.0f);
    }
}

TEST_F(TweenTest, TimeScaleZeroHoldsAScaledTweenWhereItIs) {
    Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("complete"));
    w.Frame(15);
    w->SetTimeScale(0);
    // Ten times the tween's whole length passes, yet none of it may count. The 15 frames after the
    // scale returns to 1 are exactly the half that was left.
    w.Frame(300);
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(Tween::IsTweening(*go));
    w->SetTimeScale(1);
    w.Frame(15);
    EXPECT_EQ(t().localPosition().x, 1.0f);
    EXPECT_TRUE(Journal().Has("complete"));
}

TEST_F(TweenTest, LoopCountsAndModesDecideWhenAndWhereATweenEnds) {
    struct Case {
        int count;
        LoopMode mode;
        int frames;  // half-second cycles
        float end;
    };
    // A ping-pong ends at the target after an odd number of cycles and at the start after an even
    // one. Mode None plays once whatever the count, and a count of 0 also plays once.
    const Case cases[] = {
        {3, LoopMode::Restart, 90, 1},  {2, LoopMode::PingPong, 60, 0}, {3, LoopMode::PingPong, 90, 1},
        {5, LoopMode::None, 30, 1},     {0, LoopMode::Restart, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << EnumName(c.mode));
        t().SetLocalPosition({0, 0, 0});
        Journal().Clear();
        Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).SetLoops(c.count, c.mode).OnComplete(Note("complete"));
        w.Frame(c.frames - 1);
        EXPECT_FALSE(Journal().Has("complete"));
        w.Frame();
        EXPECT_TRUE(Journal().Has("complete"));
        EXPECT_EQ(t().localPosition().x, c.end);
    }
}

TEST_F(TweenTest, APingPongScaleReturnsExactlyToItsStart) {
    const Vector3 start{1, 1, 1}, peak{1.2f, 1.2f, 1};
    Tween::ScaleTo(t(), peak, 0.4f).SetEase(Ease::InOutSine).SetLoops(2, LoopMode::PingPong).OnComplete(Note("complete"));
    w.Frame(12);
    // One leg is 24 frames. At its midpoint the sine curve gives one half, so x is 1 + 0.2 * 0.5 =
    // 1.1, both on the way up and on the way back.
    EXPECT_NEAR(t().localScale().x, 1.1f, 1e-5f);
    w.Frame(12);
    EXPECT_EQ(t().localScale(), peak);
    w.Frame(12);
    EXPECT_NEAR(t().localScale().x, 1.1f, 1e-5f);
    w.Frame(12);
    EXPECT_EQ(t().localScale(), start);
    EXPECT_TRUE(Journal().Has("complete"));
}

TEST_F(TweenTest, EndlessLoopsKeepGoingAndNeverComplete) {
    // Giving only a mode means looping without end, as a count of -1 does for the move below.
    Tween::ScaleTo(t(), {1.2f, 1.2f, 1}, 0.4f).SetEase(Ease::InOutSine).SetLoops(LoopMode::PingPong).OnComplete(Note("complete"));
    Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Note("complete"));
    // Both start outside the range the scale can take, so the first frame replaces them.
    float lowest = 2, highest = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        w.Frame();
        lowest = std::min(lowest, t().localScale().x);
        highest = std::max(highest, t().localScale().x);
        EXPECT_EQ(t().localScale().z, 1.0f);
    }
    // The 600 frames hold 25 legs of 24 frames, and the turns fall exactly on frames, so both
    // extremes are reached exactly and never passed.
    EXPECT_EQ(lowest, 1.0f);
    EXPECT_EQ(highest, 1.2f);
    EXPECT_FALSE(Journal().Has("complete"));
    EXPECT_EQ(Active(), 2u);
    // 600 frames are 20 whole cycles of the move; a quarter more puts it halfway.
    w.Frame(15);
    EXPECT_NEAR(t().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, APausedTweenHoldsItsPlaceAndTimeUntilPlayed) {
    TweenHandle pulse = Tween::ScaleTo(t(), {2, 2, 2}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("complete"));
    w.Frame(15);
    pulse.Pause();
    // Pausing leaves the tween active; only its playing state changes.
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(pulse.IsPlaying());
    w.Frame(100);
    EXPECT_NEAR(t().localScale().x, 1.5f, 1e-5f);
    pulse.Play();
    // Fifteen steps were taken before the pause, so the remaining fifteen end it, however long it
    // was held.
    w.Frame(14);
    EXPECT_FALSE(Journal().Has("complete"));
    w.Frame();
    EXPECT_EQ(t().localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, ARequestFromAnUpdateTakesItsFirstStepInThatFrame) {
    // The item rises while its routine waits as long: the rise is done when the wait ends.
    auto* mover = go->AddComponent<MoveOnFirstUpdate>();
    w.Frame(40);
    // The step in the request's own frame counts as the first of 30, so the last one falls 29
    // frames later.
    EXPECT_TRUE(Journal().Has("done at 29"));
    EXPECT_TRUE(mover->movedWhenWaitEnded);
}

TEST_F(TweenTest, ARequestFromACompletionTakesItsFirstStepNextFrame) {
    // The follow-up is requested while tweens are being stepped. It must wait for the next frame,
    // so x is still exactly 1 after frame 30 and one thirtieth further after frame 31.
    Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).OnComplete([this] {
        Tween::LocalMoveTo(t(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
    });
    w.Frame(30);
    EXPECT_EQ(t().localPosition().x, 1.0f);
    w.Frame();
    EXPECT_NEAR(t().localPosition().x, 1.0f + 1.0f / 30.0f, 1e-5f);
    w.Frame(29);
    EXPECT_EQ(t().localPosition().x, 2.0f);
}

TEST_F(TweenTest, AZeroLengthTweenEndsOnItsFirstStepEvenWhenLooping) {
    // With no duration there is no cycle to repeat, so the endless count is ignored; honouring it
    // would keep the tween from ever completing.
    Tween::LocalMoveTo(t(), {3, 0, 0}, 0).SetLoops(-1).OnComplete(Note("complete"));
    w.Frame();
    EXPECT_EQ(t().localPosition().x, 3.0f);
    EXPECT_TRUE(Journal().Has("complete"));
    EXPECT_EQ(Active(), 0u);
}

}  // namespace
