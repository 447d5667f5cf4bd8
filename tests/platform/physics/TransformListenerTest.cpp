/*
 * Checks that a listener on a child hears of a move of the child or its parent once, and then no
 * more until the child's world position is read. Reading the position arms the notice again, which
 * is the whole use of the reads cast to void.
 */
#include <gtest/gtest.h>

#include "platform/core/TransformListener.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

struct CountingListener final : TransformListener {
    int told = 0;
    void TransformChanged(Transform&) override { ++told; }
};

// Physics relies on this: a still object costs nothing, a moved one is told of at once.
TEST(TransformListener, IsToldOfOwnAndParentMovesOnceUntilThePoseIsRead) {
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* child = world.CreateGameObject("Child", &parent->transform());
    CountingListener listener;
    child->transform().SetChangeListener(&listener);
    (void)child->transform().position();

    parent->transform().SetPosition(Vector3(1, 0, 0));
    EXPECT_EQ(listener.told, 1);
    parent->transform().SetPosition(Vector3(2, 0, 0));
    EXPECT_EQ(listener.told, 1) << "not told again before the pose is read";
    // This read arms the notice again too. Without it the turn below would go untold.
    EXPECT_EQ(child->transform().position(), Vector3(2, 0, 0));
    parent->transform().SetEulerAngles(Vector3(0, 90, 0));
    EXPECT_EQ(listener.told, 2);
    (void)child->transform().position();
    child->transform().SetLocalScale(Vector3(2.0f));
    EXPECT_EQ(listener.told, 3);
    (void)child->transform().position();
    child->transform().SetParent(nullptr);
    EXPECT_EQ(listener.told, 4);
    // The listener is declared after the world and so is destroyed first. Unhooking it keeps the
    // child from holding a pointer to a dead object.
    child->transform().SetChangeListener(nullptr);
    child->transform().SetPosition(Vector3(5, 0, 0));
    EXPECT_EQ(listener.told, 4);
}

}  // namespace
