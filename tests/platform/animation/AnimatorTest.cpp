/*
 * Runs animators in a test world for a known number of frames and checks the state, clip time,
 * parameters and events that result. A controller is added as JSON text, Spawn builds an object
 * that plays it, and the animator calls methods on the EventEars beside it by the names in the
 * JSON; each call adds a line to a shared list that the tests compare. Most expectations rest on
 * 60 frames a second and on a step testing transitions before it advances clip time, so a state
 * that reaches its end on one frame leaves on the next.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

/// Hears animation events and writes down each one.
class EventEars : public Behaviour {
    // Events in the controllers below pick methods from this list by name, so renaming one means
    // changing the JSON strings too.
    PL_COMPONENT(EventEars, Behaviour)
    PL_METHODS(Blink, Step, Hit, Say, SwapTo, Vanish, TurnOff, Boom, OnAnimatorIK)

    /// Shared, so a test can still read it after the object is gone.
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
    void Blink() { heard->push_back("Blink"); }
    void Step(int foot) { heard->push_back("Step " + std::to_string(foot)); }
    // Scaled by ten and cut to an int to keep float formatting out of the list: 1.5 is written as
    // "Hit 15".
    void Hit(float power) { heard->push_back("Hit " + std::to_string(static_cast<int>(power * 10))); }
    void Say(std::string line) { heard->push_back("Say " + line); }
    // The line is written before the swap, so it comes ahead of anything the new controller fires.
    void SwapTo(std::string controller) {
        heard->push_back("SwapTo " + controller);
        GetComponent<Animator>()->SetController({controller});
    }
    // Destroys the object this component sits on, so a test must take its own copy of the heard
    // pointer before the event fires.
    void Vanish() {
        heard->push_back("Vanish");
        platform::Destroy(&gameObject());
    }
    void TurnOff() {
        heard->push_back("TurnOff");
        GetComponent<Animator>()->SetEnabled(false);
    }
    // Writes a goal on each call, so a test can read back from the animator what was set during
    // the pass.
    void OnAnimatorIK(int layer) {
        heard->push_back("IK " + std::to_string(layer));
        auto* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::RightHand, Vector3{1, 2, 3});
        // Above the range of a weight; the IK test expects it to read back as 1.
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f);
    }
    // Plays a one-shot clip from inside an event, which in a world with no sound yet brings the
    // audio system into being while the systems are being stepped.
    void Boom() {
        heard->push_back("Boom");
        AudioSource::PlayClipAtPoint({"Boom"}, transform().position());
    }
};

PL_REGISTER(EventEars)

namespace {

/// A system that counts its steps.
struct StepCounter : WorldSystem {
    explicit StepCounter(World&) {}
    // Counts calls and ignores both times, so the total shows whether a frame stepped this system
    // twice or left it out.
    void Animate(float, float) override { ++steps; }
    int steps = 0;
};

// One looping second of idle with an event at each quarter, a walk, a half-second flinch on the
// trigger "Hit" from any state, and a face layer of weight 0 that blinks.
const char* kHero = R"({
  "parameters": [
    {"name": "State", "type": "int"},
    {"name": "Pace", "type": "float", "default": 0.5},
    {"name": "Calm", "type": "bool", "default": true},
    {"name": "Hit", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Walk", "length": 1, "loop": true},
       {"name": "Idle", "clip": "idle_01", "length": 1, "loop": true,
        "events": [{"time": 0.75, "method": "Say", "string": "hm"},
                   {"time": 0.5, "method": "Step", "int": 7},
                   {"time": 0.25, "method": "Hit", "float": 1.5},
                   {"time": 0, "method": "Blink"}]},
       {"name": "Flinch", "length": 0.5}
     ],
     "transitions": [
       {"from": "any", "to": "Flinch", "conditions": [{"parameter": "Hit", "mode": "trigger"}]},
       {"from": "Flinch", "to": "Idle", "exitTime": 1},
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]}
     ]},
    {"name": "Face", "weight": 0,
     "states": [{"name": "Still", "length": 1, "loop": true, "events": [{"time": 0.5, "method": "Blink"}]}]}
  ]
})";

// Gives each test its own world with the Hero controller already added. The three pointers are
// null until Spawn and then refer to the object it made last; the world owns that object, so they
// must not be used once it is destroyed.
struct AnimatorTest : ::testing::Test {
    TestWorld w;
    GameObject* hero = nullptr;
    EventEars* ears = nullptr;
    Animator* animator = nullptr;

    void SetUp() override { Add("Hero", kHero); }

    // Adding a name again replaces the earlier controller, which the test with Jumpy relies on.
    // ASSERT_TRUE returns only from this helper, so after a failure the calling test goes on.
    void Add(const std::string& name, const std::string& json) {
        std::vector<LoadError> errors;
        ASSERT_TRUE(w->GetOrAddSystem<AnimationSystem>().AddController(name, json, errors))
            << (errors.empty() ? "" : errors.front().ToString());
    }
    /// An object with the ears first, so events reach them, and an animator playing `controller`.
    void Spawn(const std::string& controller = "Hero") {
        // A second Spawn in the same test leaves the earlier object in the world, where it goes on
        // being stepped; only the pointers move on.
        hero = w->CreateGameObject("Hero");
        ears = hero->AddComponent<EventEars>();
        animator = hero->AddComponent<Animator>();
        animator->SetController({controller});
    }
    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    // Time is counted in clip lengths and goes on past 1: 2 s in a clip of 0.5 s reads 4.
    float Normalised(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
};

using Heard = std::vector<std::string>;

// The JSON lists Idle's events from last to first, so the order heard here comes from their times.
// One frame is 1/60 s: 15 frames reach the event at 0.25, 30 the one at 0.5 and 60 the start of
// the second pass.
TEST_F(AnimatorTest, EventsFireInClipOrderWithTheirArgumentsOncePerPass) {
    Spawn();
    w.Frame();  // the first step passes time 0
    EXPECT_EQ(*ears->heard, Heard{"Blink"});
    w.Frame(28);
    // After 29 frames the clip stands at about 0.483 s, past 0.25 but still short of 0.5.
    EXPECT_EQ(*ears->heard, (Heard{"Blink", "Hit 15"}));
    w.Frame();  // 0.5 s into the clip
    EXPECT_EQ(*ears->heard, (Heard{"Blink", "Hit 15", "Step 7"}));
    w.Frame(30);  // the end of the first pass is time 0 of the second
    EXPECT_EQ(*ears->heard, (Heard{"Blink", "Hit 15", "Step 7", "Say hm", "Blink"}));
    // Brings the total to 3 s. Step fell at 0.5, 1.5 and 2.5, which is three times; Blink fell at
    // 0, 1, 2 and 3, which is four.
    w->Step(2.0);
    EXPECT_EQ(std::count(ears->heard->begin(), ears->heard->end(), "Step 7"), 3);
    EXPECT_EQ(std::count(ears->heard->begin(), ears->heard->end(), "Blink"), 4);
}

// Needs a world of its own, because the fixture's frames are far shorter than the clip. A single
// frame must not skip or merge passes.
TEST_F(AnimatorTest, AFrameLongerThanTheClipFiresEveryPassItCovers) {
    TestWorld slow(WorldSettings{2.5f, 1.0f / 60.0f});
    std::vector<LoadError> errors;
    ASSERT_TRUE(slow->GetOrAddSystem<AnimationSystem>().AddController("Hero", kHero, errors));
    GameObject* go = slow->CreateGameObject("Slow");
    auto* slowEars = go->AddComponent<EventEars>();
    go->AddComponent<Animator>()->SetController({"Hero"});
    slow.Frame();  // 0 to 2.5 s: passes at 0, 1 and 2 begin, two and a half are played
    // Step is due at 0.5, 1.5 and 2.5, and the last counts because the end of a step belongs to
    // it. Say is due at 0.75 and 1.75; its third time, 2.75, is not reached.
    EXPECT_EQ(std::count(slowEars->heard->begin(), slowEars->heard->end(), "Step 7"), 3);
    EXPECT_EQ(std::count(slowEars->heard->begin(), slowEars->heard->end(), "Say hm"), 2);
}

TEST_F(AnimatorTest, EventsReachEveryComponentOfTheObjectAndNoOther) {
    Spawn();
    // Added after the animator, unlike the ears from Spawn, and with a list of its own, so equal
    // lists mean both were called.
    auto* second = hero->AddComponent<EventEars>();
    GameObject* bystander = w->CreateGameObject("Bystander");
    auto* other = bystander->AddComponent<EventEars>();
    w->Step(0.5);
    EXPECT_EQ(*ears->heard, (Heard{"Blink", "Hit 15", "Step 7"}));
    EXPECT_EQ(*second->heard, *ears->heard);
    EXPECT_TRUE(other->heard->empty());
}

// The event sits exactly on the end of the clip, where it must fire once and not again while the
// finished state is held.
TEST_F(AnimatorTest, ANonLoopingClipFiresItsEventsOnceAndHoldsItsLastTime) {
    Add("Once", R"({"layers": [{"name": "Base", "states": [
        {"name": "Wave", "length": 0.5, "events": [{"time": 0.5, "method": "Blink"}]}]}]})");
    Spawn("Once");
    w->Step(2.0);
    EXPECT_EQ(*ears->heard, Heard{"Blink"});
    EXPECT_EQ(State(), "Wave");
    // Normalised time keeps running after the end: 2.0 s divided by 0.5 s is 4. The tolerance
    // absorbs rounding over 120 frames.
    EXPECT_NEAR(Normalised(), 4.0f, 1e-3f);
}

TEST_F(AnimatorTest, ATriggerTakesOneTransitionAndIsConsumed) {
    Spawn();
    w.Frame();
    animator->SetTrigger("Hit");
    // GetBool also reads a trigger, and gives true while it is still waiting to be used.
    EXPECT_TRUE(animator->GetBool("Hit"));
    w.Frame();
    EXPECT_EQ(State(), "Flinch");
    EXPECT_FALSE(animator->GetBool("Hit"));
    // The frame that entered Flinch already played 1/60 s of it, so 29 more frames reach 0.5 s and
    // the 30th takes the exit.
    w->Step(0.5);  // the flinch plays out and leaves by its exit time; the spent trigger does not return it
    EXPECT_EQ(State(), "Idle");
    w->Step(1.0);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsWhileItsTransitionWouldLeadToTheCurrentState) {
    Spawn();
    animator->SetTrigger("Hit");
    w.Frame();
    ASSERT_EQ(State(), "Flinch");
    // A transition from any state that would lead back into the current one is passed over, and
    // its trigger is not spent.
    animator->SetTrigger("Hit");  // from any state, but not into itself
    w.Frame();
    EXPECT_EQ(State(), "Flinch");
    EXPECT_TRUE(animator->GetBool("Hit"));
    // Two frames of Flinch are already played, so 28 of these 30 reach its end; the rest leave
    // room to return to Idle and go out again.
    w->Step(0.5);  // back in Idle, the waiting trigger fires at once
    EXPECT_EQ(State(), "Flinch");
    EXPECT_FALSE(animator->GetBool("Hit"));
}

TEST_F(AnimatorTest, AResetTriggerTakesNoTransition) {
    Spawn();
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    w.Frame();
    EXPECT_EQ(State(), "Idle");
}

// Each row gets a controller with two states and one transition from A to B, sets P and looks at
// the state after one frame. Rows that set P equal to the limit show that greater and less are
// strict: 3 is neither greater nor less than 3.
TEST_F(AnimatorTest, ConditionsCompareParametersByTheirMode) {
    struct Case {
        const char* type;
        const char* mode;
        const char* value;  // the condition's value, or empty
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*set)(Animator&);
        bool moves;
    };
    const Case cases[] = {
        {"int", "equals", "3", [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"int", "equals", "3", [](Animator& a) { a.SetInteger("P", 4); }, false},
        {"int", "notEqual", "3", [](Animator& a) { a.SetInteger("P", 4); }, true},
        {"int", "notEqual", "3", [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"int", "greater", "3", [](Animator& a) { a.SetInteger("P", 4); }, true},
        {"int", "greater", "3", [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"int", "less", "3", [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"int", "less", "3", [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"float", "greater", "0.5", [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"float", "greater", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float", "less", "0.5", [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
        {"float", "less", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float", "equals", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, true},
        {"bool", "true", "", [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool", "true", "", [](Animator& a) { a.SetBool("P", false); }, false},
        {"bool", "false", "", [](Animator& a) { a.SetBool("P", false); }, true},
        {"bool", "false", "", [](Animator& a) { a.SetBool("P", true); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Cond" + std::to_string(n++);
        // Rows for bools have an empty string here, which leaves the value key out of the
        // condition.
        const std::string value = *c.value ? std::string(", \"value\": ") + c.value : "";
        // Bools start true so that the "false" mode is tested against a change.
        const std::string def = std::string(c.type) == "bool" ? ", \"default\": true" : "";
        Add(name, std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type + "\"" + def +
                      R"(}], "layers": [{"name": "Base", "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
                       "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", "mode": ")" +
                      c.mode + "\"" + value + "}]}]}]}");
        Spawn(name);
        // Must come after Spawn, whose controller defines P, and before the frame: P starts at 0
        // for numbers, so the row expecting 3 not to be less than 3 would otherwise move to B.
        c.set(*animator);
        w.Frame();
        EXPECT_EQ(State(), c.moves ? "B" : "A") << c.type << " " << c.mode << " " << c.value;
    }
}

// A speed of 0 stops the whole step, not only the clock: the trigger stays waiting for two seconds
// and is taken on the first frame after the speed returns to 1.
TEST_F(AnimatorTest, SpeedZeroHoldsTimeTransitionsAndEvents) {
    Spawn();
    w->Step(0.2);
    // Copies the list itself and not the shared pointer, so later events would show up as a
    // difference.
    const Heard before = *ears->heard;
    const float t = Normalised();
    animator->speed = 0;
    animator->SetTrigger("Hit");
    w->Step(2.0);
    EXPECT_EQ(Normalised(), t);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(*ears->heard, before);
    animator->speed = 1;
    w.Frame();
    EXPECT_EQ(State(), "Flinch");
}

TEST_F(AnimatorTest, SpeedsOfTheAnimatorAndTheStateMultiply) {
    Add("Fast", R"({"layers": [{"name": "Base", "states": [{"name": "Spin", "length": 2, "loop": true, "speed": 2}]}]})");
    Spawn("Fast");
    animator->speed = 0.5f;
    w->Step(1.0);
    // One second times 0.5 times 2 plays 1 s of a clip of 2 s, which is half of it.
    EXPECT_NEAR(Normalised(), 0.5f, 1e-4f);
    w->SetTimeScale(0.5f);
    w->Step(1.0);
    // The world's time scale is a third factor: 1 s times 0.5 times 0.5 times 2 adds 0.5 s, or
    // 0.25 of the clip.
    EXPECT_NEAR(Normalised(), 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownParametersAndMismatchedTypesAreIgnoredWithoutALogLine) {
    Spawn();
    // Cleared so that the check at the end sees only lines written by the calls below.
    Log::Clear();
    animator->SetInteger("Nope", 3);
    animator->SetFloat("Nope", 1);
    animator->SetBool("Nope", true);
    animator->SetTrigger("Nope");
    animator->ResetTrigger("Nope");
    animator->SetFloat("State", 1);   // an int
    animator->SetInteger("Pace", 2);  // a float
    animator->SetTrigger("Calm");     // a bool
    // Only SetTrigger can arm a trigger, although GetBool reads one. Had this call worked, the
    // frame below would end in Flinch.
    animator->SetBool("Hit", true);   // a trigger
    EXPECT_EQ(animator->GetInteger("Nope"), 0);
    EXPECT_EQ(animator->GetFloat("Nope"), 0);
    EXPECT_FALSE(animator->GetBool("Nope"));
    // The mismatched calls were not converted: State keeps 0 and Pace its default of 0.5.
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_EQ(animator->GetFloat("Pace"), 0.5f);
    EXPECT_TRUE(animator->GetBool("Calm"));
    EXPECT_FALSE(animator->GetBool("Hit"));
    w.Frame();
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AnimatorTest, LayerWeightsStartFromTheControllerAndGateEvents) {
    Spawn();
    const int face = animator->GetLayerIndex("Face");
    ASSERT_EQ(face, 1);
    EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
    // Base gives no weight in the JSON and starts at 1; Face asks for 0.
    EXPECT_EQ(animator->GetLayerWeight(0), 1);
    EXPECT_EQ(animator->GetLayerWeight(face), 0);
    w->Step(1.0);  // Base blinks at 0 and 1; the weightless face does not blink at 0.5
    EXPECT_EQ(std::count(ears->heard->begin(), ears->heard->end(), "Blink"), 2);
    EXPECT_NEAR(Normalised(face), 1.0f, 1e-4f);  // its time still runs
    // A weight above 1 is held to 1.
    animator->SetLayerWeight(face, 2);
    EXPECT_EQ(animator->GetLayerWeight(face), 1);
    // Runs from 1.0 to 1.5 s. Face, which now has weight, blinks at 1.5, while Base is next due at
    // 2.0, so the count rises by one.
    w->Step(0.5);
    EXPECT_EQ(std::count(ears->heard->begin(), ears->heard->end(), "Blink"), 3);
    animator->SetLayerWeight(7, 1);  // no such layer
    EXPECT_EQ(animator->GetLayerWeight(7), 0);
}

// No frame runs between a swap and its checks, so the new controller has to be in force as soon as
// SetController returns.
TEST_F(AnimatorTest, ASwappedControllerRestartsInItsDefaultsAndForgetsTheOldNames) {
    Add("Other", R"({"parameters": [{"name": "Mood", "type": "int", "default": 4}],
        "layers": [{"name": "Only", "states": [{"name": "Sulk", "length": 1, "loop": true}]}]})");
    Spawn();
    animator->SetInteger("State", 1);
    animator->SetLayerWeight(1, 1);
    w->Step(0.4);
    ASSERT_EQ(State(), "Walk");
    animator->SetController({"Other"});
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_EQ(State(), "Sulk");
    EXPECT_EQ(Normalised(), 0);
    EXPECT_EQ(animator->GetInteger("Mood"), 4);
    // Other has no State, so the 1 set earlier is gone and the read gives 0. It does not return
    // with Hero either, nor does the weight given to Face.
    EXPECT_EQ(animator->GetInteger("State"), 0);
    animator->SetController({"Hero"});
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_EQ(animator->GetLayerWeight(1), 0);
}

// Two events share the time 0.1 and the first one changes the animator, so the Step after it must
// not be heard. After SwapTo, Hero starts at time 0 and blinks; the 0.1 s or so that is left does
// not reach its Hit at 0.25.
TEST_F(AnimatorTest, AnEventThatChangesTheAnimatorEndsTheRestOfThatStep) {
    struct Case {
        const char* method;
        const char* argument;
        Heard expected;
    };
    const Case cases[] = {
        {"SwapTo", R"(, "string": "Hero")", {"SwapTo Hero", "Blink"}},  // the new controller's first step
        {"Vanish", "", {"Vanish"}},
        {"TurnOff", "", {"TurnOff"}},
    };
    for (const Case& c : cases) {
        Add("Jumpy", std::string(R"({"layers": [{"name": "Base", "states": [{"name": "Go", "length": 1, "events": [
            {"time": 0.1, "method": ")") + c.method + "\"" + c.argument + R"(},
            {"time": 0.1, "method": "Step", "int": 1}]}]}]})");
        Spawn("Jumpy");
        // Holds the list alive, since in the Vanish row the ears are destroyed during the step.
        const auto heard = ears->heard;
        w->Step(0.2);
        EXPECT_EQ(*heard, c.expected) << c.method;
        // Steps the world once more, so the changed or destroyed animator also goes through a
        // frame after the event.
        w.Frame();
    }
}

// Covers three readings of an exit time: the end of a clip that does not loop, a fraction of each
// pass when a loop also has a condition, and whole passes when the number is above 1.
TEST_F(AnimatorTest, ExitTimesWaitForTheirFractionOfTheClip) {
    Add("Exits", R"({"parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Once", "length": 0.5},
            {"name": "Loop", "length": 1, "loop": true},
            {"name": "Next", "length": 1, "loop": true},
            {"name": "Last", "length": 1}],
          "transitions": [
            {"from": "Once", "to": "Loop", "exitTime": 1},
            {"from": "Loop", "to": "Next", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "true"}]},
            {"from": "Next", "to": "Last", "exitTime": 2}]}]})");
    Spawn("Exits");
    w.Frame(30);  // Once reaches its end on frame 30 and leaves on the next
    EXPECT_EQ(State(), "Once");
    w.Frame();
    EXPECT_EQ(State(), "Loop");

    // Loop passed 0.5 in its first pass while Go was false, and that chance does not carry over
    // into the next pass.
    w->Step(1.2);  // 0.2 into Loop's second pass: before its exit time on this pass
    animator->SetBool("Go", true);
    // Loop now stands at about 1.47, just short of 1.5; the 0.1 s that follows carries it over.
    w->Step(0.25);
    EXPECT_EQ(State(), "Loop");
    w->Step(0.1);
    EXPECT_EQ(State(), "Next");

    // Next had played a few frames already and stands at about 1.97 here, below its exit time of
    // 2.
    w->Step(1.9);  // an exit time above 1 counts whole passes
    EXPECT_EQ(State(), "Next");
    w->Step(0.2);
    EXPECT_EQ(State(), "Last");
}

// Play acts at once: the states and times below are read without a frame in between.
TEST_F(AnimatorTest, PlayJumpsToAStateAndRestartsOnlyWhenGivenATime) {
    Spawn();
    w->Step(0.3);
    animator->Play("Idle");  // already playing: goes on
    EXPECT_NEAR(Normalised(), 0.3f, 1e-3f);
    animator->Play("Idle", 0, 0.9f);
    EXPECT_NEAR(Normalised(), 0.9f, 1e-4f);
    // Without a layer, the name is searched for across layers. Still starts on Face, and Base
    // stays in Idle.
    animator->Play("Still");  // found on the face layer
    // With a layer given, only that one is searched. The call changes nothing and leaves the log
    // line checked below.
    animator->Play("Walk", 1);  // not on that layer
    EXPECT_EQ(State(), "Idle");
    animator->Play("Flinch", -1, 0.5f);
    EXPECT_EQ(State(), "Flinch");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).clip, "Flinch");
    EXPECT_TRUE(Log::Contains("no state named 'Walk'"));
    // A layer that does not exist gives an info with an empty name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(5).name.empty());
}

TEST_F(AnimatorTest, ADisabledAnimatorOrAnInactiveObjectHoldsStill) {
    Spawn();
    w->Step(0.2);
    const float t = Normalised();
    const std::size_t events = ears->heard->size();
    animator->SetEnabled(false);
    // Parameters can still be set while the animator is off; the trigger outlasts both the
    // disabled and the inactive spell and is taken on the last frame.
    animator->SetTrigger("Hit");
    w->Step(1.0);
    EXPECT_EQ(Normalised(), t);
    EXPECT_EQ(State(), "Idle");
    // Enabled again, but on an object that is then made inactive, so each of the two ways to stop
    // is tested alone.
    animator->SetEnabled(true);
    hero->SetActive(false);
    w->Step(1.0);
    EXPECT_EQ(Normalised(), t);
    EXPECT_EQ(ears->heard->size(), events);
    hero->SetActive(true);
    w.Frame();
    EXPECT_EQ(State(), "Flinch");
}

TEST_F(AnimatorTest, TheControllerNamedInDataIsLoadedWhenTheObjectIsBuilt) {
    // The scene below names EventEars as a type in its JSON, so the type has to be registered
    // before the scene is loaded.
    platform::RegisterTypes<EventEars>();
    w.content->AddScene("Stage", R"({"objects": [{"name": "Hero", "components": [
        {"type": "EventEars"}, {"type": "Animator", "controller": "Hero", "speed": 2}]}]})");
    ASSERT_TRUE(w->LoadSceneNow("Stage"));
    auto* a = w->Find("Hero")->GetComponent<Animator>();
    // No frame has run yet, so the controller was found while the scene was being built.
    ASSERT_NE(a->runtimeController(), nullptr);
    w->Step(0.25);
    // The speed of 2 also comes from the scene: 0.25 s times 2 is half of the clip of 1 s.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);

    std::vector<LoadError> errors;
    w->ValidateObjects(Json::parse(R"([{"name": "Hero", "components": [{"type": "Animator", "controller": "Heor"}]}])"),
                       "Typo", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "Animator.controller");
    EXPECT_NE(errors[0].message.find("no animator controller named 'Heor'"), std::string::npos);
}

TEST_F(AnimatorTest, LayersWithAnIKPassCallOnAnimatorIKAfterEachStepWhileTheyWeighAnything) {
    // Base has the pass and full weight, Arms the pass but no weight, and Face weight but no pass,
    // so at first only layer 0 is called.
    Add("Reach", R"({"layers": [
        {"name": "Base", "ikPass": true, "states": [{"name": "Stand", "length": 1, "loop": true}]},
        {"name": "Arms", "ikPass": true, "weight": 0, "states": [{"name": "Hold", "length": 1, "loop": true}]},
        {"name": "Face", "states": [{"name": "Still", "length": 1, "loop": true}]}]})");
    Spawn("Reach");
    w.Frame(2);
    EXPECT_EQ(*ears->heard, (Heard{"IK 0", "IK 0"}));
    animator->SetLayerWeight(1, 1);
    w.Frame();
    // Arms joins in once it has weight, after layer 0 in the same frame.
    EXPECT_EQ(*ears->heard, (Heard{"IK 0", "IK 0", "IK 0", "IK 1"}));
    const IKGoal& hand = animator->GetIKGoal(AvatarIKGoal::RightHand);
    EXPECT_EQ(hand.position, (Vector3{1, 2, 3}));
    // OnAnimatorIK asked for 1.5, and the stored weight is held to 1. The left hand, which it does
    // not set, stays at 0.
    EXPECT_EQ(hand.positionWeight, 1.0f);
    EXPECT_EQ(animator->GetIKGoal(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
}

// The bone Chest is bound to an object named Ribs through its id, so a lookup by object name would
// fail here. A bone left out of the data reads as null.
TEST_F(AnimatorTest, BonesAreTheTransformsTheDataBindsToThem) {
    w.content->AddScene("Rig", R"({"objects": [{"name": "Teacher", "children": [
        {"name": "Spine", "id": 2, "children": [{"name": "Ribs", "id": 3}]}],
        "components": [{"type": "Animator", "bones": [{"bone": "Spine", "transform": {"ref": 2}},
                                                      {"bone": "Chest", "transform": {"ref": 3}}]}]}]})");
    ASSERT_TRUE(w->LoadSceneNow("Rig"));
    auto* rig = w->Find("Teacher")->GetComponent<Animator>();
    EXPECT_EQ(rig->GetBoneTransform(HumanBodyBones::Chest), &w->Find("Teacher/Spine/Ribs")->transform());
    EXPECT_EQ(rig->GetBoneTransform(HumanBodyBones::Head), nullptr);

    std::vector<LoadError> errors;
    // Tail is not a known bone, and the error path includes the position in the list.
    w->ValidateObjects(Json::parse(R"([{"name": "T", "components": [{"type": "Animator", "bones": [{"bone": "Tail"}]}]}])"),
                       "Tail", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "Animator.bones[0].bone");
}

TEST_F(AnimatorTest, AnEventMayStartTheFirstSoundOfTheWorld) {
    // Confirms that the fixture has not made the audio system already, as the test is about its
    // creation during a step.
    ASSERT_EQ(w->GetSystem<AudioSystem>(), nullptr);
    Add("Loud", R"({"layers": [{"name": "Base", "states": [{"name": "Bang", "length": 1,
        "events": [{"time": 0.1, "method": "Boom"}]}]}]})");
    auto& counter = w->GetOrAddSystem<StepCounter>();  // stepped after the animators
    Spawn("Loud");
    w->Step(0.2);  // the audio system is created while the systems are being stepped
    ASSERT_NE(w->GetSystem<AudioSystem>(), nullptr);
    // Twelve frames make 0.2 s. The count must be exact: adding a system during the round may
    // neither skip nor repeat the one stepped after the animators.
    EXPECT_EQ(counter.steps, 12);
    EXPECT_EQ(w->GetSystem<AudioSystem>()->log().Count(AudioOperation::PlayOneShot, "Boom"), 1u);
    w->Step(0.2);
    // The clip does not loop and its event lies at 0.1, so nothing more is heard by 0.4 s.
    EXPECT_EQ(*ears->heard, Heard{"Boom"});
}

}  // namespace
