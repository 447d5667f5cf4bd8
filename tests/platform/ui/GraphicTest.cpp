/*
 * Checks the limits kept by an image's fill and a canvas group's alpha, and how sprite names and
 * sizes get from sprites.json to an image. The fill is driven through its setter and through the
 * JSON loader. The sprite tests either list a name by hand and build objects from JSON, or write a
 * small content folder, open it and run CheckAssets. Loading problems are collected in a vector
 * the test passes in, so a test can count them and still look at what was loaded.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/core/Content.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(ImageFill, LoweredByAHundredthFromFullItFirstReadsZeroAtTheHundredAndFirstStep) {
    // The revive countdown lowers the fill this way until it is no longer above 0.
    TestWorld w;
    Image* image = w->CreateGameObject("Filler")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    int steps = 0;
    while (image->fillAmount() > 0) {
        image->SetFillAmount(image->fillAmount() - 0.01f);
        ++steps;
        // Ends the test instead of hanging it if the fill ever stops falling.
        ASSERT_LE(steps, 1000);
    }
    EXPECT_EQ(steps, 101) << "single-precision rounding leaves a sliver above 0 after the hundredth step";
    // The last step takes 0.01 from a remainder smaller than that, so the result is below 0 and
    // the clamp makes it exactly 0. That is why an exact comparison works here.
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST(ImageFill, EverySetIsClampedToZeroToOneIncludingData) {
    TestWorld w;
    Image* image = w->CreateGameObject("Filler")->AddComponent<Image>();
    // The values read back are exact in binary, so they can be compared without a tolerance.
    for (auto [set, read] : {std::pair{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.25f, 0.25f}}) {
        image->SetFillAmount(set);
        EXPECT_EQ(image->fillAmount(), read) << set;
    }
    std::vector<LoadError> errors;
    // An out-of-range value in data is not a load error: 2 is accepted and reads back as 1.
    w->BuildObjects(Json::parse(R"([{"name": "Bar", "components": [{"type": "Image", "fillAmount": 2}]}])"), "f", errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(w->Find("Bar")->GetComponent<Image>()->fillAmount(), 1.0f);

    auto* group = w->CreateGameObject("Toast")->AddComponent<CanvasGroup>();
    // Subtracting 1.5 lands below 0 from any alpha in 0..1, so the check does not depend on the
    // starting value.
    group->SetAlpha(group->alpha() - 1.5f);
    EXPECT_EQ(group->alpha(), 0.0f) << "a canvas group's alpha is kept in 0..1 the same way";
}

TEST(Sprites, DataNamesOnlyListedSprites) {
    TestWorld w;
    // Only Coin is listed, so the same component carries one good and one bad name and the error
    // must point at the bad field.
    w.content->AddAsset("sprite", "Coin");
    std::vector<LoadError> errors;
    w->BuildObjects(Json::parse(R"([{"name": "Icon", "components": [
        {"type": "Image", "sprite": "Coin", "overrideSprite": "Star"}]}])"),
                    "f", errors);
    // Asserted, because the next lines index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "Image.overrideSprite");
    EXPECT_EQ(errors[0].message, "no sprite named 'Star'");
}

TEST(Sprites, TheContentFolderListsThemInSpritesJson) {
    struct Case {
        const char* file;  // null: no file
        bool hasCoin;
        std::size_t errors;
    };
    // A wrong top-level type costs one error and lists nothing. Inside an array each bad entry
    // costs its own error and the good ones stay: the 3 and the empty string make 2, and Coin is
    // still listed.
    const Case cases[] = {
        {R"(["Coin", "Star"])", true, 0},
        {nullptr, false, 0},  // a game without sprites needs no file
        {R"({"Coin": 1})", false, 1},
        {R"(["Coin", 3, ""])", true, 2},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir / "project.json", "{}");
        if (c.file) testsupport::WriteBytes(dir / "sprites.json", c.file);
        std::vector<LoadError> errors;
        auto content = Content::Open(dir.path(), errors);
        ASSERT_TRUE(content);
        // Adds to the vector that Open was given, so the count covers both calls and does not say
        // which of them reported a problem.
        content->CheckAssets(errors);
        EXPECT_EQ(errors.size(), c.errors) << (c.file ? c.file : "no file");
        EXPECT_EQ(content->HasAsset("sprite", "Coin"), c.hasCoin) << (c.file ? c.file : "no file");
    }
}

// An entry may give the sprite's own size; an image asked to take its native size takes it, and
// one showing a sprite without a size keeps its rectangle.
TEST(Sprites, AnEntryMayGiveItsOwnSizeWhichAnImageTakesAsItsNativeSize) {
    struct Case {
        const char* file;
        const char* sprite;
        std::size_t errors;
        std::optional<Vector2> size;  // nullopt: the rectangle stays 100 x 100
    };
    // A size needs two numbers and may not be zero in width: [0, 72] and [180] each give one error
    // and no size. Leaving the size out is no error.
    const Case cases[] = {
        {R"([{"name": "Buy", "size": [180, 72]}])", "Buy", 0, Vector2{180, 72}},
        {R"(["Buy"])", "Buy", 0, std::nullopt},
        {R"([{"name": "Buy"}])", "Buy", 0, std::nullopt},
        {R"([{"name": "Buy", "size": [0, 72]}])", "Buy", 1, std::nullopt},
        {R"([{"name": "Buy", "size": [180]}])", "Buy", 1, std::nullopt},
        {R"([{"size": [180, 72]}])", "", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::TempDir dir;
        testsupport::WriteBytes(dir / "project.json", "{}");
        testsupport::WriteBytes(dir / "sprites.json", c.file);
        std::vector<LoadError> errors;
        auto content = Content::Open(dir.path(), errors);
        ASSERT_TRUE(content);
        content->CheckAssets(errors);
        EXPECT_EQ(errors.size(), c.errors);
        // An entry without a name has nothing to look up, so only its error count is checked.
        if (!*c.sprite) continue;
        EXPECT_TRUE(content->HasAsset("sprite", c.sprite)) << "a bad size still lists the name";
        EXPECT_EQ(SpriteNativeSize(*content, c.sprite), c.size);
        World world(content);
        GameObject* o = world.CreateGameObject("Button");
        auto* rect = o->AddComponent<RectTransform>();
        auto* image = o->AddComponent<Image>();
        image->sprite.name = c.sprite;
        image->SetNativeSize();
        // With a size of 180 x 72 the rectangle becomes 180 x 72; without one it keeps the 100 x
        // 100 a new RectTransform starts with.
        EXPECT_EQ(rect->sizeDelta, c.size.value_or(Vector2{100, 100}));
    }
}

}  // namespace
