/*
 * Loads scenes by name, builds objects from short JSON texts and copies a template, then checks
 * the loaded fields, the timing of scene changes and the errors for bad data. The fixture
 * registers two scenes and a template; tests either load those through the world or hand their own
 * text to Build. Scene changes are followed by stepping frames and reading the journal, which is
 * cleared again wherever earlier entries would blur the result.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace platform;
using testing_support::TestWorld;
using testing_support::TheJournal;

namespace {

// Menu and Level both use id 1, which is allowed because ids need to be unique only within one
// file.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "id": 1, "tag": "Manager", "components": [{"type": "Recorder", "label": "menu"}]}
]})";

// Covers the kinds of field a Recorder can hold, with references to ids that are defined further
// down. Child is an inactive object, while Other is active with a disabled component, so the two
// ways of being off can be told apart. In the raw string the doubled backslash is a JSON escape,
// so the spawn path arrives with a single one.
const char* kLevel = R"({"objects": [
  {"name": "Hub", "id": 1, "tag": "Manager", "layer": "interactable",
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
   "components": [{"type": "Recorder", "id": 2, "label": "hub", "number": 3, "ratio": 0.5, "flag": true,
                   "target": {"ref": 10}, "other": {"ref": 11}, "others": [{"ref": 10}, {"ref": 1}],
                   "offset": [0, 1, 0], "entries": [{"name": "a", "count": 2, "mood": "CALM"}],
                   "spawn": "Props\\Crate", "mask": ["Default", "Door"]}],
   "children": [
     {"name": "Child", "id": 10, "active": false, "components": [{"type": "Quiet"}]},
     {"name": "Other", "id": 11, "components": [{"type": "Recorder", "label": "other", "enabled": false}]}
   ]}
]})";

// The offset of 5 on z lets the placement test see whether a copy kept the template's pose or was
// given another.
const char* kCrate = R"({"object":
  {"name": "Crate", "transform": {"position": [0, 0, 5]},
   "components": [{"type": "Recorder", "label": "crate", "target": {"ref": 2}}],
   "children": [{"name": "Lid", "id": 2}]}})";

struct DataAndScenes : ::testing::Test {
    TestWorld w;
    void SetUp() override {
        TheJournal().Clear();
        w.content->AddScene("Menu", kMenu);
        w.content->AddScene("Level", kLevel);
        w.content->AddTemplate("Props/Crate", kCrate);
    }
    // Returns all errors found in the text; an empty list means the objects were created.
    std::vector<LoadError> Build(const std::string& json) {
        std::vector<LoadError> errors;
        w->BuildObjects(Json::parse(json), "fixture.json", errors);
        return errors;
    }
};

TEST_F(DataAndScenes, SceneFieldsReferencesAndFlagsAreLoaded) {
    ASSERT_TRUE(w->LoadSceneNow("Level"));
    GameObject* hub = w->FindWithTag("Manager");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->layer(), 8);
    // A turn of 90 degrees about y brings forward onto the x axis. The tolerance allows for
    // rounding in the float rotation.
    EXPECT_NEAR(hub->transform().forward().x, 1.0f, 1e-5f);
    auto* r = hub->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "hub");
    EXPECT_EQ(r->number, 3);
    EXPECT_FLOAT_EQ(r->ratio, 0.5f);
    EXPECT_TRUE(r->flag);
    ASSERT_TRUE(r->target);
    EXPECT_EQ(r->target->name(), "Child");
    EXPECT_FALSE(r->target->activeSelf());
    ASSERT_TRUE(r->other);
    EXPECT_EQ(r->other->label, "other") << "an object id resolves to its component for a component field";
    EXPECT_FALSE(r->other->enabled());
    ASSERT_EQ(r->others.size(), 2u);
    // Id 1 is Hub itself, so an object may refer to its own transform.
    EXPECT_EQ(r->others[1].get(), &hub->transform());
    ASSERT_EQ(r->entries.size(), 1u);
    EXPECT_EQ(r->entries[0].mood, Mood::CALM);
    // The data has a backslash here, and the stored path has a forward slash, the form under which
    // the template is registered.
    EXPECT_EQ(r->spawn.path, "Props/Crate");
    // Layer names become bits: Default is layer 0 and Door layer 9, so the mask is 1 + 512 = 513.
    EXPECT_EQ(r->mask.value, (1 << 0) | (1 << 9));
    EXPECT_TRUE(TheJournal().Has("hub.Awake"));
    EXPECT_FALSE(TheJournal().Has("other.OnEnable")) << "disabled in data";
    // Awake depends on the object being active, not on the component being enabled, so a disabled
    // component wakes without OnEnable.
    EXPECT_TRUE(TheJournal().Has("other.Awake"));
}

TEST_F(DataAndScenes, LoadSceneReplacesTheSceneOnTheNextFrameAndKeepsKeptObjects) {
    ASSERT_TRUE(w->LoadSceneNow("Menu"));
    GameObject* keeper = w->CreateGameObject("Keeper");
    w->DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can still be tested after the scene
    // change, when a raw pointer could dangle.
    Ref<GameObject> menu(w->Find("Menu"));
    w.Frame();
    ASSERT_TRUE(w->LoadScene("Level"));
    EXPECT_TRUE(menu) << "nothing changes before the next frame";
    EXPECT_EQ(w->activeScene(), "Menu");
    TheJournal().Clear();
    w.Frame();
    EXPECT_FALSE(menu);
    EXPECT_TRUE(TheJournal().Has("menu.OnDisable"));
    EXPECT_TRUE(TheJournal().Has("menu.OnDestroy"));
    EXPECT_TRUE(TheJournal().Has("hub.Start")) << "the new scene starts in the frame it loads";
    EXPECT_EQ(w->activeScene(), "Level");
    EXPECT_NE(w->Find("Keeper"), nullptr);
    // The load made by LoadSceneNow is recorded as well, so Menu and Level make two.
    ASSERT_EQ(w->sceneLoads().size(), 2u);
    EXPECT_EQ(w->sceneLoads().back().scene, "Level");
}

// An unknown name is refused at the call itself, by false or null, so no change is left waiting
// for the next frame.
TEST_F(DataAndScenes, AnUnknownSceneFailsAndTheCurrentSceneGoesOn) {
    ASSERT_TRUE(w->LoadSceneNow("Menu"));
    EXPECT_FALSE(w->LoadScene("Nowhere"));
    EXPECT_EQ(w->LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("Nowhere"));
    w.Frame();
    EXPECT_EQ(w->activeScene(), "Menu");
    EXPECT_NE(w->Find("Menu"), nullptr);
}

TEST_F(DataAndScenes, ABrokenSceneFileIsNotLoadedAndTheCurrentSceneGoesOn) {
    w.content->AddScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(w->LoadSceneNow("Menu"));
    // The scene's name is known and only its contents are bad. The result of the call is left
    // unchecked, because what counts is which scene is active after the frame.
    w->LoadScene("Broken");
    w.Frame();
    EXPECT_EQ(w->activeScene(), "Menu");
    EXPECT_TRUE(Log::Contains("unknown component type 'Nope'"));
}

TEST_F(DataAndScenes, AsyncLoadReportsProgressAndHoldsActivationUntilAllowed) {
    w->settings().asyncLoadSeconds = 0.25f;
    ASSERT_TRUE(w->LoadSceneNow("Menu"));
    auto op = w->LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    bool completed = false;
    // The callback writes to a local by reference, so it has to fire while this test is still
    // running.
    op->completed = [&] { completed = true; };
    // At about a sixtieth of a second per frame, 5 frames are roughly 0.083 s, a third of the 0.25
    // s load. The 60 frames further down are a full second, well past its end.
    w.Frame(5);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    w.Frame(60);
    // With activation held back, progress stops at 0.9 however long the wait, and the old scene
    // stays active.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(w->activeScene(), "Menu");
    op->allowSceneActivation = true;
    w.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(w->activeScene(), "Level");
    EXPECT_TRUE(w->sceneLoads().back().async);
}

TEST_F(DataAndScenes, AsyncLoadCompletesAfterItsLatencyInUnscaledTime) {
    w->settings().asyncLoadSeconds = 0.5f;
    // With the scale at zero, scaled time stands still, so the load can finish only if it counts
    // unscaled time.
    w->SetTimeScale(0);
    auto op = w->LoadSceneAsync("Level");
    // 29 frames come to about 0.483 s, just short of the 0.5 s latency, and the thirtieth reaches
    // it.
    w.Frame(29);
    EXPECT_FALSE(op->isDone());
    w.Frame();
    EXPECT_TRUE(op->isDone());
}

TEST_F(DataAndScenes, TemplateCopiesAreNamedCloneAndPlaced) {
    GameObject* parent = w->CreateGameObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* a = w->Instantiate("Props/Crate");
    GameObject* b = w->Instantiate("Props\\Crate", &parent->transform());
    // A given position replaces the template's (0, 0, 5) and is not added to it.
    GameObject* c = w->Instantiate("Props/Crate", Vector3{1, 1, 1}, Quat::identity);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->transform().GetChild(0)->gameObject().name(), "Lid") << "only the root is renamed";
    EXPECT_EQ(a->transform().position(), Vector3(0, 0, 5));
    // The parent at (10, 0, 0) plus the local (0, 0, 5) gives (10, 0, 5).
    EXPECT_EQ(b->transform().position(), Vector3(10, 0, 5)) << "under a parent the template's local pose stays";
    EXPECT_EQ(c->transform().position(), Vector3(1, 1, 1));
    auto* r = a->GetComponent<Recorder>();
    EXPECT_EQ(r->target.get(), &a->transform().GetChild(0)->gameObject()) << "ids are local to each copy";
    EXPECT_NE(r->target.get(), b->GetComponent<Recorder>()->target.get());
    // SetUp cleared the journal and no scene is loaded here, so the three entries come from the
    // three copies.
    EXPECT_EQ(TheJournal().CountOf("crate.Awake"), 3u);
}

// A missing template does not throw: the caller gets null and the log names the path.
TEST_F(DataAndScenes, AMissingTemplateIsReportedAndYieldsNull) {
    EXPECT_EQ(w->Instantiate("Levels/NoSuchLevel"), nullptr);
    EXPECT_TRUE(Log::Contains("Levels/NoSuchLevel"));
}

TEST_F(DataAndScenes, BadDataIsRefusedWithFileObjectAndFieldNamed) {
    struct Case {
        const char* json;
        const char* object;
        const char* field;
        const char* message;
    };
    // The object column is the path from the root, such as "A/B". For a duplicate id the second
    // holder is blamed, so B is named and not A. In "entries[1].count" the index is 1 because the
    // first entry is valid. In the last case id 6 belongs to the Quiet component itself, which
    // cannot fill a Recorder field.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}])", "A", "Recorder.lable",
         "unknown field"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "number": "three"}]}])", "A", "Recorder.number",
         "expected an integer"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "target": {"ref": 99}}]}]}])",
         "A/B", "Recorder.target", "dangling reference"},
        {R"([{"name": "A", "id": 1, "components": [{"type": "Recorder", "other": {"ref": 1}}]}, {"name": "B", "id": 1}])",
         "B", "id", "duplicate id"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "entries": [{"name": "x"}, {"count": "2"}]}]}])", "A",
         "Recorder.entries[1].count", "expected an integer"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "entries": [{"mood": "HAPPY"}]}]}])", "A",
         "Recorder.entries[0].mood", "not a Mood value"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "spawn": "Props/Nothing"}]}])", "A", "Recorder.spawn",
         "no template"},
        {R"([{"name": "A", "tag": "Nope"}])", "A", "tag", "unknown tag"},
        {R"([{"name": "A", "colour": 1}])", "A", "colour", "unknown field"},
        {R"([{"name": "A", "components": [{"type": "Missing"}]}])", "A", "components[0]", "unknown component type"},
        {R"([{"name": "A", "components": [{"type": "Quiet", "id": 6}]},
             {"name": "B", "components": [{"type": "Recorder", "other": {"ref": 6}}]}])",
         "B", "Recorder.other", "not of the field's type"},
    };
    for (const Case& c : cases) {
        // Earlier cases ran in this same world, so the count is compared with its value just
        // before the build.
        const std::size_t before = w->objects().size();
        TheJournal().Clear();
        auto errors = Build(c.json);
        ASSERT_FALSE(errors.empty()) << c.json;
        const LoadError& e = errors.front();
        EXPECT_EQ(e.file, "fixture.json");
        EXPECT_EQ(e.object, c.object) << c.json;
        EXPECT_EQ(e.field, c.field) << c.json;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
        EXPECT_EQ(w->objects().size(), before) << "a refused file creates nothing";
        EXPECT_TRUE(TheJournal().entries.empty()) << "nothing woke";
    }
}

TEST_F(DataAndScenes, AssetNamesMustNameAnAssetOfTheirKind) {
    // The first argument is the kind of asset and the second its name. The kind comes back in the
    // error text, "no test clip named 'boop'", so the field's type must look for the same kind.
    w.content->AddAsset("test clip", "beep");
    EXPECT_TRUE(Build(R"([{"name": "A", "components": [{"type": "Recorder", "clip": "beep"}]}])").empty());
    auto errors = Build(R"([{"name": "A", "components": [{"type": "Recorder", "clip": "boop"}]}])");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "Recorder.clip");
    EXPECT_EQ(errors[0].message, "no test clip named 'boop'");
}

// The three are 1.5 for an integer, 1 for a boolean and the unknown field x. Reading goes on after
// an error, so a file's mistakes can be mended in one pass.
TEST_F(DataAndScenes, EveryErrorOfAFileIsReported) {
    auto errors = Build(R"([{"name": "A", "components": [{"type": "Recorder", "number": 1.5, "flag": 1, "x": 0}]}])");
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
