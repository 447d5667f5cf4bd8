/*
 * Drives small worlds frame by frame and compares the journal their components write with the
 * exact hook order expected. Test components log their hooks to one shared journal, so a test
 * clears it after its setup when only later entries matter. Creating, activating and destroying
 * take effect at once, whereas Start, updates and the freeing of objects wait for a frame. Frames
 * last 1/60 s, from which the expected counts follow.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::TheJournal;

namespace {

// The journal outlives a single test, so it is emptied before each one; the world is a member and
// therefore new for each test.
struct Lifecycle : ::testing::Test {
    TestWorld w;
    void SetUp() override { TheJournal().Clear(); }
    std::vector<std::string>& J() { return TheJournal().entries; }
    Recorder* Add(GameObject* go, const std::string& label) {
        // The label has to be set before AddComponent, because Awake runs inside that call and
        // already journals under it. Afterwards it goes back to "r", the name that components
        // added without this helper are expected to have.
        Recorder::nextLabel = label;
        auto* r = go->AddComponent<Recorder>();
        Recorder::nextLabel = "r";
        return r;
    }
};

TEST_F(Lifecycle, ActiveCreationRunsAwakeThenOnEnablePerComponentAtOnce) {
    GameObject* go = w->CreateGameObject("A");
    go->AddComponent<Recorder>();
    go->AddComponent<Recorder>();
    // The first component is fully enabled before the second is even added; the two Awakes are not
    // gathered into a batch.
    EXPECT_EQ(J(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject* go = w->CreateGameObject("A");
    go->SetActive(false);
    auto* r = Add(go, "a");
    EXPECT_TRUE(J().empty());
    w.Frame(2);
    // Neither adding the component nor running frames wakes it; only activation does.
    EXPECT_TRUE(J().empty());
    EXPECT_EQ(r->updates, 0);
    go->SetActive(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // The second activation repeats OnEnable but not Awake, which belongs to the component's whole
    // life.
    EXPECT_EQ(TheJournal().CountOf("a.Awake"), 1u);
    EXPECT_EQ(TheJournal().CountOf("a.OnEnable"), 2u);
    EXPECT_EQ(TheJournal().CountOf("a.OnDisable"), 1u);
}

TEST_F(Lifecycle, ChildOfInactiveParentWakesWhenParentActivates) {
    GameObject* parent = w->CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = w->CreateGameObject("C", &parent->transform());
    Add(child, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays on; it is inactive only through its parent, so activating the
    // parent is enough to wake it.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(TheJournal().Has("c.Awake"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject* go = w->CreateGameObject("A");
    auto* r = Add(go, "a");
    w.Frame(3);
    EXPECT_EQ(J(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FirstUpdate"}));
    // The journal holds only the first update, so the counter is what shows that all three frames
    // updated.
    EXPECT_EQ(r->updates, 3);
}

TEST_F(Lifecycle, StartWaitsWhileTheComponentIsDisabled) {
    GameObject* go = w->CreateGameObject("A");
    auto* r = Add(go, "a");
    r->SetEnabled(false);
    w.Frame(2);
    // Start is held back, not lost: it runs in the first frame after the component is enabled
    // again.
    EXPECT_FALSE(TheJournal().Has("a.Start"));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    w.Frame();
    EXPECT_TRUE(TheJournal().Has("a.Start"));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesButItsObjectStaysActive) {
    GameObject* go = w->CreateGameObject("A");
    auto* r = Add(go, "a");
    w.Frame();
    r->SetEnabled(false);
    w.Frame(3);
    // The one update comes from the frame before disabling; the three frames after it add none.
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(Lifecycle, UpdateRunsAtTimeScaleZeroWithAZeroDelta) {
    GameObject* go = w->CreateGameObject("A");
    auto* r = Add(go, "a");
    w.Frame();
    EXPECT_FLOAT_EQ(r->lastDelta, 1.0f / 60.0f);
    // A scale of zero stops scaled time only. Update still runs, with a delta of 0, while the
    // unscaled delta stays at 1/60 s.
    w->SetTimeScale(0);
    w.Frame();
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(r->lastDelta, 0.0f);
    EXPECT_FLOAT_EQ(w->unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(Lifecycle, ExecutionOrderPutsEarlyTypesFirstInOneBatch) {
    GameObject* a = w->CreateGameObject("A");
    Add(a, "plain");
    Recorder::nextLabel = "early";
    // Added second but expected to start first. Both wait for the frame, which is what lets their
    // Starts be ordered by type.
    a->AddComponent<Early>();
    Recorder::nextLabel = "r";
    w.Frame();
    // Awake ran during the adding, in the order of adding, so only the Start entries can show the
    // execution order.
    std::vector<std::string> starts;
    for (const auto& s : J())
        if (s.ends_with(".Start")) starts.push_back(s);
    EXPECT_EQ(starts, (std::vector<std::string>{"early.Start", "plain.Start"}));
}

TEST_F(Lifecycle, ObjectCreatedBetweenFramesStartsBeforeTheNextUpdate) {
    GameObject* a = w->CreateGameObject("A");
    auto* r = Add(a, "a");
    w.Frame();
    // An object created during Update starts next frame, before that frame's Update.
    GameObject* b = w->CreateGameObject("B");
    Add(b, "b");
    // Drops b's Awake and OnEnable, which ran on creation, and leaves only what the next frame
    // does.
    TheJournal().Clear();
    w.Frame();
    EXPECT_EQ(J(), (std::vector<std::string>{"b.Start", "b.FirstUpdate"}));
    EXPECT_EQ(r->updates, 2);
}

TEST_F(Lifecycle, ObjectsCreatedDuringStartStartInTheSameFrame) {
    GameObject* a = w->CreateGameObject("A");
    a->AddComponent<SpawnOnStart>();
    // The spawned object is created while Starts are being run, so newly added components have to
    // be picked up before the frame moves on to Update.
    w.Frame();
    EXPECT_EQ(J(), (std::vector<std::string>{"spawner.Start", "spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                             "spawned.FirstUpdate"}));
}

TEST_F(Lifecycle, HooksAClassDoesNotOverrideAreNotListed) {
    GameObject* go = w->CreateGameObject("A");
    go->AddComponent<Quiet>();
    // The flags are kept per type and tell which hooks a class has, counting those it inherits, as
    // LateRecorder does with Update.
    const TypeInfo& quiet = Quiet::StaticType();
    EXPECT_FALSE(quiet.hasUpdate);
    EXPECT_FALSE(quiet.hasLateUpdate);
    EXPECT_TRUE(Recorder::StaticType().hasUpdate);
    EXPECT_FALSE(Recorder::StaticType().hasLateUpdate);
    EXPECT_TRUE(LateRecorder::StaticType().hasLateUpdate);
    EXPECT_TRUE(LateRecorder::StaticType().hasUpdate);  // inherited
}

TEST_F(Lifecycle, LateUpdateFollowsUpdateInTheFrame) {
    GameObject* go = w->CreateGameObject("A");
    Recorder::nextLabel = "l";
    go->AddComponent<LateRecorder>();
    Recorder::nextLabel = "r";
    w.Frame();
    EXPECT_EQ(J(), (std::vector<std::string>{"l.Awake", "l.OnEnable", "l.Start", "l.FirstUpdate", "l.LateUpdate"}));
}

TEST_F(Lifecycle, PhasesOfAFrameRunInOrder) {
    auto* probe = w->CreateGameObject("A")->AddComponent<PhaseProbe>();
    // Gets the first frame out of the way, so that the journal below shows an ordinary frame.
    w.Frame();
    TheJournal().Clear();
    // The lambda captures nothing on purpose: the closure is a temporary that is gone once the
    // call returns, and a suspended routine could not use its captures. The body runs to its first
    // wait at once, so NextFrame resumes in the frame measured below.
    probe->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        TheJournal().Add("routine");
        co_await EndOfFrame{};
        TheJournal().Add("end of frame");
    }());
    w.Frame();
    EXPECT_EQ(J(), (std::vector<std::string>{"FixedUpdate", "Update", "routine", "LateUpdate", "end of frame"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
    w->CreateGameObject("A")->AddComponent<PhaseProbe>();
    w.Frame();
    struct Case {
        float scale;
        int frames;
        std::size_t steps;
    };
    // One step covers one frame at scale 1. At scale 2 a frame needs two steps, and at 0.5 it
    // takes two frames to gather one, hence 5 steps in 10 frames. Update runs once a frame at
    // every scale.
    for (const Case c : {Case{1, 10, 10}, Case{0, 10, 0}, Case{2, 10, 20}, Case{0.5f, 10, 5}}) {
        TheJournal().Clear();
        w->SetTimeScale(c.scale);
        w.Frame(c.frames);
        EXPECT_EQ(TheJournal().CountOf("FixedUpdate"), c.steps) << "time scale " << c.scale;
        EXPECT_EQ(TheJournal().CountOf("Update"), static_cast<std::size_t>(c.frames));
    }
}

TEST_F(Lifecycle, DestroyNullsHandlesAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject* parent = w->CreateGameObject("P");
    GameObject* child = w->CreateGameObject("C", &parent->transform());
    auto* r = Add(child, "c");
    w.Frame();
    Ref<GameObject> pRef(parent), cRef(child);
    Ref<Recorder> rRef(r);
    // A handle converted to the base type has to follow the same object and go null with the
    // others.
    Ref<Component> asBase = rRef;
    w->Destroy(parent);
    EXPECT_FALSE(pRef);
    EXPECT_FALSE(cRef);
    EXPECT_FALSE(rRef);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(TheJournal().Has("c.OnDisable"));
    EXPECT_TRUE(TheJournal().Has("c.OnDestroy"));
    EXPECT_EQ(w->Find("P"), nullptr);
    EXPECT_EQ(w->FindObjectOfType<Recorder>(), nullptr);
    // Counted after Destroy but before the frame ends: parent and child are already unfindable,
    // yet both are still in the list until the frame removes them.
    const std::size_t before = w->objects().size();
    w.Frame();
    EXPECT_EQ(w->objects().size(), before - 2);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* go = w->CreateGameObject("A");
    auto* r = Add(go, "a");
    auto* q = go->AddComponent<Quiet>();
    w.Frame();
    w->Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Quiet>(), q);
    w.Frame();
    EXPECT_EQ(go->components().size(), 2u);  // transform and Quiet
    // An object cannot lose its transform, so this request leaves the object alive.
    w->Destroy(&go->transform());
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(Lifecycle, ApplicationEventsReachOnlyEnabledComponentsOfActiveObjects) {
    Add(w->CreateGameObject("A"), "a");
    Add(w->CreateGameObject("B"), "b")->SetEnabled(false);
    GameObject* c = w->CreateGameObject("C");
    Add(c, "c");
    c->SetActive(false);
    // Clears the entries made while setting up, leaving only the answers to the pause events. Of
    // the three, b is disabled and c sits on an inactive object, so only a answers.
    TheJournal().Clear();
    w->SendApplicationPause(true);
    w->SendApplicationPause(false);
    EXPECT_EQ(J(), (std::vector<std::string>{"a.Paused", "a.Resumed"}));
}

TEST_F(Lifecycle, QuittingInAFrameIsHeardWhenTheFrameEndsAndBetweenFramesAtOnceButOnlyOnce) {
    struct Case {
        const char* name;
        bool fromAFrame;
        std::vector<std::string> heard;
    };
    // When asked in an Update, the frame is finished first, so LateUpdate still comes before the
    // quit event. Between frames there is nothing to finish and the event goes out inside the
    // call.
    const Case cases[] = {
        {"asked in an Update", true, {"quitter.Update", "a.LateUpdate", "a.Quit"}},
        {"asked between frames", false, {"a.Quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Having quit is a lasting state of a world, so every case needs a fresh one.
        TestWorld world;
        Recorder::nextLabel = "a";
        world->CreateGameObject("A")->AddComponent<LateRecorder>();
        Recorder::nextLabel = "r";
        world.Frame();
        TheJournal().Clear();
        if (c.fromAFrame) {
            world->CreateGameObject("Quitter")->AddComponent<QuitOnUpdate>();
            world.Frame();
        } else {
            EXPECT_FALSE(world->hasQuit());
            Application::Quit();
        }
        EXPECT_EQ(J(), c.heard);
        EXPECT_TRUE(world->hasQuit());
        TheJournal().Clear();
        Application::Quit();
        // The pause event shows that the component still hears events, so the missing second
        // "a.Quit" means it was not sent.
        world->SendApplicationPause(true);
        EXPECT_EQ(J(), (std::vector<std::string>{"a.Paused"})) << "a second request is not heard again";
    }
}

TEST_F(Lifecycle, DelayedDestroyRunsOnScaledTime) {
    GameObject* go = w->CreateGameObject("A");
    Ref<GameObject> ref(go);
    // Half a second is 30 frames of 1/60 s: still alive after 29, gone in the next.
    w->Destroy(go, 0.5f);
    w.Frame(29);
    EXPECT_TRUE(ref);
    w.Frame();
    EXPECT_FALSE(ref);
}

}  // namespace
