/*
 * Runs each kind of tween on the fixture's object frame by frame and compares the transform, or
 * the values handed to a callback, with worked-out results. Durations and frame counts go together
 * at 60 frames a second: 0.5 seconds is 30 frames, so Frame(15) stops halfway and Frame(30) ends
 * on the target. Cases that share one object reset the coordinates they use and let their tween
 * finish before the next begins.
 */
#include "TweenFixture.h"

#include <cmath>

using namespace platform;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, ARotationRunsTheAnglesAsNumbersFromTheNearestEquivalentStart) {
    struct Case {
        float startYaw, targetYaw;
        float turned;  // signed degrees, summed frame by frame
    };
    // The start is first shifted by whole turns to lie nearest to what the target leaves after its
    // own whole turns. For 270 -> 0 it counts as -90, so 90 degrees are turned. For 0 -> 10000 the
    // remainder is 280, the start counts as 360, and 10000 - 360 = 9640.
    const Case cases[] = {
        {0, 720, 720},     // whole turns in the target are turned
        {0, 360, 360},
        {90, 450, 360},
        {0, -720, -720},
        {0, -90, -90},
        {270, 0, 90},      // a door at -90 swings back a quarter, not three
        {180, 270, 90},
        {0, 10000, 9640},  // 27 whole turns and 280 degrees the short way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startYaw << " -> " << c.targetYaw);
        t().SetLocalEulerAngles({0, c.startYaw, 0});
        float turned = 0, previous = t().localEulerAngles().y;
        // Summing the signed difference between frames counts whole turns, which the final angle
        // alone cannot show. It works only below 180 degrees a frame; the fastest case makes 9640
        // / 600, about 16, and the linear ease keeps that rate even.
        Tween::LocalRotateTo(t(), {0, c.targetYaw, 0}, 10.0f).SetEase(Ease::Linear).OnUpdate([&] {
            const float yaw = t().localEulerAngles().y;
            turned += Mathf::DeltaAngle(previous, yaw);
            previous = yaw;
        });
        // 600 frames are the full 10 seconds, so the tween is over before the locals its callback
        // refers to go out of scope.
        w.Frame(600);
        EXPECT_NEAR(turned, c.turned, 0.05f);
        EXPECT_LT(Quat::Angle(t().localRotation(), Quat::Euler(0, c.targetYaw, 0)), 0.05f);
    }
}

TEST_F(TweenTest, OneAngleTurnsAndTheOthersKeepTheirStartValues) {
    t().SetLocalEulerAngles({30, 0, 10});
    Tween::LocalRotateTo(t(), Tween::Axis::Y, 90, 0.5f);
    w.Frame(30);
    ExpectNear(t().localEulerAngles(), {30, 90, 10});
}

TEST_F(TweenTest, WorldRotationsAreTakenInWorldSpaceAndLocalOnesInTheParents) {
    GameObject* parent = w->CreateGameObject("Parent");
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    t().SetParent(&parent->transform(), false);
    // Under a parent turned by 90, a world yaw of 180 is a local yaw of 90. The local target of 0
    // further down leaves the parent's 90 in world space.
    Tween::RotateTo(t(), {0, 180, 0}, 0.5f);
    w.Frame(30);
    ExpectNear(t().eulerAngles(), {0, 180, 0});
    ExpectNear(t().localEulerAngles(), {0, 90, 0});
    Tween::LocalRotateTo(t(), {0, 0, 0}, 0.5f);
    w.Frame(30);
    ExpectNear(t().eulerAngles(), {0, 90, 0});
}

TEST_F(TweenTest, LookAtTurnsTheShortWayToFaceThePointAsItWasAtTheStart) {
    t().SetPosition({1, 0, 1});
    // The point lies straight along +x from the object, which faces +z at first. Halfway through
    // the quarter turn it faces the diagonal between the two.
    Tween::LookAt(t(), {11, 0, 1}, 0.5f).SetEase(Ease::Linear);
    w.Frame(15);
    ExpectNear(t().forward(), Normalized({1, 0, 1}));
    w.Frame(15);
    ExpectNear(t().forward(), {1, 0, 0});
}

