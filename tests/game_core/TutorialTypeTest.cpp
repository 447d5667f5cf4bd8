/*
 * Compares the tutorial enum, value by value, with a fixed list of names whose positions are the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/state/TutorialType.h"

namespace {

// The names are the done-flag keys of saved games: order, numbers and spelling all matter.
TEST(TutorialType, NamesAndNumbersAreThoseOfTheSavedFlags) {
    // A name's position is its number, so LOOK_CAMERA_TUTORIAL must be 2. An entry inserted in the
    // middle shifts the later ones, while one added at the end leaves the existing numbers alone.
    const std::vector<std::string> expected = {
        "NONE",
        "MOVEMENT_TUTORIAL",
        "LOOK_CAMERA_TUTORIAL",
        "INTERACT_OPEN_DOOR_TUTORIAL",
        "CUPBOARD_TUTORIAL",
        "COLLECT_ITEM_TUTORIAL",
        "PLACE_ITEM_TUTORIAL",
        "FOOTSTEP_TUTORIAL",
        "COVER_ITEM_TUTORIAL",
        "ENERGY_TUTORIAL",
        "STORE_TUTORIAL",
        "ITEM_EQUIP_TUTORIAL",
        "ITEM_PURCHASE_TUTORIAL",
        "DOOR_LOCK_TUTORIAL",
        "USE_ITEM_TUTORIIAL",
        "STAR_LEVEL",
        "STAR_COLLECT_TUTORIAL",
        "HINT_TUTORIAL",
        "REVEAL_HINT_TUTORIAL",
        "USE_HINT_TUTORIAL",
        "CLOSE_HINT_TUTORIAL",
    };
    const auto values = platform::EnumValues<Pranklore_5::TutorialType>();
    // Stops the test on a size mismatch, because the loop indexes expected with positions taken
    // from values.
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(static_cast<int>(values[i]), static_cast<int>(i));
        EXPECT_EQ(platform::EnumName(values[i]), expected[i]);
    }
}

}  // namespace
