/*
 * Runs the real teaser scene inside the test process and checks what a player's taps, swipes and
 * button presses lead to. Each test first calls Load, which chooses first or later visit, opens
 * the scene and keeps pointers to its controllers and the teacher's animator. Input is then queued
 * and frames are stepped by hand, counted at 60 to the second, until a state, an object or an
 * event shows the result. One test walks through the tutorial, the other through the whole tray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/core/Content.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/props/PropGenericReaction.h"

namespace {

/// The shipped teaser scene, loaded on its own over a fresh install that has played before.
class ShippedTeaserProps : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        std::vector<platform::LoadError> errors;
        content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content, nullptr);
        world = std::make_unique<platform::World>(content);
        PreferenceManager::SetIsGamePlayedFirstTime(0);
    }
    void TearDown() override {
        // The world goes first, while what the base fixture set up still stands; ui, reactions and
        // animator dangle from here on.
        world.reset();
        GameCoreFixture::TearDown();
    }
    void Load(bool firstVisit) {
        // Stored before the scene loads, so the flag is already in place when the scene's objects
        // start.
        PreferenceManager::SetTeaserModeFirstEntry(firstVisit ? 1 : 0);
        ASSERT_TRUE(world->LoadSceneNow("GamePlayTeaserMode"));
        world->StepFrames(2);
        ui = world->FindObjectOfType<TeaserModeUIController>();
        ASSERT_NE(ui, nullptr);
        reactions = ui->teaserAnimationController.get();
        ASSERT_NE(reactions, nullptr);
        animator = reactions->teacherAnimator.get();
        ASSERT_NE(animator, nullptr);
    }
    platform::InputSystem& input() { return world->GetOrAddSystem<platform::InputSystem>(); }
    Vector2 ScreenOf(const char* part) {
        // Projected anew at every call, because the part moves with her animation; the depth in z
        // is dropped.
        const Vector3 p = platform::Camera::main()->WorldToScreenPoint(world->Find(part)->transform().position());
        return {p.x, p.y};
    }
    void Tap(const char* part) {
        input().Tap(ScreenOf(part));
        world->StepFrames(2);
    }
    void Press(const char* button) {
        GameObject* b = world->Find(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->activeInHierarchy()) << button;
        // The button itself is handed over as the target, so the position can stay at zero. Tap,
        // by contrast, gives only a screen point.
        input().Tap({0, 0}, b);
        world->StepFrames(2);
    }
    // The half rounds to the nearest whole frame: 0.5 s gives 30.5, cut to 30 frames.
    void Seconds(float s) { world->StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    int State() const { return animator->GetInteger("State"); }
    /// Frames until `done` holds, at most `seconds`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // last call below catches one that came true on the final frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) world->RunFrame();
        return done();
    }
    bool Sent(const std::string& id) {
        // Searches everything recorded since the test began, so it proves that an event was sent,
        // not when or how often.
        return std::any_of(events().begin(), events().end(), [&](const auto& e) { return e.eventId == id; });
    }

    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    TeaserModeUIController* ui = nullptr;
    TeaserAnimationController* reactions = nullptr;
    platform::Animator* animator = nullptr;
};

TEST_F(ShippedTeaserProps, AFirstVisitorIsLedThroughTheFiveTutorialSteps) {
    Load(true);
    ASSERT_TRUE(world->Find("Canvas/Tutorial"));
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:HitOnBelly:Start"));
    Press("Canvas/Tutorial/HitOnBelly/Button");
    EXPECT_EQ(State(), static_cast<int>(TeaserModeAnimations::PunchOnBelly));
    ASSERT_TRUE(RunUntil([&] { return world->Find("Canvas/Tutorial/HitOnFace/Button") != nullptr; }, 3));
    Press("Canvas/Tutorial/HitOnFace/Button");
    ASSERT_TRUE(RunUntil([&] { return world->Find("Canvas/Tutorial/SlapOnFace") != nullptr; }, 3));
    const Vector2 slap = ScreenOf("Neighbour/LeftSlap");
    input().PointerDown(slap);
    world->StepFrames(1);
    // The swipe is 60 pixels to the right from the point taken at the press, with frames stepped
    // between down, move and up so that each is seen on its own.
    input().PointerMove({slap.x + 60, slap.y});
    world->StepFrames(2);
    input().PointerUp();
    world->StepFrames(1);
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:SlapOnFace:Complete"));
    ASSERT_TRUE(RunUntil([&] { return world->Find("Canvas/Tutorial/PickChalk/Button") != nullptr; }, 4));
    Press("Canvas/Tutorial/PickChalk/Button");
    Press("Canvas/Tutorial/ThrowChalk/Button");
    EXPECT_TRUE(Sent("TeaserMode:Tutorial:HitChalkOnFace:Complete"));
    EXPECT_FALSE(world->Find("Canvas/Tutorial")) << "the last step closes the overlay";
    EXPECT_TRUE(RunUntil([&] { return State() == static_cast<int>(TeaserModeAnimations::ChalkOnFace); }, 1))
        << "the tutorial's chalk reaches her face";
    EXPECT_TRUE(RunUntil([&] { return world->FindObjectOfType<PropGenericReaction>() == nullptr; }, 1.5f));
}

TEST_F(ShippedTeaserProps, EveryTrayPropPlaysItsReactionAndFreesTheTray) {
    Load(false);
    // Reaction index by tray index; the boom box's is its first dance.
    const int reactionOf[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16};
    // The boom box at tray 8 takes entries 8 to 10, so tray 9 goes on at 11 and tray 14 ends at
    // 16.
    for (int tray = 0; tray < 15; ++tray) {
        const std::string name = ui->ObjectsToTease[static_cast<std::size_t>(tray)].path;
        // Clears the previous prop's reaction, which could otherwise satisfy the State check
        // below.
        animator->SetInteger("State", 0);
        // The argument runs two behind the tray index: tray 0 passes -2, tray 14 passes 12.
        ui->EnableObject(tray - 2);
        world->StepFrames(1);
        ASSERT_TRUE(ui->enabledObject) << name;
        const bool thrown = tray <= 1 || tray == 2 || tray == 3 || tray == 13;
        if (thrown) Tap("Neighbour/Face");
        // A thrown prop reaches her face; an instant one plays her body reaction.
        const auto& played = thrown ? reactions->propOnFaceAnimations : reactions->propOnBodyAnimations;
        const int first = static_cast<int>(played[static_cast<std::size_t>(reactionOf[tray])]);
        // For tray 8 any of three consecutive State values counts as the dance.
        const int last = tray == 8 ? first + 2 : first;
        EXPECT_TRUE(RunUntil([&] { return State() >= first && State() <= last; }, 5)) << name;
        // Both the flag and the object must clear before the next prop is enabled.
        EXPECT_TRUE(RunUntil([&] { return !ui->IsAnyObjectEnabled && !ui->enabledObject; }, 15)) << name;
        EXPECT_FALSE(TeaserModeUIController::isItemApplying) << name;
        Seconds(0.5f);
    }
    EXPECT_FALSE(platform::Log::Contains("TeaserAnimationEvents: no")) << "every event found what it shows";
    EXPECT_FALSE(platform::Log::Contains("PropGenericReaction:"));
}

}  // namespace
