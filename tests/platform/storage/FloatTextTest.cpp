/*
 * Checks that FloatText gives the shortest decimal text that strtof turns back into the same
 * float.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/storage/FloatText.h"

namespace {

TEST(FloatText, IsTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // A float has 24 significant bits, so 16777217 (2^24 + 1) is already 16777216 before FloatText
    // sees it.
    const std::vector<Case> cases = {
        {50.0f, "50"},       {2.5f, "2.5"},           {0.1f, "0.1"},       {-1.0f, "-1"},
        {0.0f, "0"},         {100000.0f, "100000"},   {0.3005389f, "0.3005389"},
        {1e20f, "1e+20"},    {1e-7f, "1e-07"},        {16777217.0f, "16777216"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FloatText(c.value), c.text);
        EXPECT_EQ(std::strtof(platform::FloatText(c.value).c_str(), nullptr), c.value) << c.text;
    }
    const float max = std::numeric_limits<float>::max();
    EXPECT_EQ(std::strtof(platform::FloatText(max).c_str(), nullptr), max);
}

}  // namespace
