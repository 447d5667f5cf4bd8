/*
 * Checks that materials are handles: those resolved by name in one world share a set of values,
 * while one constructed in code keeps its own. Objects are built from JSON, a value is written
 * through one component and read back through another. The other tests cover how asset lists limit
 * the names data may use, and how materials.json supplies starting values and reports bad entries
 * by their position.
 */
#include <gtest/gtest.h>

#include "platform/core/Register.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

/// Holds materials by field, as the game's reaction components do.
class MaterialHolder : public Behaviour {
    PL_COMPONENT(MaterialHolder, Behaviour)
    PL_FIELDS(tears, looks)
    Material tears;
    std::vector<Material> looks;
};
PL_REGISTER(MaterialHolder)

namespace {

TEST(Materials, EveryReferenceToOneNameInAWorldSharesItsValues) {
    // The type is registered before BuildObjects, which has to find MaterialHolder by the name
    // given in the JSON.
    platform::RegisterTypes<MaterialHolder>();
    TestWorld w;
    // Both names are listed as assets first, since a name that is not listed becomes a load error.
    for (const char* name : {"Tears", "RedEyes"}) w.content->AddAsset("material", name);
    std::vector<LoadError> errors;
    w->BuildObjects(Json::parse(R"([
      {"name": "Eyes", "components": [{"type": "SkinnedMeshRenderer", "materials": ["RedEyes", "Tears"]}]},
      {"name": "Events", "components": [{"type": "MaterialHolder", "tears": "Tears", "looks": ["RedEyes", null]}]}])"),
                    "f", errors);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    auto* eyes = w->Find("Eyes")->GetComponent<Renderer>();
    auto* holder = w->Find("Events")->GetComponent<MaterialHolder>();

    holder->tears.SetFloat("_Opacity", 0.4f);
    EXPECT_EQ(eyes->materials[1].GetFloat("_Opacity"), 0.4f);
    EXPECT_TRUE(eyes->materials[1] == holder->tears);
    EXPECT_FALSE(holder->looks[1]) << "null names no material";

    // This changes which material the renderer's first slot refers to, from RedEyes to Tears. The
    // offset written through the renderer below therefore shows up in the holder's field.
    eyes->SetMaterial(holder->tears);
    EXPECT_EQ(eyes->material().name(), "Tears");
    eyes->material().SetMainTextureOffset({0, 0.25f});
    EXPECT_EQ(holder->tears.mainTextureOffset(), (Vector2{0, 0.25f}));
    EXPECT_EQ(holder->looks[0].GetColor("_Color"), Color{}) << "never set: white";

    // Equality follows the shared values, not the name: this one is also called Tears, yet it
    // compares unequal and its -1 leaves the holder's 0.4 alone.
    Material own("Tears");
    own.SetFloat("_Opacity", -1);
    EXPECT_EQ(holder->tears.GetFloat("_Opacity"), 0.4f) << "a material made in code shares nothing";
    EXPECT_FALSE(own == holder->tears);
}

TEST(Materials, DataNamesOnlyListedMaterials) {
    TestWorld w;
    w.content->AddAsset("material", "Body");
    std::vector<LoadError> errors;
    w->BuildObjects(
        Json::parse(R"([{"name": "Lock", "components": [{"type": "MeshRenderer", "materials": ["Body", "Gold"]}]}])"),
        "f", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "MeshRenderer.materials[1]");
    EXPECT_EQ(errors[0].message, "no material named 'Gold'");
}

TEST(Materials, MaterialsJsonListsThemWithTheirStartingValues) {
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir / "project.json", "{}");
    testsupport::WriteBytes(dir / "materials.json", R"([
      "Plain",
      {"name": "Cake", "floats": {"_Opacity": -1}, "colors": {"_Color": [1, 0, 0]}, "offsets": {"_MainTex": [0, 0.5]}},
      {"name": "Broken", "floats": {"_Opacity": "high"}, "shine": 1},
      {"floats": {}}
    ])");
    std::vector<LoadError> errors;
    auto content = Content::Open(dir.path(), errors);
    ASSERT_TRUE(content);
    content->CheckAssets(errors);
    // Positions count from zero, so [2] is Broken, with a text where a number belongs and an
    // unknown key, and [3] is the entry without a name. Broken stays listed in spite of its two
    // errors.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].field, "[2].floats._Opacity");
    EXPECT_EQ(errors[1].field, "[2].shine");
    EXPECT_EQ(errors[2].field, "[3]");
    EXPECT_TRUE(content->HasAsset("material", "Plain"));
    EXPECT_TRUE(content->HasAsset("material", "Broken"));

    // Material::Named takes no world argument, so the world holding this content is created before
    // the lookups.
    World world(content);
    const Material cake = Material::Named("Cake");
    EXPECT_EQ(cake.GetFloat("_Opacity"), -1.0f);
    // Three numbers are enough for a colour; alpha becomes 1.
    EXPECT_EQ(cake.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(cake.mainTextureOffset(), (Vector2{0, 0.5f}));
    EXPECT_EQ(Material::Named("Plain").GetFloat("_Opacity"), 0.0f);
}

}  // namespace
