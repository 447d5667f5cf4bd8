/*
 * Starts routines and delayed calls on a component, runs a counted number of frames and checks the
 * journal for what has resumed by then. A routine runs at once up to its first wait that suspends,
 * and later goes on inside a frame. Frames last 1/60 s, so waits turn into frame counts: 0.1 s is
 * 6 frames at normal time scale. The fixture runs one frame and clears the journal, so Start and
 * the first update stay out of the results.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::TheJournal;

namespace {

void Note(const std::string& s) { TheJournal().Add(s); }

// Takes the label by value so that the routine owns it: the body goes on after the caller's
// temporary string is gone. The other routines here do the same.
Routine AfterSeconds(std::string label, float seconds) {
    co_await WaitForSeconds{seconds};
    Note(label);
}

Routine AfterRealSeconds(std::string label, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note(label);
}

Routine AtEndOfFrame(std::string label) {
    co_await EndOfFrame{};
    Note(label);
}

// Notes before it waits, so starting it adds one entry at once and every frame after that adds one
// more. It ends only when stopped from outside.
Routine Ticker(std::string label) {
    for (;;) {
        Note(label);
        co_await NextFrame{};
    }
}

Routine Nested(std::string label) {
    Note(label + " outer begins");
    co_await AfterSeconds(label + " inner", 0.1f);
    Note(label + " outer ends");
}

// The inner routine never suspends, so inner and outer both finish within the call that starts
// them. The label is passed as a parameter, not captured, so that it lives in the inner routine's
// own state.
Routine NestedQuick(std::string label) {
    co_await [](std::string l) -> Routine {
        Note(l + " inner");
        co_return;
    }(label);
    Note(label + " outer goes straight on");
}

// Reads the flag through the pointer at every test, so the bool must live as long as the routine
// waits.
Routine Until(std::string label, const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Note(label);
}

struct Scheduling : ::testing::Test {
    TestWorld w;
    GameObject* go = nullptr;
    Recorder* r = nullptr;
    void SetUp() override {
        go = w->CreateGameObject("A");
        r = go->AddComponent<Recorder>();
        w.Frame();
        TheJournal().Clear();
    }
    bool Has(const std::string& s) { return TheJournal().Has(s); }
    /// Frames until `label` is noted, at most `limit`.
    int FramesUntil(const std::string& label, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            w.Frame();
            if (Has(label)) return i;
        }
        return -1;
    }
};

TEST_F(Scheduling, WaitsResumeOnTheFirstFrameThatReachesTheirTime) {
    struct Case {
        float seconds;
        float timeScale;
        int frames;
    };
    // At scale 0.5 a frame adds only 1/120 s, so half a second takes 60 frames. 0.01 s is shorter
    // than one frame and resumes on the first, as does a wait of zero, which still never finishes
    // within the call.
    for (const Case c : {Case{0, 1, 1}, Case{0.5f, 1, 30}, Case{1, 1, 60}, Case{0.5f, 0.5f, 60}, Case{0.01f, 1, 1}}) {
        TheJournal().Clear();
        w->SetTimeScale(c.timeScale);
        r->StartCoroutine(AfterSeconds("done", c.seconds));
        EXPECT_FALSE(Has("done")) << "a wait never resumes within the call";
        EXPECT_EQ(FramesUntil("done"), c.frames) << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(Scheduling, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeAndEndOfFrameRun) {
    w->SetTimeScale(0);
    r->StartCoroutine(AfterSeconds("scaled", 0.1f));
    r->StartCoroutine(AfterSeconds("zero", 0));
    r->StartCoroutine(AfterRealSeconds("real", 0.5f));
    r->StartCoroutine(AtEndOfFrame("end"));
    w.Frame();
    EXPECT_TRUE(Has("end"));
    EXPECT_TRUE(Has("zero")) << "a zero wait resumes next frame, paused or not";
    EXPECT_FALSE(Has("scaled"));
    // Half a second of real time is 30 frames, one of which has already run.
    EXPECT_EQ(FramesUntil("real"), 29);
    w.Frame(100);
    EXPECT_FALSE(Has("scaled"));
    w->SetTimeScale(1);
    // The frozen frames count for nothing, so the full 0.1 s is still ahead: five frames fall
    // short and the sixth reaches it.
    w.Frame(5);
    EXPECT_FALSE(Has("scaled"));
    w.Frame();
    EXPECT_TRUE(Has("scaled"));
}

TEST_F(Scheduling, EndOfFrameRunsInTheSameFrameAfterLateUpdate) {
    Recorder::nextLabel = "l";
    auto* late = w->CreateGameObject("L")->AddComponent<LateRecorder>();
    Recorder::nextLabel = "r";
    // Runs the new component's Start and first update, which would otherwise come before the
    // entries compared below.
    w.Frame();
    TheJournal().Clear();
    late->StartCoroutine(AtEndOfFrame("end"));
    w.Frame();
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"l.LateUpdate", "end"}));
}

TEST_F(Scheduling, RoutinesStopWhenTheObjectDeactivatesButNotWhenTheComponentIsDisabled) {
    r->StartCoroutine(Ticker("tick"));
    r->SetEnabled(false);
    w.Frame(2);
    // One entry from the start and one from each of the two frames, although the component was
    // disabled throughout them.
    EXPECT_EQ(TheJournal().CountOf("tick"), 3u);
    // No frame runs between the two calls, so it is the deactivation itself that ends the
    // routines; activating again does not revive them.
    go->SetActive(false);
    go->SetActive(true);
    w.Frame(3);
    EXPECT_EQ(TheJournal().CountOf("tick"), 3u) << "a deactivated object's routines end for good";
    EXPECT_EQ(r->RunningRoutineCount(), 0u);
}

TEST_F(Scheduling, ARoutineCannotStartOnAnInactiveObject) {
    go->SetActive(false);
    RoutineHandle h = r->StartCoroutine(Ticker("tick"));
    // The refusal gives back an empty handle, and the body does not run even as far as its first
    // note.
    EXPECT_FALSE(h);
    EXPECT_FALSE(Has("tick"));
    EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(Scheduling, DestroyStopsRoutines) {
    r->StartCoroutine(Ticker("tick"));
    w->Destroy(go);
    w.Frame(3);
    // The single entry was made when the routine started, before the destroy.
    EXPECT_EQ(TheJournal().CountOf("tick"), 1u);
}

TEST_F(Scheduling, StopCoroutineEndsOneAndStopAllEndsEvery) {
    RoutineHandle a = r->StartCoroutine(Ticker("a"));
    r->StartCoroutine(Ticker("b"));
    r->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    w.Frame();
    // "a" has only the entry from its start, while "b" also ran in the frame after; stopping one
    // leaves the other alone.
    EXPECT_EQ(TheJournal().CountOf("a"), 1u);
    EXPECT_EQ(TheJournal().CountOf("b"), 2u);
    r->StopAllCoroutines();
    w.Frame();
    EXPECT_EQ(TheJournal().CountOf("b"), 2u);
}

TEST_F(Scheduling, NestedRoutinesRunToTheirEndBeforeTheOuterGoesOn) {
    r->StartCoroutine(Nested("n"));
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"n outer begins"}));
    // Six frames make up the inner wait of 0.1 s, and the outer routine goes on in the same frame
    // in which the inner one ends.
    w.Frame(6);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"n outer begins", "n inner", "n outer ends"}));
    TheJournal().Clear();
    r->StartCoroutine(NestedQuick("q"));
    // Complete without a single frame: waiting on a routine that is already finished costs no
    // delay.
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"q inner", "q outer goes straight on"}));
}

TEST_F(Scheduling, StoppingTheOuterRoutineStopsTheNestedOne) {
    RoutineHandle h = r->StartCoroutine(Nested("n"));
    r->StopCoroutine(h);
    // Ten frames are more than the six the inner wait needs, so an inner routine left running
    // would have shown up.
    w.Frame(10);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"n outer begins"}));
}

TEST_F(Scheduling, WaitUntilResumesOnTheFirstFrameItsConditionHolds) {
    bool flag = true;
    r->StartCoroutine(Until("until", &flag));
    EXPECT_FALSE(Has("until")) << "the condition is first tested next frame";
    // The flag was true at the start and is cleared before any frame, so a test made within the
    // starting call would have let the routine through.
    flag = false;
    w.Frame(3);
    EXPECT_FALSE(Has("until"));
    flag = true;
    w.Frame();
    EXPECT_TRUE(Has("until"));
}

// A frame is about 0.0167 s and two are 0.0333 s, so 0.018, 0.019 and 0.020 all fall in the
// second. Routines and delayed calls share one order, that of scheduling, and not of their exact
// due times.
TEST_F(Scheduling, WorkDueInTheSamePhaseRunsInTheOrderItWasScheduled) {
    // All three fall due in the second frame from now; the later ones are due a little earlier.
    r->StartCoroutine(AfterSeconds("first", 0.020f));
    r->StartCoroutine(AfterSeconds("second", 0.019f));
    r->Invoke("Ping", 0.018f);
    w.Frame();
    EXPECT_TRUE(TheJournal().entries.empty());
    w.Frame();
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"first", "second", "r.Ping"}));
}

TEST_F(Scheduling, DelayedCallsSurviveDeactivationAndDisablingAndDuplicatesBothFire) {
    r->Invoke("Ping", 0.1f);
    r->Invoke("Ping", 0.1f);
    // Unlike routines, delayed calls outlive deactivation and fire while the object is still
    // inactive.
    go->SetActive(false);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    w.Frame(6);
    EXPECT_EQ(TheJournal().CountOf("r.Ping"), 2u);
    // Without a name it asks about any pending call, so both duplicates must be used up.
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(Scheduling, DelayedCallsAreDroppedOnDestroyAndByCancel) {
    r->Invoke("Ping", 0.1f);
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    auto* other = w->CreateGameObject("B")->AddComponent<Recorder>();
    other->Invoke("Ping", 0.1f);
    w->Destroy(&other->gameObject());
    // Twice the delay. Both components journal as "r", so one check covers the cancelled call and
    // the destroyed component's call.
    w.Frame(12);
    EXPECT_FALSE(Has("r.Ping"));
}

TEST_F(Scheduling, InvokeRepeatingFiresAtItsRateUntilCancelled) {
    r->InvokeRepeating("Ping", 0.1f, 0.5f);
    w.Frame(6);  // 0.1 s
    EXPECT_EQ(TheJournal().CountOf("r.Ping"), 1u);
    // The calls are due at 0.1, 0.6 and 1.1 s, and these frames bring the total to 66, exactly 1.1
    // s.
    w.Frame(60);  // to 1.1 s
    EXPECT_EQ(TheJournal().CountOf("r.Ping"), 3u);
    r->CancelInvoke();
    w.Frame(60);
    EXPECT_EQ(TheJournal().CountOf("r.Ping"), 3u);
}

TEST_F(Scheduling, AnUnknownDelayedCallIsLoggedAndIgnored) {
    r->Invoke("NoSuchMethod", 0);
    w.Frame();
    EXPECT_TRUE(Log::Contains("NoSuchMethod"));
}

TEST_F(Scheduling, RoutineMethodsStartByName) {
    r->StartCoroutine("Blink");
    // The first part of the routine runs inside the call, just as when a routine is passed
    // directly.
    EXPECT_TRUE(Has("r.Blink on"));
    w.Frame(30);
    EXPECT_TRUE(Has("r.Blink off"));
}

TEST_F(Scheduling, ATimerCreatedInsideACallbackFiresNoEarlierThanTheNextFrame) {
    // "Ping" is invoked with no delay from inside the routine phase.
    struct Local {
        // The target comes in as a parameter, which the routine keeps across its wait.
        static Routine InvokeFromRoutine(Recorder* target) {
            co_await NextFrame{};
            target->Invoke("Ping", 0);
            Note("scheduled");
        }
    };
    r->StartCoroutine(Local::InvokeFromRoutine(r));
    w.Frame();
    EXPECT_TRUE(Has("scheduled"));
    // Even with no delay the call waits a frame; otherwise a callback that kept scheduling itself
    // could keep one frame from ever ending.
    EXPECT_FALSE(Has("r.Ping"));
    w.Frame();
    EXPECT_TRUE(Has("r.Ping"));
}

}  // namespace
