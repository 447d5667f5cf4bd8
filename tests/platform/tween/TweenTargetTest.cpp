/*
 * Checks how tweens relate to the object and property they drive: which newer request ends an
 * older one, what killing by object or by handle leaves behind, how completion messages find their
 * receiver, and what happens once an object is destroyed or inactive. Tests request tweens,
 * advance the world by frames and then read transforms and the journal. Completion notes and
 * recorder messages go to the same journal, so its entries show what ran and in which order. A
 * default frame is a sixtieth of a second, so a half-second tween takes 30 steps.
 */
#include "TweenFixture.h"

#include "platform/core/Log.h"

using namespace platform;

namespace {

using Request = std::function<TweenHandle(TweenTest&)>;

TEST_F(TweenTest, ANewerTweenOfTheSamePropertyTakesOverWhenItStarts) {
    struct Case {
        const char* name;
        // Functions rather than handles, so that the newer tween can be requested ten frames after
        // the older one.
        Request older, newer;
        // True when the newer tween ends the older one, whose completion then does not run.
        bool replaces;
    };
    // A value tween is matched by its object and key. An empty key matches nothing, so two unnamed
    // tweens run side by side.
    auto value = [](const char* key) {
        return [key](TweenTest& f) { return Tween::ValueTo(*f.recorder, key, 0.0f, 1.0f, 0.5f, [](float) {}); };
    };
    // Separate position axes can coexist, but an axis and the whole position cannot. Rotation
    // counts as one property, so yaw and pitch do conflict. In the delayed case the older ends at
    // frame 30, while the newer, requested after frame 10, waits 30 frames and starts at frame 40,
    // when nothing is left to replace.
    const Case cases[] = {
        {"local move, local move", [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {1, 0, 0}, 0.5f); },
         [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {0, 2, 0}, 0.5f); }, true},
        {"world move, local move", [](TweenTest& f) { return Tween::MoveTo(f.t(), {1, 0, 0}, 0.5f); },
         [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {0, 2, 0}, 0.5f); }, true},
        {"local y, local z", [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), Tween::Axis::Y, 1, 0.5f); },
         [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), Tween::Axis::Z, 2, 0.5f); }, false},
        {"local y, whole position", [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), Tween::Axis::Y, 1, 0.5f); },
         [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {0, 0, 2}, 0.5f); }, true},
        {"yaw, pitch", [](TweenTest& f) { return Tween::LocalRotateTo(f.t(), Tween::Axis::Y, 90, 0.5f); },
         [](TweenTest& f) { return Tween::LocalRotateTo(f.t(), Tween::Axis::X, 30, 0.5f); }, true},
        {"rotate, look at", [](TweenTest& f) { return Tween::RotateTo(f.t(), {0, 90, 0}, 0.5f); },
         [](TweenTest& f) { return Tween::LookAt(f.t(), {0, 0, -5}, 0.5f); }, true},
        {"move, shake position", [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {1, 0, 0}, 0.5f); },
         [](TweenTest& f) { return Tween::ShakePosition(f.t(), {0, 0, 0.05f}, 0.5f); }, true},
        {"move, scale", [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {1, 0, 0}, 0.5f); },
         [](TweenTest& f) { return Tween::ScaleTo(f.t(), {2, 2, 2}, 0.5f); }, false},
        {"value a, value a", value("a"), value("a"), true},
        {"value a, value b", value("a"), value("b"), false},
        {"unnamed values", value(""), value(""), false},
        {"delayed past the end of the older",
         [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {1, 0, 0}, 0.5f); },
         [](TweenTest& f) { return Tween::LocalMoveTo(f.t(), {0, 2, 0}, 0.5f).SetDelay(0.5f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t().SetLocalPosition({0, 0, 0});
        Journal().Clear();
        TweenHandle older = c.older(*this).OnComplete(Note("older"));
        w.Frame(10);
        c.newer(*this).OnComplete(Note("newer"));
        // The takeover happens when the newer tween starts, not when it is requested, so one frame
        // must pass before the older handle is checked.
        w.Frame();
        EXPECT_EQ(older.IsActive(), !c.replaces);
        // Long enough for the slowest case: the delayed tween ends at frame 70 and 71 have run by
        // now. Nothing is left running to disturb the next case.
        w.Frame(60);
        EXPECT_EQ(Journal().Has("older"), !c.replaces);
        EXPECT_TRUE(Journal().Has("newer"));
    }
}

