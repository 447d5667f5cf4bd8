/*
 * Pins the numbers and names of the item enumerations through the platform's helpers: EnumValues
 * lists the members, EnumDefined tests a number, EnumName and EnumParse convert to and from text.
 * ItemName is checked over its whole range first and then at chosen numbers, while the smaller
 * enumerations share one table. The tests hold no common state and need no scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "player/items/ItemKinds.h"

namespace {

TEST(ItemName, RunsFromOneTo169WithoutAGapAndHasNoZero) {
    const auto values = platform::EnumValues<ItemName>();
    // The numbers 1 to 169 give 169 members and NONE at -1 gives one more, hence 170.
    ASSERT_EQ(values.size(), 170u);
    EXPECT_EQ(static_cast<int>(values.front()), -1);
    for (int v = 1; v <= 169; ++v) EXPECT_TRUE(platform::EnumDefined<ItemName>(v)) << v;
    EXPECT_FALSE(platform::EnumDefined<ItemName>(0));
    EXPECT_FALSE(platform::EnumDefined<ItemName>(170));
    // An unnamed number prints as itself, which is what a stock key then holds.
    EXPECT_EQ(platform::EnumName(static_cast<ItemName>(0)), "0");

    // A set drops repeats, so two members with one name would leave it smaller than the list of
    // values.
    std::set<std::string> names;
    for (ItemName item : values) names.insert(platform::EnumName(item));
    EXPECT_EQ(names.size(), values.size()) << "two kinds share a name, and so a stock key";
}

// The names are persisted in stock keys, so each must sit at its exact number.
TEST(ItemName, NamesSitAtTheirNumbers) {
    struct Case {
        int value;
        const char* name;
    };
    // The entries at 88 and 48 differ in name by a single underscore. Both are listed, so swapping
    // or merging them fails here.
    const std::vector<Case> cases = {
        {-1, "NONE"},           {1, "CROWBAR"},         {2, "CAKE"},
        {10, "SAW"},            {11, "FLOWER_POT"},     {20, "PLATE"},
        {21, "WATERSHOWER"},    {31, "DOORLOCK"},       {36, "COFFECUP"},
        {41, "DOORBELL"},       {51, "PEPPER"},         {54, "CHOCKEYLOCK"},
        {60, "TV"},             {61, "WIRE"},           {71, "BLUERIBBON"},
        {80, "ENERGY_DRINK"},   {81, "LOCKPICK"},       {87, "DOORMATT"},
        {88, "CHILLISAUCE"},    {48, "CHILLI_SAUCE"},   {91, "HAIR_COLOR"},
        {101, "RUBBERBALL"},    {103, "WATERBALOON"},   {111, "WATERINTUB"},
        {121, "TAPE"},          {130, "CREDIT_CARD"},   {131, "BLEACH"},
        {141, "EGGNOG_MIXTURE"}, {150, "YELLOW_PAINT_SPRAY"}, {151, "ICED_POOL"},
        {160, "SALT_JAR"},      {161, "ITCHPOWDER"},    {169, "SNOW_BUCKET"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::EnumName(static_cast<ItemName>(c.value)), c.name) << c.value;
    EXPECT_EQ(platform::EnumParse<ItemName>("CAKE"), ItemName::CAKE);
}

TEST(ItemKinds, TheSmallerEnumerationsHaveTheirNumbers) {
    // Turns a member of whichever enumeration into a name and number pair, so that one table can
    // hold members of different types.
    auto of = [](auto e) { return std::make_pair(platform::EnumName(e), static_cast<int>(e)); };
    const std::vector<std::pair<std::pair<std::string, int>, std::pair<std::string, int>>> cases = {
        {of(ItemType::NONE), {"NONE", -1}},
        {of(ItemType::EATABLE), {"EATABLE", 1}},
        {of(ItemType::DISTRACTOR), {"DISTRACTOR", 5}},
        {of(ItemType::DistractorBySound), {"DistractorBySound", 6}},
        {of(ItemHoldingType::SINGLE_HAND), {"SINGLE_HAND", 0}},
        {of(ItemHoldingType::DOUBLE_HAND), {"DOUBLE_HAND", 1}},
        {of(SoundType::THROW_NOISE), {"THROW_NOISE", 0}},
        {of(SoundType::ON_INTERACT), {"ON_INTERACT", 4}},
        {of(SoundType::WALK), {"WALK", 5}},
        {of(SoundType::HURT), {"HURT", 9}},
        {of(AudioPlayType::PLAY_ONE_SHOT), {"PLAY_ONE_SHOT", 0}},
        {of(AudioPlayType::LOOP_SOUND), {"LOOP_SOUND", 1}},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_FALSE(platform::EnumDefined<ItemType>(0));
    // The sizes catch a member added or dropped that the table above does not name.
    EXPECT_EQ(platform::EnumValues<ItemType>().size(), 7u);
    EXPECT_EQ(platform::EnumValues<SoundType>().size(), 10u);
}

}  // namespace
