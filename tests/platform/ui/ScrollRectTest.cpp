/*
 * Checks the arithmetic of RectTransform and the scrolling built on it. The first test follows a
 * position from parent size, anchors and pivot to the local position and back. The scroll tests
 * share a 300 x 100 view with content 1200 wide, so 900 units can scroll sideways and none
 * vertically. They move the content through the view or directly, and read the result from the
 * other side or from the change notices, which come when a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(RectTransforms, TheAnchoredPositionIsTheLocalPositionFromTheAnchorReferencePoint) {
    TestWorld w;
    GameObject* panel = w->CreateGameObject("Panel");
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->sizeDelta = {400, 200};
    // Puts the parent's origin in its corner, so its area runs from 0 to 400 and 0 to 200 in local
    // space.
    panelRect->pivot = {0, 0};
    GameObject* label = w->CreateGameObject("Label", &panel->transform());
    auto* rect = label->AddComponent<RectTransform>();
    // Stretched across the top half, pivot at its centre.
    rect->anchorMin = {0, 0.5f};
    // The anchors span 400 x 100 of the parent. The sizeDelta is added to that span, giving 380 x
    // 100, and a centred pivot puts the left edge at -190.
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {-20, 0};

    EXPECT_EQ(rect->size(), (Vector2{380, 100}));
    EXPECT_EQ(rect->rect().x, -190.0f);
    // The centre of the anchored area is (200, 150), so (5, -10) from it is the local position
    // (205, 140).
    rect->SetAnchoredPosition({5, -10});
    EXPECT_EQ(label->transform().localPosition(), (Vector3{205, 140, 0})) << "(200, 150) is the reference";
    label->transform().SetLocalPosition({200, 150, 3});
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0, 0}));
    rect->SetAnchoredPosition({1, 1});
    EXPECT_EQ(label->transform().localPosition().z, 3.0f) << "depth is kept";

    GameObject* loose = w->CreateGameObject("Loose");
    auto* looseRect = loose->AddComponent<RectTransform>();
    looseRect->SetAnchoredPosition({7, 8});
    EXPECT_EQ(loose->transform().localPosition(), (Vector3{7, 8, 0})) << "without a parent rectangle they are the same";
}

struct ScrollView : ::testing::Test {
    TestWorld w;
    ScrollRect* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;

    void SetUp() override {
        GameObject* go = w->CreateGameObject("Slots");
        go->AddComponent<RectTransform>()->sizeDelta = {300, 100};
        view = go->AddComponent<ScrollRect>();
        GameObject* c = w->CreateGameObject("Content", &go->transform());
        content = c->AddComponent<RectTransform>();
        // With anchor and pivot both in the upper left corner, an anchored x of 0 lines up the
        // left edges and scrolling right makes x negative.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        content->sizeDelta = {1200, 100};  // 900 wider than the view, as tall
        view->content = content;
        view->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p); });
        // The changes list is not cleared afterwards, so this first frame must not report anything
        // either, or the test that expects it empty fails.
        w.Frame();
    }
};

TEST_F(ScrollView, TheNormalisedPositionMovesTheContentOverWhatDoesNotFit) {
    // Half of the 900 that do not fit is 450, moved to the left.
    view->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(content->anchoredPosition().x, -450.0f);
    content->SetAnchoredPosition({-900, 0});
    EXPECT_EQ(view->horizontalNormalizedPosition(), 1.0f);
    // -0.01 of 900 moves the content 9 to the right, past its start.
    view->SetNormalizedPosition({-0.01f, 0.25f});
    EXPECT_NEAR(content->anchoredPosition().x, 9.0f, 1e-4f) << "not clamped";
    EXPECT_EQ(content->anchoredPosition().y, 0.0f) << "everything fits vertically: nothing moves";
    EXPECT_EQ(view->verticalNormalizedPosition(), 0.25f) << "but the position is kept";
}

TEST_F(ScrollView, ItTellsOnceAfterEachFrameInWhichTheContentMovedWhoeverMovedIt) {
    w.Frame();
    EXPECT_TRUE(changes.empty());
    // Two moves within one frame give a single notice carrying the final position, 600 of 900.
    content->SetAnchoredPosition({-300, 0});  // by code, as a page strip moves
    content->SetAnchoredPosition({-600, 0});
    w.Frame();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].x, 600.0f / 900.0f, 1e-6f);
    // The content fits vertically and does not move, yet the changed position is reported, and
    // only once over the two frames.
    view->SetVerticalNormalizedPosition(0);
    w.Frame(2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].y, 0.0f);
}

}  // namespace
