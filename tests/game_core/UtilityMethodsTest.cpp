/*
 * Checks small helpers that need little or no scene: angle, text and time conversions, copying a
 * component, the scene singleton and the switchable logger. The plain conversions run without a
 * world, while the component tests build one and use a small singleton component defined here. The
 * singleton and the logger keep static state, so their tests control when a world ends and what
 * the logging flag is left at.
 */
#include <gtest/gtest.h>

#include "game_core/state/Constant.h"
#include "game_core/state/Logger.h"
#include "game_core/state/SingeltonBase.h"
#include "game_core/state/UtilityMethods.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "support/TestWorld.h"

using Pranklore_5::UtilityMethods;

namespace {

// Serves both the copy test, which needs a field to compare, and the singleton test, which needs a
// concrete type.
class Scoreboard : public SingeltonBase<Scoreboard> {
    PL_COMPONENT(Scoreboard, SingeltonBase<Scoreboard>)
    PL_FIELDS(points)
    int points = 0;
};

}  // namespace

PL_REGISTER(Scoreboard)

namespace {

TEST(UtilityMethods, ClampedEulerAngles) {
    struct Case {
        Vector3 in, out;
    };
    // Angles above 180 have 360 taken off, so 350 becomes -10 and 180.5 becomes -179.5. Exactly
    // 180 stays, and so do negative angles.
    for (const Case& c : {Case{{350, 180, 10}, {-10, 180, 10}}, Case{{190, 0, 360}, {-170, 0, 0}},
                          Case{{-30, 180.5f, 90}, {-30, -179.5f, 90}}}) {
        const Vector3 got = UtilityMethods::ClampedEulerAngles(c.in);
        EXPECT_FLOAT_EQ(got.x, c.out.x);
        EXPECT_FLOAT_EQ(got.y, c.out.y);
        EXPECT_FLOAT_EQ(got.z, c.out.z);
    }
}

TEST(UtilityMethods, PutFullStopAtEndOfLine) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Outer spaces go before the ending is looked at, so " done. " gets no second stop. The string
    // is changed in place.
    for (const Case& c : {Case{"  word  ", "word."}, Case{" done. ", "done."}, Case{"a b", "a b."},
                          Case{"end.", "end."}}) {
        std::string line = c.in;
        UtilityMethods::PutFullStopAtEndOfLine(line);
        EXPECT_EQ(line, c.out) << '"' << c.in << '"';
    }
}

TEST(UtilityMethods, TimeDifferenceAndSecondsOfATimeText) {
    const DateTime half{2026, 3, 1, 10, 30, 0};
    const DateTime halfAndThirty{2026, 3, 1, 10, 30, 30};
    // The result is the first time minus the second, so swapping them flips the sign.
    EXPECT_EQ(UtilityMethods::TimeDifferenceInSeconds(halfAndThirty, half), 30.0);
    EXPECT_EQ(UtilityMethods::TimeDifferenceInSeconds(half, halfAndThirty), -30.0);
    // Only the seconds part of the text counts, 42 here; a text that is not a time gives 0.
    EXPECT_EQ(UtilityMethods::GetSecondsFromTimeString("2026-03-01 10:30:42"), 42);
    EXPECT_EQ(UtilityMethods::GetSecondsFromTimeString("yesterday"), 0);
    EXPECT_EQ(UtilityMethods::GetItemValue(ItemName::CAKE), 2);
    EXPECT_EQ(UtilityMethods::GetItemValue(ItemName::NONE), -1);
}

TEST(UtilityMethods, CopyComponentAddsTheSameTypeWithTheSameFields) {
    testing_support::TestWorld w;
    auto* source = w->CreateGameObject("A")->AddComponent<Scoreboard>();
    source->points = 12;
    GameObject* destination = w->CreateGameObject("B");
    UtilityMethods helper;
    // CopyComponent returns the component it added, not the source, so the pointer must match what
    // the destination holds.
    Component* copy = helper.CopyComponent(*source, *destination);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(destination->GetComponent<Scoreboard>(), copy);
    EXPECT_EQ(static_cast<Scoreboard*>(copy)->points, 12);
}

TEST(SingeltonBase, FindsTheSceneInstanceOrMakesOneOnAHiddenObject) {
    {
        // This world ends with its block, before the next is made, which shows that Instance()
        // does not hold on to an object of a world that is gone.
        testing_support::TestWorld w;
        auto* placed = w->CreateGameObject("Board")->AddComponent<Scoreboard>();
        EXPECT_EQ(Scoreboard::Instance(), placed);
        w->CreateGameObject("Second")->AddComponent<Scoreboard>();
        EXPECT_EQ(Scoreboard::Instance(), placed) << "the first created stays the one";
    }
    testing_support::TestWorld w;
    EXPECT_EQ(w->FindObjectOfType<Scoreboard>(), nullptr) << "the old instance went with its world";
    Scoreboard* made = Scoreboard::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "");
    EXPECT_EQ(Scoreboard::Instance(), made);
}

TEST(Logger, WritesOnlyWhileLoggingIsOn) {
    platform::Log::Clear();
    // canLog is static and outlives the test, so it is set back to false at the end.
    Constant::canLog = false;
    Logger::Log("quiet line");
    Logger::LogError("quiet error");
    EXPECT_FALSE(platform::Log::Contains("quiet"));
    Constant::canLog = true;
    Logger::LogError("loud error");
    EXPECT_TRUE(platform::Log::Contains("loud error"));
    Constant::canLog = false;
}

}  // namespace
