/*
 * Builds small JSON scenes that place templates, and checks how references by id or by path, field
 * overrides and refusals behave. The fixture registers a panel template with a knob template
 * nested in it; a test passes scene text to Build, finds the resulting objects again by path and
 * compares their addresses with what the references hold. Later tests feed in content that must be
 * refused, then run the validator over registered scenes and templates and look at which parsed
 * templates it leaves behind. The journal is reached through a free function, not through the
 * world, so it has to be cleared before the step whose calls a test measures.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Validate.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::TheJournal;

namespace {

// A panel with a button and a knob; the knob is itself an instance. The template's own
// references and ids are its own: id 1 here is not the scene's id 1.
const char* kPanel = R"({"object":
  {"name": "Panel", "transform": {"position": [0, 0, 5]},
   "components": [{"type": "Recorder", "label": "panel", "number": 1, "target": {"ref": "Panel/Button"},
                   "other": {"ref": 1}}],
   "children": [
     {"name": "Button", "id": 1, "components": [{"type": "Quiet"}, {"type": "Recorder", "label": "button"}]},
     {"template": "Props/Knob"},
     {"name": "Lamp", "components": [{"type": "Recorder", "label": "lamp"}]}
   ]}})";

// The reference names the template's own root, so it must lead back to the knob itself even where
// the knob sits below a panel. Early is also found as a Recorder, which lets the tests read the
// knob through the same helper as the other objects.
const char* kKnob = R"({"object":
  {"name": "Knob", "components": [{"type": "Early", "label": "knob", "target": {"ref": "Knob"}}]}})";

// Walks from the object up through its parents and puts each name in front, so a Button under
// Panel under Hub gives "Hub/Panel/Button" and a root gives its bare name. Nothing makes the
// result unique: two siblings with one name share a path.
std::string Path(const GameObject& go) {
    std::string out = go.name();
    for (Transform* p = go.transform().parent(); p; p = p->parent()) out = p->gameObject().name() + "/" + out;
    return out;
}

// GoogleTest constructs a new fixture for each test, so the world and its registered templates
// never carry over from one test to the next. The journal does not belong to the fixture, hence
// the Clear in SetUp.
struct ContentReferences : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        TheJournal().Clear();
        w.content->AddTemplate("Props/Panel", kPanel);
        w.content->AddTemplate("Props/Knob", kKnob);
    }
    // Takes the array of root objects, without the "objects" wrapper that a registered scene has.
    // An empty result means the text was accepted. The name "fixture.json" is what errors in the
    // scene text carry in their file field, and the refusal cases compare against it.
    std::vector<LoadError> Build(const std::string& json, std::vector<GameObject*>* roots = nullptr) {
        std::vector<LoadError> errors;
        auto built = w->BuildObjects(Json::parse(json), "fixture.json", errors);
        if (roots) *roots = built;
        return errors;
    }
    // Searches the world's list in order and returns the first live object with this path, or
    // null. Destroyed objects are passed over because the list can be asked about entries that are
    // already marked as gone. With duplicate names the earlier entry wins, so the tests that use
    // it keep their paths distinct.
    GameObject* At(const std::string& path) {
        for (const auto& o : w->objects())
            if (!o->IsDestroyed() && Path(*o) == path) return o.get();
        return nullptr;
    }
    // Null can mean that no object has the path or that the object has no Recorder. A component
    // derived from Recorder counts too: the knob carries only an Early and is still found here.
    Recorder* RecorderAt(const std::string& path) {
        GameObject* go = At(path);
        return go ? go->GetComponent<Recorder>() : nullptr;
    }
};

// Two objects are called Other, and both hold a Recorder. Only the labels tell them apart, so the
// check on the label shows that a path starts at a root and does not search the children. Hub
// comes first in the text and points at objects written after it, so references cannot depend on
// their targets being created already.
TEST_F(ContentReferences, PathsNameObjectsFromTheFilesRootsAndServeComponentFields) {
    auto errors = Build(R"([
      {"name": "Hub", "components": [{"type": "Recorder", "label": "hub",
         "target": {"ref": "Hub/Panel/Button"}, "other": {"ref": "Other"},
         "others": [{"ref": "Hub"}, {"ref": "Hub/Panel"}, {"ref": 7}]}],
       "children": [{"name": "Panel", "id": 7, "children": [{"name": "Button"}]},
                    {"name": "Other", "components": [{"type": "Recorder", "label": "not a root"}]}]},
      {"name": "Other", "components": [{"type": "Quiet"}, {"type": "Recorder", "label": "root other"}]}
    ])");
    // The streamed text is evaluated only when the assertion fails, so front() is not reached with
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    Recorder* hub = RecorderAt("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->target.get(), At("Hub/Panel/Button"));
    ASSERT_TRUE(hub->other);
    EXPECT_EQ(hub->other->label, "root other")
        << "the first name is a root of the file, and a component field takes the object's component of its type";
    // The size has to be asserted before the elements are read, because indexing past the end of a
    // vector is undefined.
    ASSERT_EQ(hub->others.size(), 3u);
    // The elements of this list are transforms, so a reference to an object yields that object's
    // transform, just as a Recorder field yields its Recorder.
    EXPECT_EQ(hub->others[0].get(), &At("Hub")->transform());
    EXPECT_EQ(hub->others[1].get(), &At("Hub/Panel")->transform());
    EXPECT_EQ(hub->others[2].get(), hub->others[1].get()) << "numeric ids still resolve";
}

// Hub has id 1 and so does the Button in each panel, which would clash if ids were shared between
// the scene and its instances. Two panels are also renamed, so the template's path "Panel/Button"
// has to work inside Left and Right, where no object is called Panel.
TEST_F(ContentReferences, AnInstanceIsAddressedByItsNameInTheSceneAndResolvesItsOwnReferencesInside) {
    auto errors = Build(R"([
      {"name": "Hub", "id": 1, "components": [{"type": "Recorder", "label": "hub",
         "target": {"ref": "Left/Button"}, "other": {"ref": "Right/Button"}, "others": [{"ref": "Panel/Knob"}]}]},
      {"template": "Props/Panel"},
      {"template": "Props/Panel", "name": "Left"},
      {"template": "Props/Panel", "name": "Right"}
    ])");
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    for (const char* root : {"Panel", "Left", "Right"}) {
        GameObject* panel = At(root);
        ASSERT_NE(panel, nullptr) << root << ": an instance keeps its template's names, or the name it is given";
        Recorder* r = panel->GetComponent<Recorder>();
        EXPECT_EQ(r->target.get(), At(std::string(root) + "/Button"))
            << root << ": the template's paths start at its own root, whatever the instance is called";
        EXPECT_EQ(r->other.get(), At(std::string(root) + "/Button")->GetComponent<Recorder>())
            << root << ": the template's id 1 is its own, not the scene's";
        // Here a template is placed by another template, which the scene places in turn. The
        // knob's reference must still be read from the root of the innermost one.
        Recorder* knob = RecorderAt(std::string(root) + "/Knob");
        ASSERT_NE(knob, nullptr) << "an instance inside a template";
        EXPECT_EQ(knob->target.get(), &knob->gameObject());
    }
    Recorder* hub = RecorderAt("Hub");
    EXPECT_EQ(hub->target.get(), At("Left/Button"));
    // The buttons of all three panels have this label, so it only shows that the Recorder behind
    // the Quiet was reached. The parent's name on the next line shows that it is the button of the
    // right copy.
    EXPECT_EQ(hub->other->label, "button");
    EXPECT_EQ(hub->other->gameObject().transform().parent()->gameObject().name(), "Right");
    EXPECT_EQ(hub->others[0].get(), &At("Panel/Knob")->transform());

    // Run-time copies take another way in than instances placed by a scene, and only their root
    // gets the "(Clone)" suffix. The reference written as "Panel/Button" must survive that
    // renaming. Children keep the template's order, so 0 is the Button and 1 the Knob.
    GameObject* copy = w->Instantiate("Props/Panel");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)") << "a copy made at run time is still a clone";
    EXPECT_EQ(copy->GetComponent<Recorder>()->target.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform().GetChild(1)->gameObject().name(), "Knob");
}

// An override without "object" applies to the instance's root, and with it the path starts below
// that root: "Button", not "Left/Button". References inside the override's fields follow the
// scene's naming instead, which is why they can say "Hub" and "Left/Button".
TEST_F(ContentReferences, OverridesSetFieldsInTheSceneFileIncludingReferencesToSceneObjects) {
    auto errors = Build(R"([
      {"name": "Hub", "components": [{"type": "Recorder", "label": "hub"}]},
      {"template": "Props/Panel", "name": "Left", "active": false, "transform": {"position": [1, 2, 3]},
       "overrides": [
         {"component": "Recorder", "fields": {"number": 5, "target": {"ref": "Hub"}}},
         {"object": "Button", "component": "Recorder", "fields": {"label": "left button", "other": {"ref": "Hub"}}},
         {"object": "Knob", "component": "Recorder", "fields": {"others": [{"ref": "Left/Button"}]}}
       ]}
    ])");
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    GameObject* left = At("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->activeSelf()) << "the entry's object fields apply to the instance's root";
    // The template puts the panel at (0, 0, 5), so this value can only come from the scene's
    // entry.
    EXPECT_EQ(left->transform().localPosition(), Vector3(1, 2, 3));
    Recorder* panel = left->GetComponent<Recorder>();
    EXPECT_EQ(panel->label, "panel") << "fields not overridden keep the template's values";
    EXPECT_EQ(panel->number, 5);
    EXPECT_EQ(panel->target.get(), At("Hub")) << "the override's reference wins over the template's own";
    Recorder* button = RecorderAt("Left/Button");
    EXPECT_EQ(button->label, "left button") << "the override reaches the Recorder past the object's Quiet";
    EXPECT_EQ(button->other.get(), RecorderAt("Hub"));
    // at() throws if the override left the list empty, where plain indexing would read out of
    // bounds.
    EXPECT_EQ(RecorderAt("Left/Knob")->others.at(0).get(), &At("Left/Button")->transform())
        << "an override of a derived component by its base type";
    EXPECT_FALSE(TheJournal().Has("left button.Awake")) << "the root is inactive, so nothing below it woke";
}

// Creation order decides instance ids and the order of Awake, OnEnable and Start, which is what
// the game's timeline follows.
TEST_F(ContentReferences, AnInstanceIsCreatedAndWokenExactlyAsItsObjectsWrittenOutInline) {
    // A and B stand on both sides of the instance on purpose. If instances were created after the
    // scene's own objects, B would get lower ids than the panel, and the comparison would fail.
    const char* placed = R"([
      {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
      {"template": "Props/Panel"},
      {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}
    ])";
    // This must stay a faithful expansion of kPanel and kKnob; a change to either has to be
    // repeated here. One text differs by necessity: the knob refers to itself as "Panel/Knob",
    // because in this file the root is Panel, while in its own template the path is just "Knob".
    const char* inlined = R"([
      {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
      {"name": "Panel", "transform": {"position": [0, 0, 5]},
       "components": [{"type": "Recorder", "label": "panel", "number": 1, "target": {"ref": "Panel/Button"},
                       "other": {"ref": 1}}],
       "children": [
         {"name": "Button", "id": 1, "components": [{"type": "Quiet"}, {"type": "Recorder", "label": "button"}]},
         {"name": "Knob", "components": [{"type": "Early", "label": "knob", "target": {"ref": "Panel/Knob"}}]},
         {"name": "Lamp", "components": [{"type": "Recorder", "label": "lamp"}]}
       ]},
      {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}
    ])";
    // Both parts are vectors, so comparing two runs checks the order of the entries as well as
    // their content.
    struct Run {
        std::vector<std::string> journal;
        std::vector<std::pair<std::string, std::uint64_t>> created;  // path, instance id from the first
    };
    // Each run gets a world of its own instead of the fixture's, so both start from the same
    // state, and the templates have to be registered again. The journal is cleared after that
    // setup and before the build, so it holds this run's calls alone.
    auto run = [&](const char* json) {
        TestWorld fresh;
        fresh.content->AddTemplate("Props/Panel", kPanel);
        fresh.content->AddTemplate("Props/Knob", kKnob);
        TheJournal().Clear();
        std::vector<LoadError> errors;
        fresh->BuildObjects(Json::parse(json), "fixture.json", errors);
        // A fatal assertion cannot be used here, since it returns without a value and the lambda
        // has to return a Run.
        EXPECT_TRUE(errors.empty()) << errors.front().ToString();
        // The journal is copied only after one frame, so calls made during that frame are compared
        // along with those made while building.
        fresh.Frame();
        Run r{TheJournal().entries, {}};
        // Ids are compared as distances from the first object, which itself becomes 0, so the two
        // worlds need not start counting at the same number. This relies on the build having
        // created at least one object.
        const std::uint64_t first = fresh->objects().front()->GetInstanceID();
        for (const auto& o : fresh->objects()) {
            r.created.emplace_back(Path(*o), o->GetInstanceID() - first);
            // Components are listed right behind their object, with their type, so the comparison
            // also covers how object and component ids interleave.
            for (Component* c : o->components())
                r.created.emplace_back(Path(*o) + ":" + c->GetType().name, c->GetInstanceID() - first);
        }
        return r;
    };
    const Run a = run(placed), b = run(inlined);
    EXPECT_EQ(a.journal, b.journal);
    EXPECT_EQ(a.created, b.created);
    // A is written before the panel and the knob lies inside it, yet the knob's Early wakes first.
    // Equal journals alone would not show this, as both runs could be wrong in the same way.
    EXPECT_EQ(a.journal.front(), "knob.Awake") << "the execution order still sorts the whole file";
}

// Some cases are wrong in the scene text and others in a template it places. The error has to name
// the file that holds the mistake, so "Props/Broken" is reported under its own name even though
// the scene asked for it.
TEST_F(ContentReferences, BadReferencesAndInstancesAreRefusedWithFileObjectAndFieldNamed) {
    w.content->AddTemplate("Props/Broken", R"({"object": {"name": "Broken",
        "components": [{"type": "Recorder", "target": {"ref": "Broken/Missing"}}]}})");
    // The template places itself as a child, so expanding it without a check for cycles would
    // never end. The next one has an instance as its root, which is not allowed either.
    w.content->AddTemplate("Props/Loop", R"({"object": {"name": "Loop", "children": [{"template": "Props/Loop"}]}})");
    w.content->AddTemplate("Props/Variant", R"({"object": {"template": "Props/Panel"}})");
    // File, object and field are compared whole, while message is only a fragment that the real
    // text must contain.
    struct Case {
        const char* json;
        const char* file;
        const char* object;
        const char* field;
        const char* message;
    };
    // The object column shows how far the lookup got. An override for the missing "Nope" is
    // reported at the instance's root, "Panel", while one that finds the Knob but no Quiet on it
    // is reported at "Panel/Knob". An index in a field, as in "others[0]", counts from zero.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Recorder", "target": {"ref": "A/Nope"}}]}])", "fixture.json",
         "A", "Recorder.target", "no object at path 'A/Nope': 'A' has no child 'Nope'"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "target": {"ref": "B"}}]}]}])",
         "fixture.json", "A/B", "Recorder.target", "the file has no root object 'B'"},
        {R"([{"name": "A", "children": [{"name": "Twin"}, {"name": "Twin"}],
              "components": [{"type": "Recorder", "target": {"ref": "A/Twin"}}]}])",
         "fixture.json", "A", "Recorder.target", "ambiguous path 'A/Twin': 2 objects have it"},
        {R"([{"name": "A"}, {"name": "A"}, {"name": "B", "components": [{"type": "Recorder", "others": [{"ref": "A"}]}]}])",
         "fixture.json", "B", "Recorder.others[0]", "ambiguous path 'A'"},
        {R"([{"name": "A", "children": [{"name": "B"}], "components": [{"type": "Recorder", "target": {"ref": "A//B"}}]}])",
         "fixture.json", "A", "Recorder.target", "a path is object names between single '/'"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "other": {"ref": "A/B"}}], "children": [{"name": "B"}]}])",
         "fixture.json", "A", "Recorder.other", "reference \"A/B\" (object B) is not of the field's type"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "target": {"ref": ["A"]}}]}])", "fixture.json", "A",
         "Recorder.target", "expected a reference"},
        {R"([{"name": "Hub", "children": [{"template": "Props/Nothing", "name": "X"}]}])", "fixture.json", "Hub/X",
         "template", "no template at resource path 'Props/Nothing'"},
        {R"([{"template": "Props/Variant"}])", "fixture.json", "Variant", "template",
         "a template's root is an object written out, not an instance"},
        {R"([{"template": "Props/Panel", "overrides": [{"object": "Nope", "component": "Recorder", "fields": {}}]}])",
         "fixture.json", "Panel", "overrides[0].object", "the instance has no object 'Nope'"},
        {R"([{"template": "Props/Panel", "overrides": [{"object": "Knob", "component": "Quiet", "fields": {}}]}])",
         "fixture.json", "Panel/Knob", "overrides[0].component", "the object has no Quiet component"},
        {R"([{"template": "Props/Panel", "overrides": [{"component": "Nope", "fields": {}}]}])", "fixture.json",
         "Panel", "overrides[0].component", "unknown component type 'Nope'"},
        {R"([{"template": "Props/Panel",
              "overrides": [{"object": "Button", "component": "Recorder", "fields": {"lable": "x"}}]}])",
         "fixture.json", "Panel/Button", "Recorder.lable", "unknown field of Recorder"},
        {R"([{"template": "Props/Panel",
              "overrides": [{"object": "Button", "component": "Recorder", "fields": {"number": "x"}}]}])",
         "fixture.json", "Panel/Button", "Recorder.number", "expected an integer"},
        {R"([{"template": "Props/Panel", "name": "P",
              "overrides": [{"component": "Recorder", "fields": {"target": {"ref": "Panel/Button"}}}]}])",
         "fixture.json", "P", "Recorder.target", "the file has no root object 'Panel'"},
        {R"([{"template": "Props/Panel", "overrides": [{"component": "Recorder"}]}])", "fixture.json", "Panel",
         "overrides[0]", "an override is"},
        {R"([{"template": "Props/Panel", "components": [{"type": "Quiet"}]}])", "fixture.json", "Panel", "components",
         "an instance takes its components and children from its template"},
        {R"([{"name": "Hub", "children": [{"template": "Props/Broken"}]}])", "template Props/Broken", "Broken",
         "Recorder.target", "no object at path 'Broken/Missing'"},
        {R"([{"template": "Props/Loop"}])", "template Props/Loop", "Loop/Loop", "template",
         "the template 'Props/Loop' would hold an instance of itself"},
    };
    for (const Case& c : cases) {
        // The cases run in one world, so the object count is measured anew before each of them.
        const std::size_t before = w->objects().size();
        TheJournal().Clear();
        auto errors = Build(c.json);
        // Fatal, because front() below needs an element; a text that is wrongly accepted therefore
        // ends the test with its JSON printed.
        ASSERT_FALSE(errors.empty()) << c.json;
        const LoadError& e = errors.front();
        EXPECT_EQ(e.file, c.file) << c.json;
        EXPECT_EQ(e.object, c.object) << c.json;
        EXPECT_EQ(e.field, c.field) << c.json;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
        EXPECT_EQ(w->objects().size(), before) << "a refused file creates nothing";
        EXPECT_TRUE(TheJournal().entries.empty()) << "nothing woke";
    }
}

// Props/Broken is placed twice with one bad field, and its error must appear once, under the
// template's name. The bad override belongs to the scene and is reported there.
TEST_F(ContentReferences, TheValidatorChecksInstancesAndOverridesAndTellsATemplatesProblemOnce) {
    w.content->AddTemplate("Props/Broken", R"({"object": {"name": "Broken",
        "components": [{"type": "Recorder", "number": "many"}]}})");
    w.content->AddScene("Level", R"({"objects": [
      {"template": "Props/Panel", "overrides": [{"object": "Button", "component": "Recorder", "fields": {"flag": 1}}]},
      {"template": "Props/Broken"},
      {"template": "Props/Broken", "name": "Again"}
    ]})");
    const ValidationReport report = ValidateContent(w.content);
    // Level, Props/Panel and Props/Knob from SetUp, and Props/Broken make four; placing Broken a
    // second time adds nothing.
    EXPECT_EQ(report.files, 4) << "the scene and each template";
    std::vector<std::string> lines;
    for (const LoadError& e : report.errors) lines.push_back(e.ToString());
    // Whole lines are compared in order, so this also fixes the wording of ToString and that the
    // scene's errors come before the template's.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "scene Level: object 'Panel/Button': field 'Recorder.flag': expected true or false",
                         "template Props/Broken: object 'Broken': field 'Recorder.number': expected an integer",
                     }));
}

// The check reads every template for itself and lets go of them again: what a run had read
// before stays, and a run after it reads only the templates it places.
TEST_F(ContentReferences, TheValidatorLeavesTheParsedTemplatesAsItFoundThem) {
    w.content->AddScene("Level", R"({"objects": [{"template": "Props/Panel"}]})");
    // The knob stands for a template that a run has already read. Level needs Panel too, which is
    // read only by the check and so must not appear in the list afterwards.
    ASSERT_TRUE(w.content->LoadTemplate("Props/Knob"));
    ASSERT_TRUE(ValidateContent(w.content).errors.empty());
    EXPECT_EQ(w.content->ParsedTemplatePaths(), std::vector<std::string>{"Props/Knob"});
    // The second check starts with nothing kept, so the count has to come back to zero and not
    // merely to what it was before.
    w.content->UnloadParsedTemplates();
    ASSERT_TRUE(ValidateContent(w.content).errors.empty());
    EXPECT_EQ(w.content->parsedTemplateCount(), 0u);
}

// Before a run, the check's templates are set aside for it: a load takes one as parsed, new
// text replaces it, and low memory lets go of the rest; none counts as kept until taken.
TEST_F(ContentReferences, TheValidatorCanSetItsTemplatesAsideForTheRunThatFollows) {
    // Level does not place Spare, so only the check reads it; it serves as the template that is
    // set aside but never taken in its first form.
    w.content->AddTemplate("Props/Spare", R"({"object": {"name": "Spare"}})");
    w.content->AddScene("Level", R"({"objects": [{"template": "Props/Panel"}]})");
    ASSERT_TRUE(w.content->LoadTemplate("Props/Knob"));
    // The second argument asks for the templates to be set aside. The list on the next line must
    // still show the knob alone.
    ASSERT_TRUE(ValidateContent(w.content, true).errors.empty());
    EXPECT_EQ(w.content->ParsedTemplatePaths(), std::vector<std::string>{"Props/Knob"});

    const Template* panel = w.content->LoadTemplate("Props/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->object.value("name", ""), "Panel");
    EXPECT_EQ(w.content->ParsedTemplatePaths(), (std::vector<std::string>{"Props/Knob", "Props/Panel"}));
    // The two are Knob, loaded before the check, and Panel, taken from those set aside. Spare was
    // never taken and is not counted.
    EXPECT_EQ(w.content->UnloadParsedTemplates(), 2) << "the one taken counts as the run's";

    w.content->AddTemplate("Props/Spare", R"({"object": {"name": "Rewritten"}})");
    const Template* spare = w.content->LoadTemplate("Props/Spare");
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->object.value("name", ""), "Rewritten") << "new text is read, not the copy set aside";

    ASSERT_TRUE(ValidateContent(w.content, true).errors.empty());
    // Goes through the world and not the content, so it also shows that the low memory signal
    // reaches the templates. The release that follows returns how many it let go, and zero means
    // none were left.
    w->SendLowMemory();
    EXPECT_EQ(w.content->ReleaseTemplatesSetAside(), 0) << "low memory let go of them";
}

}  // namespace