TEST_F(TweenTest, OneCoordinateMovesAndTheOthersFollowWhateverElseMovesThem) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> request;
        std::function<void(Transform&)> meanwhile;  // someone else sets a coordinate the tween leaves alone
        std::function<Vector3(const Transform&)> read;
        Vector3 expected;
    };
    const Case cases[] = {
        {"local y", [](Transform& t) { return Tween::LocalMoveTo(t, Tween::Axis::Y, 4, 0.5f); },
         [](Transform& t) { t.SetLocalPosition({7, t.localPosition().y, 0}); },
         [](const Transform& t) { return t.localPosition(); }, {7, 4, 0}},
        {"world x", [](Transform& t) { return Tween::MoveTo(t, Tween::Axis::X, -2, 0.5f); },
         [](Transform& t) { t.SetPosition({t.position().x, 1, 7}); },
         [](const Transform& t) { return t.position(); }, {-2, 1, 7}},
        {"scale x", [](Transform& t) { return Tween::ScaleTo(t, Tween::Axis::X, 0.4f, 0.5f); },
         [](Transform& t) { t.SetLocalScale({t.localScale().x, 1, 7}); },
         [](const Transform& t) { return t.localScale(); }, {0.4f, 1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t().SetLocalPosition({0, 1, 0});
        t().SetLocalScale({1, 1, 1});
        c.request(t());
        w.Frame(15);
        // Comes halfway through the tween. A tween that wrote back all three coordinates as they
        // were at its start would undo the 7 set here.
        c.meanwhile(t());
        w.Frame(15);
        EXPECT_EQ(c.read(t()), c.expected);
    }
}

TEST_F(TweenTest, ValueTweensHandEachValueToTheirCallbackAndEndOnTheTarget) {
    std::vector<Vector2> seen;
    int updates = 0;
    Tween::ValueTo(*recorder, "anchoredPosition", Vector2{0, 0}, Vector2{100, -50}, 0.5f,
                   [&](Vector2 v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; });
    // One frame more than the 30 needed, so the counts below also show that nothing is called
    // after the end.
    w.Frame(31);
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(updates, 30);
    // Index 14 is the 15th of 30 frames, half of the way: 100 / 2 = 50 and -50 / 2 = -25.
    EXPECT_NEAR(seen[14].x, 50, 1e-3f);
    EXPECT_NEAR(seen[14].y, -25, 1e-3f);
    EXPECT_EQ(seen.back(), Vector2(100, -50));

    float last = 0;
    Tween::ValueTo(*go, "", 10.0f, 5.0f, 0.25f, [&](float v) { last = v; });
    w.Frame(15);
    EXPECT_EQ(last, 5.0f);
}

TEST_F(TweenTest, SpeedBasedAndRelativeTargetsAreResolvedWhenTheTweenStarts) {
    struct Case {
        const char* name;
        Vector3 start;
        std::function<TweenHandle(Transform&)> request;
        std::function<Vector3(const Transform&)> read;
        int frames;
        Vector3 end;
    };
    auto position = [](const Transform& t) { return t.localPosition(); };
    // With SetSpeedBased the last argument is a speed, and the duration is distance over speed: 2
    // / 4, 90 / 180, and for the shake the length of (0, 0.3, 0.4), 0.5, over 1. Each gives 0.5
    // seconds, or 30 frames.
    const Case cases[] = {
        {"2 units at 4 per second", {0, 0, 0},
         [](Transform& t) { return Tween::LocalMoveTo(t, {2, 0, 0}, 4).SetSpeedBased(); }, position, 30, {2, 0, 0}},
        {"by -1384 on x", {100, 3, 0},
         [](Transform& t) { return Tween::LocalMoveTo(t, Tween::Axis::X, -1384, 0.5f).SetRelative(); }, position, 30,
         {-1284, 3, 0}},
        {"a quarter turn at 180 degrees per second", {0, 0, 0},
         [](Transform& t) { return Tween::LocalRotateTo(t, Tween::Axis::Y, 90, 180).SetRelative().SetSpeedBased(); },
         [](const Transform& t) { return t.localEulerAngles(); }, 30, {0, 90, 0}},
        {"a shake of 0.5 units at 1 per second", {4, 0, 0},
         [](Transform& t) { return Tween::ShakePosition(t, {0, 0.3f, 0.4f}, 1).SetSpeedBased(); }, position, 30,
         {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t().SetLocalPosition(c.start);
        Journal().Clear();
        c.request(t()).OnComplete(Note("complete"));
        // Stops one frame short, so the two checks around the next Frame pin the duration to the
        // exact frame.
        w.Frame(c.frames - 1);
        EXPECT_FALSE(Journal().Has("complete"));
        w.Frame();
        EXPECT_TRUE(Journal().Has("complete"));
        ExpectNear(c.read(t()), c.end);
    }
}

TEST_F(TweenTest, ARelativeTargetCountsFromWhereTheObjectIsWhenTheDelayEnds) {
    Tween::LocalMoveTo(t(), {1, 1, 1}, 0.5f).SetRelative().SetDelay(0.5f);
    // The delay lasts 30 frames, so the move to (5, 0, 0) after 10 falls inside it and becomes the
    // base: (5, 0, 0) + (1, 1, 1) = (6, 1, 1). The 50 frames below cover the remaining 20 and the
    // 30 of the tween.
    w.Frame(10);
    t().SetLocalPosition({5, 0, 0});
    w.Frame(50);
    EXPECT_EQ(t().localPosition(), Vector3(6, 1, 1));
}

struct ShakeCase {
    const char* name;
    std::function<TweenHandle(Transform&, const Vector3&)> shake;
    std::function<Vector3(const Transform&)> offset;  // from the rest pose, per axis
};

std::vector<ShakeCase> ShakeCases() {
    return {
        {"position", [](Transform& t, const Vector3& a) { return Tween::ShakePosition(t, a, 0.5f); },
         [](const Transform& t) { return t.localPosition() - Vector3(1, 2, 3); }},
        {"scale", [](Transform& t, const Vector3& a) { return Tween::ShakeScale(t, a, 0.5f); },
         [](const Transform& t) { return t.localScale() - Vector3(1, 1, 1); }},
        {"rotation", [](Transform& t, const Vector3& a) { return Tween::ShakeRotation(t, a, 0.5f); },
         [](const Transform& t) {
             // Multiplying by the inverse of the rest rotation leaves only the turn added by the
             // shake. DeltaAngle then folds each angle into a signed one, so 359 counts as -1.
             const Vector3 e = Quat::EulerAngles(Quat::Inverse(Quat::Euler(0, 90, 0)) * t.localRotation());
             return Vector3{Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, e.y), Mathf::DeltaAngle(0, e.z)};
         }},
    };
}

TEST_F(TweenTest, AShakeStaysWithinItsFadingAmountAndComesBackToRest) {
    const Vector3 amount{0.5f, 0, 3};
    for (const ShakeCase& c : ShakeCases()) {
        SCOPED_TRACE(c.name);
        t().SetLocalPosition({1, 2, 3});
        t().SetLocalScale({1, 1, 1});
        t().SetLocalEulerAngles({0, 90, 0});
        Journal().Clear();
        c.shake(t(), amount).OnComplete(Note("complete"));
        float largestZ = 0;
        for (int frame = 1; frame < 30; ++frame) {
            w.Frame();
            const Vector3 o = c.offset(t());
            // The bound shrinks linearly to zero at frame 30. At frame 15 half is left, so x stays
            // within 0.25 and z within 1.5.
            const float left = 1.0f - frame / 30.0f + 1e-4f;
            EXPECT_LE(std::fabs(o.x), amount.x * left + 1e-3f);
            EXPECT_NEAR(o.y, 0, 1e-3f);
            EXPECT_LE(std::fabs(o.z), amount.z * left + 1e-3f);
            largestZ = std::max(largestZ, std::fabs(o.z));
        }
        EXPECT_GT(largestZ, amount.z * 0.3f);  // it does shake
        w.Frame();
        EXPECT_TRUE(Journal().Has("complete"));
        // The rest pose is compared exactly, so repeated shakes cannot add up to a drift.
        EXPECT_EQ(t().localPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(t().localScale(), Vector3(1, 1, 1));
        EXPECT_LT(Quat::Angle(t().localRotation(), Quat::Euler(0, 90, 0)), 1e-3f);
    }
}

// Each path runs in a world of its own, so the seed is the only thing that differs between the
// runs. The second comparison rules out a shake that ignores the seed.
TEST(TweenShake, TheSameSeedShakesTheSameWay) {
    auto path = [](std::uint32_t seed) {
        platform::WorldSettings settings;
        settings.seed = seed;
        testing_support::TestWorld w(settings);
        Transform& t = w->CreateGameObject("Door")->transform();
        Tween::ShakePosition(t, {0, 0, 0.05f}, 0.5f);
        std::vector<float> zs;
        for (int i = 0; i < 30; ++i) {
            w.Frame();
            zs.push_back(t.localPosition().z);
        }
        return zs;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

}  // namespace
