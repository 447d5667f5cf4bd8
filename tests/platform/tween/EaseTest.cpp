/*
 * Pins the easing curves by value: exact ends and clamping for every enumerator, then sample
 * points that tell the curves apart in between.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsNamedForData) {
    for (Ease e : EnumValues<Ease>()) {
        SCOPED_TRACE(EnumName(e));
        // The ends are compared exactly, with no tolerance, so progress 1 gives the target itself
        // and not a value close to it.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Progress outside the cycle is held at its ends.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        EXPECT_EQ(EnumParse<Ease>(EnumName(e)), e);
    }
    EXPECT_FALSE(EnumParse<Ease>("easeOutBounce").has_value());
}

TEST(Ease, CurvesTakeTheirShapeBetweenTheEnds) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In and Out curves mirror each other, so their samples at 0.5 add up to 1: 0.234375 +
    // 0.765625 for the bounce, -0.015625 + 1.015625 for the elastic, 0.25 + 0.75 for the quad.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InElastic, 0.5f, -0.015625f},  // below the start: the wind-up
        {Ease::OutElastic, 0.5f, 1.015625f},  // past the target: the overshoot
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.4f, -0.1174616f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

}  // namespace
