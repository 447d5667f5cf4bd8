/*
 * Puts a PositionSetter into a small test world, runs whole frames and compares world positions
 * afterwards. One test gives it a target that moves in every Update and checks that the follower
 * ends each run level with it, both as a root object and below a transformed parent. The other
 * takes the target through unset, set and destroyed. Both rely on `w.Frame` to run the components,
 * so nothing is checked until at least one frame has passed.
 */
#include <gtest/gtest.h>

#include "game_core/level/PositionSetter.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "support/TestWorld.h"

namespace {

/// Walks its object one unit along x in every Update, as a moving prop or the teacher would.
class StepWalker : public Behaviour {
    PL_COMPONENT(StepWalker, Behaviour)
    void Update() override { transform().SetPosition(transform().position() + Vector3{1, 0, 0}); }
};

}  // namespace

PL_REGISTER(StepWalker)

namespace {

void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(PositionSetter, ItsObjectStandsOnTheTargetAfterTheFrameInWhichTheTargetMoved) {
    struct Case {
        const char* what;
        bool underTurnedParent;
    };
    // The parent is moved, turned by 90 degrees and scaled by 2, so a world position written as a
    // local one would land somewhere else. Without a parent the two are the same, and the first
    // case could not tell them apart.
    for (const Case& c : {Case{"a root object", false}, Case{"a child of a turned, scaled, moved parent", true}}) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld w;
        // The follower comes first in the scene, so its Update would run before the walker's.
        GameObject* parent = w->CreateGameObject("Parent");
        parent->transform().SetPosition({-4, 2, 7});
        parent->transform().SetEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        GameObject* follower = w->CreateGameObject("Follower", c.underTurnedParent ? &parent->transform() : nullptr);
        follower->transform().SetEulerAngles({0, 30, 0});
        auto* setter = follower->AddComponent<PositionSetter>();
        GameObject* walker = w->CreateGameObject("Walker");
        walker->transform().SetPosition({3, 1, -5});
        walker->AddComponent<StepWalker>();
        setter->target = walker;

        // Three frames of one unit each take the walker from x 3 to x 6. A follower that copied
        // the position before the walker's Update would still stand at x 5.
        w.Frame(3);
        ExpectNear(walker->transform().position(), {6, 1, -5}, "the walker walked");
        ExpectNear(follower->transform().position(), walker->transform().position(), "no frame behind");
        EXPECT_NEAR(follower->transform().eulerAngles().y, 30, 1e-3f) << "the rotation stays its own";
    }
}

TEST(PositionSetter, WithoutATargetOrOnceItIsGoneTheObjectStays) {
    testing_support::TestWorld w;
    GameObject* follower = w->CreateGameObject("Follower");
    follower->transform().SetPosition({1, 2, 3});
    auto* setter = follower->AddComponent<PositionSetter>();
    w.Frame(2);
    ExpectNear(follower->transform().position(), {1, 2, 3}, "no target");

    GameObject* target = w->CreateGameObject("Target");
    target->transform().SetPosition({9, 0, 9});
    setter->target = target;
    w.Frame();
    ExpectNear(follower->transform().position(), {9, 0, 9}, "target set");
    platform::Destroy(target);
    // These frames run the setter with its target already destroyed; the last position it copied
    // has to remain.
    w.Frame(2);
    ExpectNear(follower->transform().position(), {9, 0, 9}, "target destroyed");
}

}  // namespace
