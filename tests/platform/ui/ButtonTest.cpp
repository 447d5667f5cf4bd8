/*
 * Tests what a click on a button or toggle runs: calls bound in JSON data first, then listeners
 * added in code. Fixture objects are either made directly or built from JSON, with load errors
 * handed back for checking. Code listeners mostly record into local variables, while bound calls
 * reach recorder components that write to a shared journal, so the two kinds can be told apart.
 * Other tests cover when a press is refused and how listeners may change while they run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::TheJournal;

namespace {

struct Buttons : ::testing::Test {
    TestWorld w;
    std::vector<std::string> calls;
    // The journal is shared and not part of the fixture, so entries from an earlier test would
    // otherwise still be there.
    void SetUp() override { TheJournal().Clear(); }

    Button* MakeButton(const std::string& name, Transform* parent = nullptr) {
        return w->CreateGameObject(name, parent)->AddComponent<Button>();
    }
    // Adds the objects described by the JSON to the world and returns the load errors, empty on
    // success. Tests then look the objects up by name.
    std::vector<LoadError> Build(const std::string& json) {
        std::vector<LoadError> errors;
        w->BuildObjects(Json::parse(json), "fixture.json", errors);
        return errors;
    }
};

TEST_F(Buttons, AClickRunsExactlyTheListenersBoundWhenItBegan) {
    Button* b = MakeButton("Interact");
    // Declared ahead so that the first listener can capture both by reference. The value of last
    // is assigned later but is read only during the click.
    ListenerId first = 0, last = 0;
    first = b->onClick.AddListener([&] {
        calls.push_back("first");
        b->onClick.RemoveListener(first);                                  // itself
        b->onClick.RemoveListener(last);                                   // one still to come
        b->onClick.AddListener([&] { calls.push_back("added"); });         // one more
    });
    b->onClick.AddListener([&] { calls.push_back("second"); });
    last = b->onClick.AddListener([&] { calls.push_back("last"); });

    // The click works on the listeners as they stood when it began: the removed last one still
    // runs and the added one does not. The second click sees both changes.
    b->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "last"}));
    calls.clear();
    b->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

TEST_F(Buttons, ListenersAreRemovedByTheirIdentityAndRemoveAllKeepsTheBoundCalls) {
    // The number in ref points to the object with that id, so the button's bound call reaches the
    // recorder on Pinger.
    ASSERT_TRUE(Build(R"([{"name": "Pinger", "id": 1, "components": [{"type": "Recorder", "label": "p"}]},
                          {"name": "Btn", "components": [{"type": "Button",
                             "onClick": [{"target": {"ref": 1}, "method": "Ping"}]}]}])")
                    .empty());
    Button* b = w->Find("Btn")->GetComponent<Button>();
    const ListenerId a = b->onClick.AddListener([&] { calls.push_back("a"); });
    b->onClick.AddListener([&] { calls.push_back("b"); });
    EXPECT_TRUE(b->onClick.RemoveListener(a));
    // Removing an id that is no longer bound changes nothing and returns false.
    EXPECT_FALSE(b->onClick.RemoveListener(a)) << "already gone";
    b->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    b->onClick.RemoveAllListeners();
    calls.clear();
    // The earlier click already ran the bound call once, so its entry must go before the single
    // expected one is checked.
    TheJournal().Clear();
    b->Click();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"p.Ping"})) << "the bound call stays";
}

struct RefusalCase {
    const char* name;
    // Applied after the listener is added and just before the click.
    std::function<void(GameObject& panel, Button& button)> setUp;
    bool runs;
    // Kept apart from runs because a disabled button or one under an inactive parent refuses the
    // click while still reporting itself interactable.
    bool interactable = true;  // what IsInteractable says
};

TEST_F(Buttons, AButtonRunsNothingWhenItCannotBePressed) {
    const RefusalCase cases[] = {
        {"plain", [](GameObject&, Button&) {}, true},
        {"not interactable", [](GameObject&, Button& b) { b.interactable = false; }, false, false},
        {"disabled", [](GameObject&, Button& b) { b.SetEnabled(false); }, false},
        {"inactive parent", [](GameObject& p, Button&) { p.SetActive(false); }, false},
        {"group not interactable",
         [](GameObject& p, Button&) { p.AddComponent<CanvasGroup>()->interactable = false; }, false, false},
        {"group on the button itself",
         [](GameObject&, Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }, false,
         false},
        {"disabled group has no say",
         [](GameObject& p, Button&) {
             // Switched off both ways: the group forbids interaction, but being disabled it is not
             // consulted, so the click goes through.
             auto* g = p.AddComponent<CanvasGroup>();
             g->interactable = false;
             g->SetEnabled(false);
         },
         true},
        {"a group that ignores its parents shields the button",
         [](GameObject& p, Button& b) {
             // The group on the button allows interaction and stops the search upwards, so the
             // forbidding panel is never asked.
             p.AddComponent<CanvasGroup>()->interactable = false;
             b.gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"blocking no raycasts does not lock it",
         [](GameObject& p, Button&) { p.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
    };
    for (const RefusalCase& c : cases) {
        // A new panel and button for each case, so a group added in one cannot affect the next.
        GameObject* panel = w->CreateGameObject(std::string("Panel ") + c.name);
        Button* b = MakeButton("Button", &panel->transform());
        int runs = 0;
        b->onClick.AddListener([&] { ++runs; });
        c.setUp(*panel, *b);
        b->Click();
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.name;
        EXPECT_EQ(b->IsInteractable(), c.interactable) << c.name;
    }
}

TEST_F(Buttons, BoundCallsFromDataRunInOrderBeforeTheListenersAddedInCode) {
    // The targets are of three kinds: a component, an object whose component has the method, and
    // an object's own SetActive. The whole number 2 is accepted for a float parameter.
    ASSERT_TRUE(Build(R"([
      {"name": "Hub", "id": 1, "components": [{"type": "Recorder", "id": 2, "label": "hub"}]},
      {"name": "Popup", "id": 3},
      {"name": "Btn", "components": [{"type": "Button", "onClick": [
         {"target": {"ref": 2}, "method": "PingInt", "argument": 7},
         {"target": {"ref": 2}, "method": "PingFloat", "argument": 2},
         {"target": {"ref": 1}, "method": "PingString", "argument": "via the object"},
         {"target": {"ref": 3}, "method": "SetActive", "argument": false},
         {"target": {"ref": 2}, "method": "Ping"}]}]}])")
                    .empty());
    Button* b = w->Find("Btn")->GetComponent<Button>();
    b->onClick.AddListener([] { TheJournal().Add("code"); });
    TheJournal().Clear();
    b->Click();
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"hub.PingInt 7", "hub.PingFloat 20",
                                                              "hub.PingString via the object", "hub.Ping", "code"}));
    // Find does not return an inactive object, so null here means the call took effect, although
    // it leaves no journal entry.
    EXPECT_EQ(w->Find("Popup"), nullptr) << "SetActive(false) ran on the object";

    // A target destroyed since loading is skipped.
    w->Destroy(w->Find("Hub"));
    TheJournal().Clear();
    b->Click();
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"code"}));
}

TEST_F(Buttons, BoundCallsThatCannotRunAreErrorsNamingTheField) {
    struct Case {
        const char* call;
        const char* message;
    };
    // The numeric cases sit past a limit: 1e39 exceeds the largest float, about 3.4e38, and
    // 4294967296 is 2^32, too large for a 32-bit int. Types are not converted loosely either: 1 is
    // no bool and 1.5 is no int.
    const Case cases[] = {
        {R"({"target": {"ref": 2}, "method": "Nope"})", "no method 'Nope'"},
        {R"({"target": {"ref": 1}, "method": "Nope"})", "no method 'Nope'"},
        {R"({"target": {"ref": 2}, "method": "PingInt", "argument": 1.5})", "takes an int, not a float"},
        {R"({"target": {"ref": 2}, "method": "Ping", "argument": true})", "takes no argument, not a bool"},
        {R"({"target": {"ref": 2}, "method": "PingFloat", "argument": 1e39})", "beyond the range of a float"},
        {R"({"target": {"ref": 2}, "method": "PingInt", "argument": 4294967296})", "integer out of range"},
        {R"({"target": {"ref": 1}, "method": "SetActive", "argument": 1})", "SetActive takes a bool"},
        {R"({"target": {"ref": 9}, "method": "Ping"})", "dangling reference"},
        {R"({"method": "Ping"})", "needs a target"},
        {R"({"target": {"ref": 2}, "method": "Ping", "when": "always"})", "unknown field"},
    };
    for (const Case& c : cases) {
        // The case's call becomes the sole element of onClick, which is why the error must name
        // index 0.
        const auto errors = Build(std::string(R"([{"name": "Hub", "id": 1, "components": [{"type": "Recorder", "id": 2}]},
            {"name": "Btn", "components": [{"type": "Button", "onClick": [)") +
                                  c.call + "]}]}]");
        // An assertion that stops the test, because the lines below read the first error.
        ASSERT_EQ(errors.size(), 1u) << c.call;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.call << ": " << errors[0].ToString();
        EXPECT_EQ(errors[0].object, "Btn");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The field may continue with a more precise path.
        EXPECT_EQ(errors[0].field.rfind("Button.onClick[0]", 0), 0u) << errors[0].field;
    }
}

TEST_F(Buttons, AToggleFlipsOnAPressAndPassesItsStateToCallsWithoutAnArgument) {
    // The bound SetActive has no argument in the data, so it receives the toggle's new state.
    ASSERT_TRUE(Build(R"([{"name": "Panel", "id": 1},
      {"name": "Switch", "components": [{"type": "Toggle", "isOn": false,
         "onValueChanged": [{"target": {"ref": 1}, "method": "SetActive"}]}]}])")
                    .empty());
    Toggle* t = w->Find("Switch")->GetComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // Taken while the panel is active, because Find would no longer return it once the toggle has
    // switched it off.
    Ref<GameObject> panel(w->Find("Panel"));

    t->Click();
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(panel->activeSelf());
    t->Click();
    EXPECT_FALSE(panel->activeSelf());
    t->SetIsOn(false);  // no change, no notice
    // Changes the state but calls nobody, so it adds nothing to seen.
    t->SetIsOnWithoutNotify(true);
    t->interactable = false;
    // The toggle is locked now, so the press must not flip it back to off.
    t->Click();
    EXPECT_TRUE(t->isOn());
    // Only the two successful presses were reported.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
