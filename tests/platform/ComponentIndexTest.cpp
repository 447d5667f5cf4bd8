// Finding components by type: the world's index keeps scene order (objects by creation, then
// each object's own order), bases included, through adds, destruction and failed builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace {

using platform::GameObject;
using platform::Json;
using testing_support::TestWorld;

std::vector<std::string> Labels(const std::vector<Recorder*>& found) {
    std::vector<std::string> out;
    for (const Recorder* r : found) out.push_back(r->label);
    return out;
}

// Early derives from Recorder, so either kind can be returned as a Recorder. The label is set
// after the component is added and serves only to tell the results apart.
Recorder* Add(GameObject* o, const std::string& label, bool early = false) {
    Recorder* r = early ? o->AddComponent<Early>() : o->AddComponent<Recorder>();
    r->label = label;
    return r;
}

TEST(ComponentIndex, AnswersInSceneOrderWithDerivedTypesAndFollowsDestructionAndActivation) {
    TestWorld w;
    GameObject* a = w->CreateGameObject("A");
    GameObject* b = w->CreateGameObject("B");
    Add(b, "b1");
    Add(a, "a1", /*early=*/true);  // added later, to the older object: it comes first
    Recorder* a2 = Add(a, "a2");
    GameObject* c = w->CreateGameObject("C", &b->transform());
    Add(c, "c1", true);
    EXPECT_EQ(Labels(w->FindObjectsOfType<Recorder>()), (std::vector<std::string>{"a1", "a2", "b1", "c1"}));
    // The single lookup gives the first match in scene order, so a1 rather than c1.
    EXPECT_EQ(w->FindObjectOfType<Early>()->label, "a1");
    EXPECT_EQ(w->FindObjectsOfType<Early>().size(), 2u);
    EXPECT_EQ(w->FindObjectOfType<Quiet>(), nullptr);

    b->SetActive(false);  // its child goes inactive with it
    EXPECT_EQ(Labels(w->FindObjectsOfType<Recorder>()), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Labels(w->FindObjectsOfType<Recorder>(true)), (std::vector<std::string>{"a1", "a2", "b1", "c1"}));

    w->Destroy(a2);  // gone at once, before its memory is freed at the end of the frame
    EXPECT_EQ(Labels(w->FindObjectsOfType<Recorder>(true)), (std::vector<std::string>{"a1", "b1", "c1"}));
    w.Frame();
    // Destroying B takes its child C along, so both b1 and c1 disappear, and only a1 and the new
    // d1 remain.
    w->Destroy(b);
    Add(w->CreateGameObject("D"), "d1");
    w.Frame();
    EXPECT_EQ(Labels(w->FindObjectsOfType<Recorder>(true)), (std::vector<std::string>{"a1", "d1"}));
    // The index must give the same components in the same order as ScanComponentsOfType, with and
    // without inactive ones, for a derived type, its base, and the types Component and Transform
    // that objects have in common.
    for (const bool inactive : {false, true})
        for (const platform::TypeInfo* type : {&Recorder::StaticType(), &Early::StaticType(),
                                               &platform::Component::StaticType(), &platform::Transform::StaticType()})
            EXPECT_EQ(w->FindComponentsOfType(*type, inactive), w->ScanComponentsOfType(*type, inactive))
                << type->name;
}

TEST(ComponentIndex, ObjectsOfARefusedOrCheckedBuildAreNeverFound) {
    TestWorld w;
    std::vector<platform::LoadError> errors;
    const Json good = Json::parse(R"([{"name": "Checked", "components": [{"type": "Recorder"}]}])");
    w->ValidateObjects(good, "checked.json", errors);
    EXPECT_TRUE(errors.empty());
    // The valid Recorder stands before the unknown type, so the build fails with a good component
    // already listed ahead of the fault.
    const Json bad = Json::parse(R"([{"name": "Refused", "components": [{"type": "Recorder"}, {"type": "NoSuchType"}]}])");
    EXPECT_TRUE(w->BuildObjects(bad, "refused.json", errors).empty());
    EXPECT_FALSE(errors.empty());
    // Asked with inactive objects included and before a frame has run, so leftovers cannot hide by
    // being inactive or by waiting for the cleanup at the end of the frame.
    EXPECT_EQ(w->FindObjectOfType<Recorder>(true), nullptr);
    w.Frame();
    // The assignment empties the error list and passes that same list on. The JSON that was only
    // checked before now builds for real, and its Recorder is found.
    ASSERT_EQ(w->BuildObjects(good, "built.json", errors = {}).size(), 1u);
    EXPECT_NE(w->FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