TEST_F(TweenTest, AReplacedMoveStopsDrivingTheObject) {
    Tween::LocalMoveTo(t(), {10, 0, 0}, 1.0f);
    w.Frame(30);
    // Only y is requested, yet the whole-position move ends, because the two overlap.
    Tween::LocalMoveTo(t(), Tween::Axis::Y, 1, 0.5f);
    w.Frame();  // the older takes this frame's step before the newer starts
    // Read after the takeover frame. Reading it earlier would miss the older tween's last step and
    // the exact comparison below would fail.
    const float x = t().localPosition().x;
    w.Frame(60);
    EXPECT_EQ(t().localPosition(), Vector3(x, 1, 0));
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfThatObjectOnly) {
    GameObject* other = w->CreateGameObject("B");
    // Starts outside the tweened range of 0 to 1, so it cannot be mistaken for a value the tween
    // wrote.
    float lastValue = -1;
    Tween::LocalMoveTo(t(), {1, 0, 0}, 1.0f).OnComplete(Note("move"));
    // After ten frames this one is still inside its 30-frame delay, so the kill has to find
    // waiting tweens as well as running ones.
    Tween::LocalRotateTo(t(), {0, 90, 0}, 1.0f).SetDelay(0.5f).OnComplete(Note("rotate"));
    Tween::ValueTo(*recorder, "fill", 0.0f, 1.0f, 1.0f, [&](float v) { lastValue = v; }).OnComplete(Note("value"));
    Tween::LocalMoveTo(other->transform(), {1, 0, 0}, 1.0f).OnComplete(Note("other"));
    w.Frame(10);
    // Taken just before the kill: without completion, values must stay where they are instead of
    // jumping to their ends.
    const Vector3 heldAt = t().localPosition();
    const float heldValue = lastValue;

    EXPECT_EQ(Tween::Kill(*recorder), 3);  // a component names its object
    EXPECT_FALSE(Tween::IsTweening(*go));
    EXPECT_TRUE(Tween::IsTweening(*other));
    // The tween on the other object needs 60 frames in total and has had 10, so it completes here
    // and leaves the only journal entry.
    w.Frame(60);
    EXPECT_EQ(t().localPosition(), heldAt);
    EXPECT_EQ(t().localRotation(), Quat::identity);
    EXPECT_EQ(lastValue, heldValue);
    EXPECT_EQ(Journal().entries, (std::vector<std::string>{"other"}));
    EXPECT_EQ(Tween::Kill(*go), 0);
}

TEST_F(TweenTest, KillingWithCompletionJumpsToTheEndsAndCompletesInRequestOrder) {
    float lastValue = -1;
    Tween::LocalMoveTo(t(), {1, 0, 0}, 1.0f).SetLoops(2, LoopMode::PingPong).OnComplete(Note("move"));
    Tween::ScaleTo(t(), {3, 3, 3}, 1.0f).SetDelay(5).OnComplete(Note("scale"));
    // An endless loop has no last cycle, but killing it with completion still gives it an end: the
    // value goes to 1 and the message is sent.
    Tween::ValueTo(*go, "fill", 0.0f, 1.0f, 1.0f, [&](float v) { lastValue = v; })
        .SetLoops(-1)
        .OnCompleteMessage(*recorder, "Ping");
    w.Frame(10);
    // The second argument asks for completion. The count covers the looping, the delayed and the
    // endless tween alike.
    EXPECT_EQ(Tween::Kill(*go, true), 3);
    EXPECT_EQ(t().localPosition(), Vector3(0, 0, 0));  // two legs end where they began
    EXPECT_EQ(t().localScale(), Vector3(3, 3, 3));     // a tween still waiting completes too
    EXPECT_EQ(lastValue, 1.0f);
    // The order follows the requests, not the remaining times: the scale would have ended long
    // after the move.
    EXPECT_EQ(Journal().entries, (std::vector<std::string>{"move", "scale", "r.Ping"}));
}

