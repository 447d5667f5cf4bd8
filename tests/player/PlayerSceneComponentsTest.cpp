/*
 * Exercises components around the player inside the real game scene: scripted runs to a point,
 * delayed state changes, the hide button and tutorial panel, hand IK weights and an animation
 * event. A shared base fixture stands the player on a floor with an empty log, and the tests add
 * the component they need and fill in its fields by hand. Timed behaviour is bracketed: step to
 * just before the expected moment, check that nothing happened, then step just past it. Animation
 * and panel callbacks are sent by method name, so those tests need no clip or click.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerScene.h"
#include "player/pupil/CharacterIK.h"
#include "player/pupil/PlayerAnimationEvents.h"
#include "player/pupil/PlayerCheck.h"
#include "player/pupil/PlayerRunPoint.h"
#include "player/pupil/PlayerStateChange.h"

namespace {

using platform::AvatarIKGoal;
using platform::Log;

// The frame counts below match real delays only while Frames advances the clock by this same step.
constexpr float kFrame = 1.0f / 60.0f;

// Rounds up, so the frames cover at least the requested time: 0.25 s gives 15 frames, and 0.26 s
// (15.6 frames) gives 16.
int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame)); }

class PlayerSceneComponents : public PlayerScene {
protected:
    // The base SetUp must run first because it fills in scanner, player and look. The floor has to
    // exist before the player is placed, since PlacePlayer runs ten frames to let it settle; the
    // floor is 200 units wide, so it still lies under the new spot. The log is cleared last so
    // that messages from these steps cannot satisfy a later Log::Contains.
    void SetUp() override {
        PlayerScene::SetUp();
        scanner->Toggle_CheckingWith_View(false);
        FloorUnderPlayer(0);
        PlacePlayer(Vector3{6.7f, 0.05f, 10.8f});
        Log::Clear();
    }
    void TearDown() override {
        // The time scale is set through a static call and not on the scene, so a test that stops
        // half-way with the game paused could otherwise freeze the timers of the next one.
        Time::SetTimeScale(1);
        PlayerScene::TearDown();
    }

    /// An inactive object carrying `T`, so its fields can be set before the first enabling.
    template <typename T>
    T* Dormant(const std::string& name) {
        GameObject* o = world().CreateGameObject(name);
        // Switched off before the component is added, so enabling waits for the test's own
        // SetActive(true).
        o->SetActive(false);
        return o->AddComponent<T>();
    }
    /// The camera's heading on the ground, which the autonomous run follows.
    Vector3 RunHeading() {
        // The vertical part is dropped before normalizing, so a camera pitched down still gives a
        // unit vector and RunHeading() * 4 is 4 units along the ground. A camera looking straight
        // down would leave no heading to normalize.
        Vector3 f = look->transform().rotation() * Vec3::forward;
        f.y = 0;
        return platform::Normalized(f);
    }
    bool ControlsShown() { return hud->touchControls->gameObject().activeSelf(); }
    // The tray is judged by its canvas component, not by whether its object is active, unlike the
    // other two helpers.
    bool TrayDrawn() { return hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()->enabled(); }
    bool HudItemsShown() { return hud->HUDITems->activeSelf(); }
};

// --- PlayerRunPoint ---------------------------------------------------------------------

struct RunCase {
    // Seconds between reaching the point and giving the controls back; zero takes the shorter
    // branch at the end of the test.
    float waitBeforeShow;
};

class RunPoint : public PlayerSceneComponents, public ::testing::WithParamInterface<RunCase> {
protected:
    /// A point with a trigger volume `distance` units ahead on the run's heading.
    PlayerRunPoint* MakePoint(float distance, float waitBeforeShow) {
        // The point is returned still inactive, with its volume and fields complete, and the
        // caller starts the run by activating it.
        auto* point = Dormant<PlayerRunPoint>("RunPoint");
        Vector3 at = PlayerPosition() + RunHeading() * distance;
        // An absolute height: the box is 2 high, so centred at 1 it spans 0 to 2, from the floor
        // up through the player's body.
        at.y = 1;
        point->transform().SetPosition(at);
        auto* box = point->gameObject().AddComponent<platform::BoxCollider>();
        box->SetSize(Vector3{1.5f, 2, 1.5f});
        box->SetIsTrigger(true);
        reward = world().CreateGameObject("Reward");
        // Starts hidden so that seeing it active later proves the point showed it.
        reward->SetActive(false);
        point->objectToShowOnReach = reward;
        point->waitBeforeShow = waitBeforeShow;
        return point;
    }
    GameObject* reward = nullptr;
};

TEST_P(RunPoint, TakesTheControlsRunsThePlayerToItAndGivesThemBack) {
    const RunCase c = GetParam();
    PlayerRunPoint* point = MakePoint(4, c.waitBeforeShow);
    point->gameObject().SetActive(true);

    // The handover must fall between 0.4 s and 0.55 s after enabling: the controls are still free
    // here and taken after the next 0.15 s.
    Frames(FramesFor(0.4f));
    EXPECT_TRUE(hub->IsInputAllowed) << "nothing before waitBeforeExec";
    EXPECT_FALSE(movement->isAutonomousRun);
    // Taken before the run starts. The point was placed along this heading from a player who has
    // not walked since, so it is also the direction to the point.
    const Vector3 toPoint = RunHeading();
    player->transform().SetEulerAngles(Vector3{10, 120, 5});  // tilted and turned away

    Frames(FramesFor(0.15f));
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_TRUE(movement->isAutonomousRun);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(TrayDrawn());
    EXPECT_FALSE(HudItemsShown());
    const Vector3 euler = player->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(euler.x + 360.0f, 360.0f), 0, 0.5f) << "only the yaw turns";
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0, 0.5f);
    Vector3 facing = player->transform().rotation() * Vec3::forward;
    // A dot product of 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(facing, toPoint), 0.99f) << "faces the point";

    // Steps one frame at a time so the loop ends on the frame the point switches itself off, which
    // makes the waits below count from arrival. The five-second cap turns a run that never arrives
    // into a failed assertion instead of an endless loop.
    int frames = 0;
    while (point->gameObject().activeSelf() && frames++ < FramesFor(5)) Frames(1);
    ASSERT_FALSE(point->gameObject().activeSelf()) << "the run reaches the point";
    EXPECT_FALSE(movement->isAutonomousRun);

    if (c.waitBeforeShow > 0) {
        EXPECT_FALSE(ControlsShown());
        EXPECT_FALSE(hub->IsInputAllowed);
        EXPECT_FALSE(reward->activeSelf());
        // With a wait of 1 s this checks at about 0.9 s that all is still locked, and the next
        // step goes to about 1.05 s, when the controls must be back.
        Frames(FramesFor(c.waitBeforeShow - 0.1f));
        EXPECT_FALSE(hub->IsInputAllowed) << "still waiting";
        Frames(FramesFor(0.15f));
    } else {
        // Even with no wait, the call that returns the controls is given one frame to run.
        Frames(1);
    }
    // The pending call runs although the point's object is already switched off.
    EXPECT_FALSE(point->gameObject().activeSelf());
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_TRUE(hub->IsInputAllowed);
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(TrayDrawn());
    EXPECT_TRUE(HudItemsShown());
}

INSTANTIATE_TEST_SUITE_P(Waits, RunPoint, ::testing::Values(RunCase{0}, RunCase{1.0f}));

TEST_F(PlayerSceneComponents, ARunPointEnabledTwiceBeforeArrivalRunsItsTasksTwice) {
    auto* point = Dormant<PlayerRunPoint>("FarRunPoint");
    // Far enough ahead that the player cannot arrive, and so end the run, during the test.
    point->transform().SetPosition(PlayerPosition() + RunHeading() * 80.0f);
    point->gameObject().SetActive(true);
    Frames(FramesFor(0.25f));
    // Switching the point off does not cancel the call already pending from the first enabling. At
    // the checks below 0.55 s have passed since the first enabling but only 0.3 s since the
    // second, so what they see comes from the first call.
    point->gameObject().SetActive(false);
    point->gameObject().SetActive(true);
    Frames(FramesFor(0.3f));
    ASSERT_FALSE(hub->IsInputAllowed);
    ASSERT_TRUE(movement->isAutonomousRun);

    // Undo by hand what the first call set; the second call sets the same again.
    hub->IsInputAllowed = true;
    movement->isAutonomousRun = false;
    // Now 0.6 s after the second enabling, so its own call has run too and set both flags again.
    Frames(FramesFor(0.3f));
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_TRUE(movement->isAutonomousRun);
}

// --- PlayerStateChange ------------------------------------------------------------------

struct StateCase {
    PlayerState state;
    // Must be greater than 0.1, because the test checks 0.1 s before it runs out.
    float delay;
};

class DelayedState : public PlayerSceneComponents, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DelayedState, ChangesThePlayersStateAfterTheDelayOncePerEnabling) {
    const StateCase c = GetParam();
    auto* change = Dormant<PlayerStateChange>("StateChange");
    change->state = c.state;
    change->delay = c.delay;
    for (int enabling = 0; enabling < 2; ++enabling) {
        // Written straight to the field, so the starting state does not depend on how the player
        // normally changes state.
        player->_playerState = PlayerState::NORMAL;
        change->gameObject().SetActive(true);
        Frames(FramesFor(c.delay - 0.1f));
        EXPECT_EQ(player->playerState(), PlayerState::NORMAL) << "enabling " << enabling;
        Frames(FramesFor(0.15f));
        EXPECT_EQ(player->playerState(), c.state) << "enabling " << enabling;
        // Putting the state back makes a second change visible. The wait that follows is longer
        // than the delay, so a repeating timer would be caught: with 0.5 s it would fire again at
        // 1.0 s, and the watch lasts until about 1.25 s.
        player->_playerState = PlayerState::NORMAL;
        Frames(FramesFor(c.delay + 0.2f));
        EXPECT_EQ(player->playerState(), PlayerState::NORMAL) << "once per enabling";
        // Needed so that SetActive(true) in the next round is a fresh enabling.
        change->gameObject().SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(States, DelayedState,
                         ::testing::Values(StateCase{PlayerState::CROUCH, 0.5f},
                                           StateCase{PlayerState::LOW_ENERGY, 1.2f}));

// --- PlayerCheck ------------------------------------------------------------------------

class HideSpot : public PlayerSceneComponents {
protected:
    // The check sits on the player's own object because it reacts to volumes the player enters.
    // Its fields are filled in before the single frame at the end; the button is created active,
    // and the first test expects that frame to have hidden it.
    void SetUp() override {
        PlayerSceneComponents::SetUp();
        button = world().CreateGameObject("HideBtn");
        panel = world().CreateGameObject("TutorialPanel");
        panel->SetActive(false);
        GameObject* spot = world().CreateGameObject("HidePos");
        spot->transform().SetPosition(Vector3{1, 2, 3});
        check = player->gameObject().AddComponent<PlayerCheck>();
        check->hideBtn = button;
        check->hidePos = &spot->transform();
        check->TutorialPanel = panel;
        Frames(1);
    }
    GameObject* button = nullptr;
    GameObject* panel = nullptr;
    PlayerCheck* check = nullptr;
};

TEST_F(HideSpot, TheButtonIsShownExactlyWhileThePlayerIsInsideAHideVolume) {
    EXPECT_FALSE(button->activeSelf()) << "hidden at start";
    // The two volumes are centred 6 units to either side and are 2 wide, covering 5 to 7 units
    // away, so the start position is outside both and returning to it counts as leaving.
    const Vector3 start = PlayerPosition();
    GameObject* other = Box("NotAHideSpot", start + Vector3{6, 1, 0}, Vector3{2, 2, 2}, true);
    GameObject* hide = Box("HideSpot", start + Vector3{-6, 1, 0}, Vector3{2, 2, 2}, true);
    // The tag is the only difference in kind between the two volumes; if it were refused, the hide
    // spot would be just another untagged trigger.
    ASSERT_TRUE(hide->SetTag("HideCollider"));
    (void)other;

    PlacePlayer(start + Vector3{6, 0, 0});
    EXPECT_FALSE(button->activeSelf()) << "an untagged volume";
    PlacePlayer(start + Vector3{-6, 0, 0});
    EXPECT_TRUE(button->activeSelf());
    // These are the coordinates of the hidePos object from SetUp, printed with two decimals, not
    // those of the volume entered.
    EXPECT_TRUE(Log::Contains("Hiding position is (1.00, 2.00, 3.00)"));
    PlacePlayer(start);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(HideSpot, TheTutorialButtonsResumeTheGameEvenIfAnotherScreenPausedIt) {
    for (const char* exit : {"HideTutorialPanel", "HideTutorialExit"}) {
        // The earlier scale is not restored on exit: starting from 0.5, showing the panel gives 0
        // and closing it gives 1. Starting from 0 also ends at 1.
        for (float before : {1.0f, 0.0f, 0.5f}) {
            Time::SetTimeScale(before);
            ASSERT_TRUE(player->gameObject().SendMessage("ShowTutorialPanel"));
            EXPECT_EQ(Time::timeScale(), 0);
            EXPECT_TRUE(panel->activeSelf());
            // The scale is one number with no count of who paused, so a single exit ends both
            // pauses.
            Time::SetTimeScale(0);  // another screen pauses as well
            ASSERT_TRUE(player->gameObject().SendMessage(exit));
            EXPECT_EQ(Time::timeScale(), 1) << exit << " after " << before;
            EXPECT_FALSE(panel->activeSelf());
        }
    }
}

// --- CharacterIK ------------------------------------------------------------------------

class HandIK : public PlayerSceneComponents {
protected:
    // The animator and the IK component share one object, separate from the player. The targets
    // are turned by different angles, so a hand that takes its target's rotation can be told from
    // one left alone.
    void SetUp() override {
        PlayerSceneComponents::SetUp();
        GameObject* body = world().CreateGameObject("Body");
        animator = body->AddComponent<platform::Animator>();
        ik = body->AddComponent<CharacterIK>();
        right = &world().CreateGameObject("RightTarget")->transform();
        left = &world().CreateGameObject("LeftTarget")->transform();
        right->SetPosition(Vector3{1, 1, 0});
        right->SetEulerAngles(Vector3{0, 90, 0});
        left->SetPosition(Vector3{-1, 1, 0});
        left->SetEulerAngles(Vector3{0, -45, 0});
        Frames(1);
    }
    // Calls the IK callback directly without advancing a frame, so the delta time stays the same
    // across passes. A failed ASSERT here leaves only this helper, and the calling test carries
    // on.
    void Pass(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(ik->gameObject().SendMessage("OnAnimatorIK", 0));
    }
    platform::Animator* animator = nullptr;
    CharacterIK* ik = nullptr;
    Transform* right = nullptr;
    Transform* left = nullptr;
};

struct WeightCase {
    const char* name;
    bool active;
    float start, target;
    // The weight after one pass, before any later pass can clamp it.
    float afterOnePass;
    float settled;
};

TEST_F(HandIK, TheWeightEasesTowardTheTargetAndIsClampedOnceItGetsThere) {
    const float dt = Time::deltaTime();
    ASSERT_GT(dt, 0);
    // Below its target an active weight gains 0.6 per second; at or above it, it is set to the
    // target at once, so 0.8 drops straight to 0.5. While clear, the target is ignored and the
    // weight loses 0.95 per second until it is set to 0. The limit is tested before the step, so
    // with a delta of 1/60 the last case goes from 0.999 to 1.009 and returns to 1 on the
    // following pass.
    const std::vector<WeightCase> cases = {
        {"grows while active", true, 0, 1, 0.6f * dt, 1},
        {"shrinks while clear", false, 1, 1, 1 - 0.95f * dt, 0},
        {"above the target while active", true, 0.8f, 0.5f, 0.5f, 0.5f},
        {"below zero while clear", false, -0.2f, 1, 0, 0},
        {"overshoot near the target", true, 0.999f, 1, 0.999f + 0.6f * dt, 1},
    };
    for (const WeightCase& c : cases) {
        ik->isActiveIK = c.active;
        ik->weight = c.start;
        ik->targetWieght = c.target;
        Pass();
        EXPECT_NEAR(ik->weight, c.afterOnePass, 1e-5f) << c.name;
        // With a delta of 1/60, climbing from 0 to 1 takes about 100 passes and falling from 1 to
        // 0 about 64, so 200 leaves room for both.
        Pass(200);
        EXPECT_FLOAT_EQ(ik->weight, c.settled) << c.name;
    }
}

TEST_F(HandIK, DrivesEachPresentHandAndItsRotationOnlyWithFollowRotation) {
    struct Case {
        bool withRight, withLeft, follow;
    };
    for (const Case c : std::vector<Case>{{true, true, false}, {true, true, true}, {true, false, true},
                                          {false, true, false}, {false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.withRight << c.withLeft << c.follow);
        // Goals keep their values between cases, so they are zeroed here; a weight of 0 afterwards
        // then means this pass did not drive that hand.
        for (AvatarIKGoal g : {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand}) {
            animator->SetIKPositionWeight(g, 0);
            animator->SetIKRotationWeight(g, 0);
            animator->SetIKPosition(g, Vector3{0, 0, 0});
        }
        ik->Hand_Target_R = c.withRight ? right : nullptr;
        ik->Hand_Target_L = c.withLeft ? left : nullptr;
        ik->FollowRotation = c.follow;
        ik->isActiveIK = true;
        ik->weight = 0.4f;
        ik->targetWieght = 1;
        Log::Clear();
        Pass();
        // The weight is eased first and then applied, so the goals receive the new value, 0.41 for
        // a delta of 1/60, and not 0.4.
        const float w = 0.4f + 0.6f * Time::deltaTime();
        const auto check = [&](AvatarIKGoal g, bool present, Transform* target) {
            const platform::IKGoal& goal = animator->GetIKGoal(g);
            EXPECT_FLOAT_EQ(goal.positionWeight, present ? w : 0);
            EXPECT_FLOAT_EQ(goal.rotationWeight, present && c.follow ? w : 0);
            if (!present) return;
            EXPECT_LT(platform::Distance(goal.position, target->position()), 1e-5f);
            if (c.follow) {
                EXPECT_GT(std::fabs(glm::dot(goal.rotation * Vec3::forward, target->forward())), 0.9999f);
            }
        };
        check(AvatarIKGoal::RightHand, c.withRight, right);
        check(AvatarIKGoal::LeftHand, c.withLeft, left);
        // The message appears only when both targets are set; the log was cleared for this case
        // just before the pass.
        EXPECT_EQ(Log::Contains("doing it"), c.withRight && c.withLeft);
    }
}

TEST_F(HandIK, NothingIsLoggedWhileClearEvenWithBothTargets) {
    ik->Hand_Target_R = right;
    ik->Hand_Target_L = left;
    ik->isActiveIK = false;
    // Starts well above 0 so that one pass leaves a weight to compare, about 0.484 for a delta of
    // 1/60. The hand is still driven while clear, with the fading weight, rather than let go at
    // once.
    ik->weight = 0.5f;
    Pass();
    EXPECT_FALSE(Log::Contains("doing it"));
    EXPECT_FLOAT_EQ(animator->GetIKGoal(AvatarIKGoal::RightHand).positionWeight, ik->weight);
}

// --- PlayerAnimationEvents --------------------------------------------------------------

TEST_F(PlayerSceneComponents, TheGiftBoxEventSwitchesOnTheBoxMeshRenderer) {
    GameObject* box = world().CreateGameObject("GiftBox");
    auto* renderer = box->AddComponent<platform::MeshRenderer>();
    renderer->SetEnabled(false);
    GameObject* holder = world().CreateGameObject("PupilModel");
    auto* events = holder->AddComponent<PlayerAnimationEvents>();
    Frames(2);
    EXPECT_FALSE(renderer->enabled()) << "not before the event";
    // Assigned only after frames have run, which shows the box is looked up when the event
    // arrives.
    events->GiftBox = box;
    ASSERT_TRUE(holder->SendMessage("EnableGiftBox"));
    EXPECT_TRUE(renderer->enabled());

    // The message still finds its receiver, so true here means the handler ran and coped with the
    // absent renderer.
    events->GiftBox = world().CreateGameObject("EmptyBox");
    EXPECT_TRUE(holder->SendMessage("EnableGiftBox")) << "a box without a renderer is left alone";
}

}  // namespace