TEST_F(TweenTest, AHandleEndsItsOwnTweenAndIgnoresCallsOnceItEnded) {
    TweenHandle h = Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).OnComplete(Note("complete"));
    // No frame has run yet, so the tween jumps to its target without having taken a single step.
    h.Kill(true);
    EXPECT_EQ(t().localPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(Journal().Has("complete"));
    EXPECT_FALSE(h.IsActive());
    // Calls on an ended handle do nothing but still return a handle, so a chain stays valid. None
    // of these may revive the tween or add a callback.
    h.SetLoops(-1).OnComplete(Note("again")).Kill(true);
    w.Frame(60);
    EXPECT_EQ(Journal().CountOf("complete"), 1u);
    EXPECT_FALSE(Journal().Has("again"));

    // A handle that never belonged to a tween accepts the same calls and reports itself inactive.
    TweenHandle empty;
    empty.SetEase(Ease::OutBounce).Pause();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ACompletionMessageCallsAMethodByName) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> configure;
        std::vector<std::string> journal;
        // Text the log must contain, or null when the log is not checked.
        const char* logged;
    };
    GameObject* listener = w->CreateGameObject("Listener");
    // The label has to be set before the component is added, since that is when the recorder takes
    // it. It is put back afterwards for recorders made later.
    Recorder::nextLabel = "listener";
    auto* listening = listener->AddComponent<Recorder>();
    Recorder::nextLabel = "r";
    w.Frame();
    const Case cases[] = {
        {"to a component", [&](TweenHandle& h) { h.OnCompleteMessage(*listening, "Ping"); }, {"listener.Ping"}, nullptr},
        {"to another object", [&](TweenHandle& h) { h.OnCompleteMessage(*listener, "Ping"); }, {"listener.Ping"}, nullptr},
        {"to the tween's object", [](TweenHandle& h) { h.OnCompleteMessage("Ping"); }, {"r.Ping"}, nullptr},
        {"an unknown method", [&](TweenHandle& h) { h.OnCompleteMessage(*listening, "Pong"); }, {},
         "Recorder.Pong couldn't be called"},
        {"after the callback", [](TweenHandle& h) { h.OnComplete(Note("callback")).OnCompleteMessage("Ping"); },
         {"callback", "r.Ping"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().Clear();
        Log::Clear();
        TweenHandle h = Tween::LocalMoveTo(t(), {1, 0, 0}, 0.1f);
        c.configure(h);
        // The move lasts 0.1 s, which is six frames. After five, neither callback nor message may
        // have run; the next frame brings both.
        w.Frame(5);
        EXPECT_TRUE(Journal().entries.empty());
        w.Frame();
        EXPECT_EQ(Journal().entries, c.journal);
        if (c.logged) {
            EXPECT_TRUE(Log::Contains(c.logged));
        }
    }
}

TEST_F(TweenTest, AMessageToAReceiverDestroyedMeanwhileIsDropped) {
    GameObject* listener = w->CreateGameObject("Listener");
    auto* listening = listener->AddComponent<Recorder>();
    // The tween drives the fixture's object and not the listener, so destroying the listener
    // leaves it running. The callback must still run although the message has no receiver.
    Tween::LocalMoveTo(t(), {1, 0, 0}, 0.1f).OnCompleteMessage(*listening, "Ping").OnComplete(Note("complete"));
    w->Destroy(listener);
    Journal().Clear();
    Log::Clear();
    w.Frame(6);
    EXPECT_EQ(Journal().entries, (std::vector<std::string>{"complete"}));
    // A vanished receiver is dropped silently, unlike an unknown method on a living one, which is
    // logged.
    EXPECT_FALSE(Log::Contains("Ping"));
}

TEST_F(TweenTest, ATweenWhoseObjectIsGoneOrInactiveEndsQuietly) {
    struct Case {
        const char* name;
        std::function<void(GameObject& child, GameObject& parent)> remove;
    };
    const Case cases[] = {
        {"object destroyed", [](GameObject& c, GameObject&) { c.world().Destroy(&c); }},
        {"parent destroyed", [](GameObject&, GameObject& p) { p.world().Destroy(&p); }},
        {"object deactivated", [](GameObject& c, GameObject&) { c.SetActive(false); }},
        {"parent deactivated", [](GameObject&, GameObject& p) { p.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().Clear();
        GameObject* parent = w->CreateGameObject("Parent");
        GameObject* child = w->CreateGameObject("Child", &parent->transform());
        auto* owner = child->AddComponent<Recorder>();
        // These references test false once their object is destroyed. The raw pointers would
        // dangle after the removal, so they may be used only while the reference holds.
        const Ref<GameObject> childRef(child), parentRef(parent);
        int updates = 0;
        Tween::LocalMoveTo(child->transform(), {1, 0, 0}, 0.5f)
            .OnUpdate([&] { ++updates; })
            .OnComplete(Note("complete"))
            .OnCompleteMessage("Ping");
        // Bound to the component instead of the transform, to show that value tweens share the
        // fate of the owner's object.
        Tween::ValueTo(*owner, "fill", 0.0f, 1.0f, 0.5f, [&](float) { ++updates; }).OnComplete(Note("complete"));
        w.Frame(10);
        const int before = updates;
        c.remove(*child, *parent);
        w.Frame(60);
        EXPECT_EQ(updates, before);
        EXPECT_FALSE(Journal().Has("complete"));
        EXPECT_FALSE(Journal().Has("r.Ping"));
        // The tweens are gone, not merely suspended while the object is inactive.
        EXPECT_EQ(Active(), 0u);
        // Reached when the child was only deactivated. Activating both objects again must not
        // resume the move, so the position has to hold for another 60 frames.
        if (childRef) {
            parent->SetActive(true);
            child->SetActive(true);
            const Vector3 held = child->transform().localPosition();
            w.Frame(60);
            EXPECT_EQ(child->transform().localPosition(), held);
        }
        w->Destroy(parentRef.get());
    }
}

TEST_F(TweenTest, AnUpdateCallbackMayDestroyTheTarget) {
    // The callback destroys the object in the middle of its own tween's step. Neither this tween
    // nor the second one on the same object may go on to complete.
    Tween::LocalMoveTo(t(), {1, 0, 0}, 0.5f).OnUpdate([this] { w->Destroy(go); }).OnComplete(Note("complete"));
    Tween::ScaleTo(t(), {2, 2, 2}, 0.5f).OnComplete(Note("complete"));
    w.Frame(60);
    EXPECT_FALSE(Journal().Has("complete"));
    EXPECT_EQ(Active(), 0u);
}

}  // namespace
