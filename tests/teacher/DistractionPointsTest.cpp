/*
 * Checks how a distraction point takes the teacher off her routine and what it does in its two
 * phases: at the start, when the navigator marks her as distracted, and on arrival, when she
 * enters the point's trigger. A typical test builds a point switched off, fills in its fields,
 * switches it on and then moves her onto it. Effects are read back from shared state: the hub, the
 * HUD, the navigator, her held props and the log. Delays are proved by stepping the world to just
 * before and just after a configured wait. Tests that use several points move her back to x = 0 in
 * between, because a point is reached by entering its trigger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game_core/hints/HintManager.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/items/InteractableItem.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "support/GamePlayScene.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/HairColorRedirection.h"
#include "teacher/distraction/RedirectEnemyToMeUpdated.h"
#include "teacher/distraction/RedirectPointsManager.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "teacher/distraction/RedirectToBathroom.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

using Pranklore_5::InteractableItem;
using platform::sdk::ProgressionStatus;

namespace {

/// The gameplay scene without a level: the teacher stands still (no routine, no mesh to walk),
/// so a test moves her onto a point to make her arrive. Points stand on the x axis, far from her.
class DistractionPoints : public GamePlayScene {
public:
    template <typename T = RedirectToMe>
    T* MakePoint(const std::string& name, float x) {
        GameObject* o = world().CreateGameObject(name);
        // Switched off before the components go on, so a test can fill in the point's fields
        // before activation starts it.
        o->SetActive(false);
        o->transform().SetPosition({x, 0, 0});
        // Her arrival is noticed through this trigger. It is the collider Armed reads back, and
        // with it disabled she can stand on the point without arriving.
        o->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
        return o->AddComponent<T>();
    }
    // The active state given here is the starting value; tests choose the opposite of what the
    // point should bring about, so that a change can be seen.
    GameObject* Prop(const std::string& name, bool active) {
        GameObject* o = world().CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    /// Switches the point on; with no wait it starts on the next frame.
    void Start(RedirectToMe* point) {
        point->gameObject().SetActive(true);
        // A point with a waitTimeBeforeAction is only switched on after these frames, not started;
        // the test has to step through the wait itself before calling Reach.
        Frames(2);
    }
    // Places her directly instead of walking her there, then runs two frames so that entering or
    // leaving a trigger has taken effect before the caller asserts.
    void TeacherTo(float x) {
        hub->neighbor->transform().SetPosition({x, 0, 0});
        Frames(2);
    }
    // Only x is taken from the point. It works because MakePoint and TeacherTo both put y and z at
    // 0; a point placed elsewhere would be missed.
    void Reach(RedirectToMe* point) { TeacherTo(point->transform().position().x); }
    bool Armed(RedirectToMe* point) { return point->GetComponent<platform::BoxCollider>()->enabled(); }

    NeighbourController& teacher() { return *hub->neighbourController; }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    // The enum value is used directly as the list index, so holdingItemsList has to stay in the
    // order of EnemyHoldingItems.
    GameObject& HeldProp(EnemyHoldingItems prop) {
        return *teacher().enemyAnimationEvents->holdingItemsList[static_cast<std::size_t>(prop)];
    }
    // Reads the animator's integer, so results are compared with an Enemy_States value cast to
    // int. The overload below writes through her animation controller instead, for tests that need
    // a known pose first.
    int Pose() { return teacher().EnemyAnimator->GetInteger("State"); }
    void Pose(Enemy_States state) {
        teacher().animationController->ChangeAnimationState(state, 1, Enemy_Face_States::IdleFace,
                                                            Enemy_Hold_Item_WithTwoHands::OneItem);
    }
    // Tells which clip her lip sync holds, not whether it is still sounding: a finished line keeps
    // its name here until the next one replaces it.
    std::string Line() { return hub->neighbor->GetComponent<platform::LipSync>()->currentClip().name; }
    platform::Camera& PlayerCamera() {
        return *hub->playerController->controller3DExample->mainCamera->GetComponent<platform::Camera>();
    }
    // The tray is hidden by disabling its canvas component, so the object's active state would not
    // tell.
    bool TrayShown() { return hud->InventoryTrayCanvas->GetComponent<platform::Canvas>()->enabled(); }
    // Counts instead of asking whether one exists, so a level end reported twice shows up as 2.
    int Progressions(ProgressionStatus status) {
        return static_cast<int>(std::count_if(events().begin(), events().end(), [&](const auto& e) {
            return e.kind == platform::sdk::AnalyticsEventKind::Progression && e.status == status;
        }));
    }
    // Matches the whole text and only lines of Error level; the same words logged at another level
    // do not count.
    bool Logged(const std::string& text) {
        for (const platform::LogLine& line : platform::Log::Lines())
            if (line.level == platform::LogLevel::Error && line.text == text) return true;
        return false;
    }
};

TEST_F(DistractionPoints, SettingOffSwitchesHerStartListsEachAfterItsDelay) {
    GameObject* shown = Prop("Shown", false);
    GameObject* hidden = Prop("Hidden", true);
    auto* item = Prop("Item", true)->AddComponent<InteractableItem>();
    GameObject* chair = hub->environmentUtility->brokenChair.get();
    ASSERT_NE(chair, nullptr);
    // Off beforehand, so that an entry wrongly resolved to the shared chair would switch it on and
    // fail the last check.
    chair->SetActive(false);
    auto* point = MakePoint("Point", 30);
    point->objectsToEnableOnNavStart = {shown};
    point->timeForEnableObjectsOnNavStart = {0.5f};
    point->objectsToDisableOnNavStart = {hidden};
    point->timeForDisableObjectsOnNavStart = {0};
    point->itemsToDisableInteractionOnNavStart = {item};
    point->timeForDisableInteractionOnNavStart = {1};
    point->enemyObjectsToEnableOnNavStart = {EnemyHoldingItems::swellFingers, EnemyHoldingItems::BrokenChair};
    point->timeForEnableEnemyObjectsOnNavStart = {0.5f, 0};

    Start(point);
    EXPECT_TRUE(navigator().isDistracted);
    // At 0.3 s only the entries with delay 0 have run: hidden is off, while shown, the swollen
    // fingers and the item are unchanged.
    world().Step(0.3);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(item->isInteractable);
    EXPECT_FALSE(HeldProp(EnemyHoldingItems::swellFingers).activeSelf());
    world().Step(0.3);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(HeldProp(EnemyHoldingItems::swellFingers).activeSelf());
    EXPECT_TRUE(item->isInteractable);
    // Now about 1.1 s after the start, past the item's delay of 1 s.
    world().Step(0.5);
    EXPECT_FALSE(item->isInteractable);
    EXPECT_FALSE(chair->activeSelf()) << "on the way a BrokenChair entry indexes her held props, not the shared chair";
}

// The arrival lists differ from the start lists in two ways: a BrokenChair entry means the chair
// of the environment utility, and an object's delay is looked up by its first occurrence in the
// list.
TEST_F(DistractionPoints, OnArrivalTheBrokenChairIsTheScenesAndARepeatedObjectWaitsItsFirstDelay) {
    GameObject* lamp = Prop("Lamp", false);
    auto* item = Prop("Item", true)->AddComponent<InteractableItem>();
    item->isInteractable = false;
    GameObject* chair = hub->environmentUtility->brokenChair.get();
    ASSERT_NE(chair, nullptr);
    chair->SetActive(false);
    auto* point = MakePoint("Point", 30);
    // Both entries name the same lamp, with delays 0.5 and 5. Looking the delay up by object finds
    // position 0 twice, so both run at 0.5 s.
    point->objectsToEnableOnNavEnd = {lamp, lamp};
    point->timeForEnableObjectsOnNavEnd = {0.5f, 5.0f};
    point->itemsToEnableInteractionOnNavEnd = {item};
    point->timeForEnableInteractionOnNavEnd = {1.0f};
    point->enemyObjectsToEnableOnNavEnd = {EnemyHoldingItems::BrokenChair, EnemyHoldingItems::mouseTrap};
    point->timeForEnableEnemyObjectsOnNavEnd = {0.2f, 0.4f};
    Start(point);
    // Longer than the chair, mouse trap, item and first lamp delays, so a countdown begun at the
    // start instead of on arrival would already have shown.
    world().Step(2);
    EXPECT_FALSE(chair->activeSelf()) << "nothing of the arrival before she arrives";

    Reach(point);
    EXPECT_FALSE(Armed(point));
    world().Step(0.3);
    EXPECT_TRUE(chair->activeSelf());
    EXPECT_TRUE(Logged("Enabling Object"));
    EXPECT_FALSE(HeldProp(EnemyHoldingItems::mouseTrap).activeSelf());
    EXPECT_FALSE(lamp->activeSelf());
    world().Step(0.3);
    EXPECT_TRUE(HeldProp(EnemyHoldingItems::mouseTrap).activeSelf());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(item->isInteractable);
    // Both lamp entries have run by now. With the lamp switched off by hand, an entry that waited
    // its own 5 s would switch it on again before the final check, about 6.1 s after arrival.
    lamp->SetActive(false);
    world().Step(0.5);
    EXPECT_TRUE(item->isInteractable);
    world().Step(5);
    EXPECT_FALSE(lamp->activeSelf()) << "the second entry waited its first occurrence's delay, not its own";
}

// A level can bring its own copy of a scene object and configure points with that copy.
// GetActualObject maps an entry to the object it stands for, and the second half of the test shows
// that an arrival acts on the mapped object.
TEST_F(DistractionPoints, ALevelCopyStandsForTheSceneObjectItConfigured) {
    GameObject* table = Prop("SceneTable", true);
    auto* tableItem = table->AddComponent<InteractableItem>();
    tableItem->isInteractable = false;
    GameObject* copyObject = Prop("LevelTable", true);
    auto* copy = copyObject->AddComponent<InteractableItem>();
    copy->isLevelObject = true;
    copy->isInteractable = false;
    // This link, together with isLevelObject, makes the copy stand for the table. It is a
    // Transform, from which both the table's object and its item component are found.
    copy->referringGameObject = &table->transform();
    GameObject* plain = Prop("Plain", true);
    GameObject* own = Prop("OwnItem", true);
    auto* ownItem = own->AddComponent<InteractableItem>();
    auto* point = MakePoint("Point", 30);

    const struct {
        const char* what;
        GameObject* entry;
        GameObject* actual;
    } objects[] = {
        {"a plain object", plain, plain},
        {"an interactable of the scene", own, own},
        {"a level copy", copyObject, table},
        {"nothing", nullptr, nullptr},
    };
    for (const auto& c : objects) EXPECT_EQ(point->GetActualObject(c.entry), c.actual) << c.what;
    EXPECT_EQ(point->GetActualObject(copy), tableItem);
    EXPECT_EQ(point->GetActualObject(ownItem), ownItem);
    // The cast picks the InteractableItem overload; the GameObject overload got its null from the
    // table above.
    EXPECT_EQ(point->GetActualObject(static_cast<InteractableItem*>(nullptr)), nullptr);

    // The lists name only the copy, yet the table is switched off and its item made interactable,
    // while the copy keeps its own state.
    point->objectsToDisableOnNavEnd = {copyObject};
    point->timeForDisableObjectsOnNavEnd = {0};
    point->itemsToEnableInteractionOnNavEnd = {copy};
    point->timeForEnableInteractionOnNavEnd = {0};
    Start(point);
    Reach(point);
    world().Step(0.1);
    EXPECT_FALSE(table->activeSelf());
    EXPECT_TRUE(copyObject->activeSelf());
    EXPECT_TRUE(tableItem->isInteractable);
    EXPECT_FALSE(copy->isInteractable);
}

// Sight is governed by three things checked together: the volume's collider, the static flag
// LineOfSight::deactive, and the two fields that remember the player. Only a start that turns
// sight off clears those two fields.
TEST_F(DistractionPoints, SightOffOnTheWayForgetsThePlayerAndOffOnArrivalDoesNot) {
    LineOfSight& sight = *teacher().alert->lineOfSight;
    // Added by the test to give the sight a volume whose enabled state can be watched.
    auto* volume = sight.gameObject().AddComponent<platform::SphereCollider>();
    volume->SetIsTrigger(true);
    sight.isPlayerInLineOfSight = sight.foundPlayer = true;
    auto* blind = MakePoint("BlindPoint", 30);
    Start(blind);
    EXPECT_FALSE(sight.isPlayerInLineOfSight);
    EXPECT_FALSE(sight.foundPlayer);
    EXPECT_FALSE(volume->enabled());
    EXPECT_TRUE(LineOfSight::deactive);
    // The start has just cleared both fields, so they are set again; otherwise their being false
    // after arrival would prove nothing.
    sight.isPlayerInLineOfSight = sight.foundPlayer = true;
    Reach(blind);
    EXPECT_TRUE(sight.isPlayerInLineOfSight);
    EXPECT_TRUE(sight.foundPlayer);
    EXPECT_TRUE(LineOfSight::deactive);

    TeacherTo(0);
    auto* watchful = MakePoint("WatchfulPoint", 40);
    // Keeps her sight on while she is on her way only. On arrival it goes off again, as the last
    // two checks show.
    watchful->shouldDetectOnStartNavigation = true;
    Start(watchful);
    EXPECT_TRUE(volume->enabled());
    EXPECT_FALSE(LineOfSight::deactive);
    EXPECT_TRUE(sight.isPlayerInLineOfSight) << "switching sight on keeps who is inside";
    Reach(watchful);
    EXPECT_FALSE(volume->enabled());
    EXPECT_TRUE(LineOfSight::deactive);
}

TEST_F(DistractionPoints, TheHudTheHintsAndTheTrayGoAwayOnlyInThePhaseThatSaysSo) {
    const struct {
        bool offOnStart, offOnReach;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    float x = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("off on start ") + (c.offOnStart ? "yes" : "no") + ", off on reach " +
                     (c.offOnReach ? "yes" : "no"));
        // Everything is shown again at the top of each round, since the previous case may have
        // left it hidden.
        hud->ToggleHudItems(true);
        hud->ToggleInventoryTrayCanvas(true);
        hub->hintManager->hintPanel->SetActive(true);
        auto* point = MakePoint("Point" + std::to_string(static_cast<int>(x)), x);
        point->shouldDisableHudOnNavStart = c.offOnStart;
        point->shouldDisableHud = c.offOnReach;
        Start(point);
        EXPECT_EQ(Shown("HUD/HUDItems"), !c.offOnStart);
        EXPECT_EQ(TrayShown(), !c.offOnStart);
        EXPECT_EQ(hub->hintManager->hintPanel->activeSelf(), !c.offOnStart);
        // Only the hint panel is put back by hand, so that the checks after Reach show whether the
        // arrival hides it. HUD items and tray are not: in the first case they are off after the
        // start, and an arrival without shouldDisableHud is expected to bring them back.
        hub->hintManager->hintPanel->SetActive(true);
        Reach(point);
        EXPECT_EQ(Shown("HUD/HUDItems"), !c.offOnReach);
        EXPECT_EQ(TrayShown(), !c.offOnReach);
        EXPECT_EQ(hub->hintManager->hintPanel->activeSelf(), !c.offOnReach);
        // She leaves the old point and the next stands 10 further along, at 30, 40 and 50, so she
        // is never already inside the one being switched on.
        TeacherTo(0);
        x += 10;
    }
}

TEST_F(DistractionPoints, AFullScreenArrivalNarrowsThePlayersViewAndStopsHimForGood) {
    platform::Camera& view = PlayerCamera();
    GameObject& reaction = *teacher().cameraForFullScreenReaction;
    EXPECT_FALSE(reaction.activeSelf());
    auto* point = MakePoint("Point", 30);
    point->shouldSecondaryCameraLargeOnReach = true;
    point->shouldLevelComplete = true;
    // Far longer than the test runs, so the level end itself never comes between the arrival and
    // the checks.
    point->waitToCompleteLevel = 100;
    Start(point);
    EXPECT_FALSE(reaction.activeSelf());
    EXPECT_TRUE(hub->IsInputAllowed);

    Reach(point);
    EXPECT_TRUE(reaction.activeSelf());
    EXPECT_EQ(view.fieldOfView, 1);
    EXPECT_FALSE(hub->IsInputAllowed);
    EXPECT_FALSE(Shown("HUD/HUDItems"));
    EXPECT_FALSE(TrayShown());
    // Calls the navigator's hand-back directly. The far clip plane of 35 shows that it ran, so the
    // field of view still being 1 is a result and not a call that did nothing.
    navigator().ReduceCamera();
    EXPECT_EQ(view.farClipPlane, 35);
    EXPECT_EQ(view.fieldOfView, 1) << "the routine's hand-back restores only the far clip plane";
}

// The counterpart to the full-screen arrival: the start flag switches on the same reaction camera,
// but HUD, input and the player's field of view stay as they were.
TEST_F(DistractionPoints, AFullScreenStartShowsHerReactionCameraAndLeavesThePlayerAlone) {
    // Read before the start, so the check does not depend on the scene's own value.
    const float fieldOfView = PlayerCamera().fieldOfView;
    auto* point = MakePoint("Point", 30);
    point->shouldSecondaryCameraLargeOnStart = true;
    Start(point);
    EXPECT_TRUE(teacher().cameraForFullScreenReaction->activeSelf());
    EXPECT_TRUE(Shown("HUD/HUDItems"));
    EXPECT_TRUE(hub->IsInputAllowed);
    EXPECT_EQ(PlayerCamera().fieldOfView, fieldOfView);
}

TEST_F(DistractionPoints, HerLinesPlayAfterTheirWaitsAndEachPhaseStartsTheCountdownOver) {
    auto* point = MakePoint("Point", 30);
    point->startDialogue = AudioClip{"TeacherHum"};
    point->waitToPlayStartDialogue = 0.5f;
    point->endDialogue = AudioClip{"TeacherOuch"};
    point->waitToPlayEndDialogue = 0.3f;
    point->animationOnReachNavigationPoint = Enemy_States::HandStuckInMouseTrap;
    // 47 is the start value a restart copies into the countdown and 3 is a countdown nearly run
    // out, so finding 47 afterwards can only mean a restart.
    navigator().remainingTimeValue = 47;
    navigator().remainingTimeToMoveToPlayer = 3;
    Start(point);
    // No level is built, so the navigator's own start value stands in for the level's.
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, 47);
    // The start line waits 0.5 s: not yet there at 0.3, playing at 0.6. The end line's 0.3 s
    // counts from arrival in the same way, checked at 0.2 and 0.4.
    world().Step(0.3);
    EXPECT_NE(Line(), "TeacherHum");
    world().Step(0.3);
    EXPECT_EQ(Line(), "TeacherHum");

    // Run down once more, or the 47 left by the start would hide a missing restart on arrival.
    navigator().remainingTimeToMoveToPlayer = 3;
    Reach(point);
    EXPECT_EQ(navigator().remainingTimeToMoveToPlayer, 47);
    // The arrival pose is taken at once; only the spoken line waits.
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::HandStuckInMouseTrap));
    world().Step(0.2);
    EXPECT_EQ(Line(), "TeacherHum");
    world().Step(0.2);
    EXPECT_EQ(Line(), "TeacherOuch");
}

TEST_F(DistractionPoints, AReleasingPointHandsHerBackAfterHerStayAndAnotherKeepsHer) {
    auto* releasing = MakePoint("ReleasingPoint", 30);
    releasing->shouldContinueMovementOnReachNavigation = true;
    releasing->timeForDoingTask = 2;
    Start(releasing);
    Reach(releasing);
    // Her stay of 2 s counts from arrival: at 1.9 s she is still held, at 2.1 s the navigator has
    // dropped both the distraction and its reference to the point.
    world().Step(1.9);
    EXPECT_TRUE(navigator().isDistracted);
    world().Step(0.2);
    EXPECT_FALSE(navigator().isDistracted);
    EXPECT_EQ(navigator().distractPoint.get(), nullptr);

    TeacherTo(0);
    auto* keeping = MakePoint("KeepingPoint", 40);
    // The same stay but without the flag that releases her. The time alone does not let her go,
    // even after 10 s.
    keeping->timeForDoingTask = 2;
    Start(keeping);
    Reach(keeping);
    world().Step(10);
    EXPECT_TRUE(navigator().isDistracted) << "she stays at a point that does not release her";
    EXPECT_EQ(navigator().distractPoint.get(), keeping);
}

// A release is a delayed call on the navigator, so a chase that cancels those calls leaves her
// distracted with nothing pending to free her. Resuming after the chase has to arm the point
// again, so that a second arrival can schedule a new release.
TEST_F(DistractionPoints, AChaseDropsTheReleaseAndHerNextArrivalPlaysTheWholeReactionAgain) {
    auto* point = MakePoint("Point", 30);
    point->shouldContinueMovementOnReachNavigation = true;
    point->timeForDoingTask = 2;
    point->animationOnReachNavigationPoint = Enemy_States::Sit;
    point->enemyObjectsToEnableOnNavEnd = {EnemyHoldingItems::newsPaper};
    point->timeForEnableEnemyObjectsOnNavEnd = {0};
    Start(point);
    Reach(point);
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Sit));

    // The chase cancels every delayed call of the navigator, and the release with them.
    teacher().isAlert = true;
    navigator().CancelInvoke();
    // Takes her off the point so that the later Reach enters the trigger anew. The 3 s that follow
    // exceed her stay of 2 s, so a release that survived the cancelling would have freed her.
    TeacherTo(0);
    world().Step(3);
    EXPECT_TRUE(navigator().isDistracted);
    teacher().isAlert = false;
    // Keeps the same point as her target and enables its trigger, which the first arrival had
    // disabled; without that the next Reach would go unnoticed.
    navigator().StartMovementAfterChaseEnd();
    EXPECT_TRUE(Armed(point));
    EXPECT_EQ(navigator().distractPoint.get(), point);
    EXPECT_FALSE(HeldProp(EnemyHoldingItems::newsPaper).activeSelf()) << "taking her up again hides her props";

    Reach(point);
    world().Step(0.1);
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Sit));
    EXPECT_TRUE(HeldProp(EnemyHoldingItems::newsPaper).activeSelf());
    // About 2.2 s after the second arrival, past the 2 s stay.
    world().Step(2.1);
    EXPECT_FALSE(navigator().isDistracted) << "the second arrival scheduled its release again";
}

TEST_F(DistractionPoints, SwitchingAReachedPointOnAgainStartsItButLeavesItsTriggerOff) {
    auto* point = MakePoint("Point", 30);
    point->waitTimeBeforeAction = 1;
    point->animationOnStartNavigation = Enemy_States::Walk;
    point->animationOnReachNavigationPoint = Enemy_States::Sit;
    Start(point);
    // Start only switches the point on here; this step runs out its wait of 1 s, so that she is
    // under way before Reach.
    world().Step(1.1);
    Reach(point);
    TeacherTo(0);
    point->gameObject().SetActive(false);

    // A pose that belongs to neither phase, so the later Walk can only come from the new start.
    Pose(Enemy_States::Idle);
    point->gameObject().SetActive(true);
    world().Step(0.9);
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Idle));
    world().Step(0.2);
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Walk)) << "a new start after the wait";
    EXPECT_EQ(navigator().distractPoint.get(), point);
    // Activation repeats the start but does not enable the trigger; in the chase test it was the
    // navigator that did so.
    EXPECT_FALSE(Armed(point));
    // She stands on the point again, yet an arrival would have set Sit.
    Reach(point);
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::Walk)) << "no second arrival through a trigger left off";
}

// --- level end ------------------------------------------------------------------------

struct LevelEndCase {
    // Also the test's name in the instantiation below, so it has to be unique and made of letters,
    // digits or underscores.
    const char* what;
    bool complete, fail, pointOffAfterArrival;
    // The number of progression events expected once both waits are over; wins also decides what
    // isLevelCompleted should be.
    int wins, fails;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelEndCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const LevelEndCase& c, std::ostream* os) { *os << c.what; }

// A fixture type of its own, because the parameter belongs only to the level end tests while the
// helpers are shared with the plain ones.
class DistractionLevelEnd : public DistractionPoints, public ::testing::WithParamInterface<LevelEndCase> {};

TEST_P(DistractionLevelEnd, ArrivalEndsTheLevelAfterItsWait) {
    const LevelEndCase& c = GetParam();
    auto* point = MakePoint("Point", 30);
    point->shouldLevelComplete = c.complete;
    point->waitToCompleteLevel = 2;
    point->shouldLevelFail = c.fail;
    // The failure would come first, so a failure scheduled beside the win would show.
    point->waitToFailLevel = 1.5f;
    point->failCase = LevelFailCase::PrankDetected;
    Start(point);
    Reach(point);
    if (c.pointOffAfterArrival) point->gameObject().SetActive(false);
    // At 1.4 s neither wait is over. The next step reaches 2.2 s, past the failure's 1.5 s and the
    // win's 2 s, so whatever was scheduled has been reported by then.
    world().Step(1.4);
    EXPECT_EQ(Progressions(ProgressionStatus::Complete), 0);
    EXPECT_EQ(Progressions(ProgressionStatus::Fail), 0);
    world().Step(0.8);
    EXPECT_EQ(Progressions(ProgressionStatus::Complete), c.wins);
    EXPECT_EQ(Progressions(ProgressionStatus::Fail), c.fails);
    EXPECT_EQ(hud->isLevelCompleted, c.wins == 1);
}

// After the name, each row gives complete, fail, pointOffAfterArrival, wins and fails. With both
// ends set only the win is reported. Switching the point off after arrival leaves a pending win
// running but drops a pending failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistractionLevelEnd,
    ::testing::Values(LevelEndCase{"Win", true, false, false, 1, 0}, LevelEndCase{"Fail", false, true, false, 0, 1},
                      LevelEndCase{"BothSetOnlyWins", true, true, false, 1, 0},
                      LevelEndCase{"TheWinOutlivesThePoint", true, false, true, 1, 0},
                      LevelEndCase{"TheFailureGoesWithThePoint", false, true, true, 0, 0}),
    [](const ::testing::TestParamInfo<LevelEndCase>& info) { return std::string(info.param.what); });

// --- the points that do more ----------------------------------------------------------

TEST_F(DistractionPoints, AFadingPointPlacesHerWhileTheScreenIsDarkAndLeavesHerNavigatorOff) {
    auto* image = Prop("Fade", true)->AddComponent<platform::Image>();
    // Fully transparent at first, so the rising alpha measures how far the fade has come.
    image->color = Color{0, 0, 0, 0};
    GameObject* spot = Prop("Spot", true);
    // Position and turn are both set, since the teleport has to copy both; she is checked against
    // x 12, z -4 and a heading of 90 degrees.
    spot->transform().SetPosition({12, 0, -4});
    spot->transform().SetEulerAngles({0, 90, 0});
    GameObject* dark = Prop("DarkOnly", false);
    auto* point = MakePoint<RedirectEnemyToMeUpdated>("FadePoint", 30);
    point->fadingImage = image;
    point->positionOnRedirectStart = &spot->transform();
    point->enableObjectsDuringFading = {dark};
    point->waitTimeBeforeAction = 1;
    const Vector3 before = hub->neighbor->transform().position();

    point->gameObject().SetActive(true);
    world().Step(0.3);
    // Part of the way through the fade, when she must not have moved yet.
    EXPECT_GT(image->color.a, 0.1f);
    EXPECT_LT(image->color.a, 0.95f);
    EXPECT_EQ(hub->neighbor->transform().position(), before);
    // The navigator going off marks the frame of the teleport. Stopping on that very frame lets
    // the waits below count from it; the limit of 300 frames ends the loop if the screen never
    // gets dark.
    for (int frame = 0; frame < 300 && navigator().enabled(); ++frame) Frames(1);
    ASSERT_FALSE(navigator().enabled()) << "the screen never went dark";
    EXPECT_GE(image->color.a, 0.95f);
    const Vector3 at = hub->neighbor->transform().position();
    EXPECT_NEAR(at.x, 12, 0.01f);
    EXPECT_NEAR(at.z, -4, 0.01f);
    EXPECT_NEAR(hub->neighbor->transform().eulerAngles().y, 90, 0.1f);
    EXPECT_TRUE(teacher().NavAgent->enabled());
    EXPECT_TRUE(dark->activeSelf());
    EXPECT_FALSE(navigator().isDistracted);

    // The point's wait of 1 s is checked 0.9 and 1.1 s after the teleport. Counted from the switch
    // it would end earlier, by the length of the fade.
    world().Step(0.9);
    EXPECT_FALSE(navigator().isDistracted) << "the start waits from the teleport, not from the switch";
    world().Step(0.2);
    EXPECT_TRUE(navigator().isDistracted);
    // Time for the screen to clear again. The navigator component stays off even then, although
    // she counts as distracted.
    world().Step(3);
    EXPECT_LE(image->color.a, 0.0f);
    EXPECT_FALSE(navigator().enabled());
}

TEST_F(DistractionPoints, TheHairPointsHideAndShowHerPictureInPicture) {
    GameObject& pip = *teacher().secondaryCamera;
    pip.SetActive(true);
    auto* hair = MakePoint<HairColorRedirection>("HairPoint", 30);
    // Switched on without Start, so the check below runs before a single frame has passed; the
    // frames follow afterwards.
    hair->gameObject().SetActive(true);
    EXPECT_FALSE(pip.activeSelf()) << "hidden as soon as the point is switched on";
    Frames(2);
    Reach(hair);
    EXPECT_TRUE(pip.activeSelf());

    TeacherTo(0);
    // The reverse of the hair point: the picture stays while she is on her way and is hidden on
    // arrival.
    auto* bath = MakePoint<RedirectToBathroom>("BathPoint", 40);
    bath->animationOnReachNavigationPoint = Enemy_States::TakeBath;
    bath->coloredHairMaterial = platform::Material{"TeacherFace"};
    Start(bath);
    EXPECT_TRUE(pip.activeSelf());
    Reach(bath);
    EXPECT_FALSE(pip.activeSelf());
    ASSERT_TRUE(teacher().bodyMesh);
    EXPECT_EQ(teacher().bodyMesh->material().name(), "TeacherFace") << "her hair takes the colour";
    EXPECT_EQ(Pose(), static_cast<int>(Enemy_States::TakeBath)) << "and then the whole arrival of a point";
}

TEST_F(DistractionPoints, TheManagerShowsAGroupAfterEachWaitAndStopsOnlyWhatIsPending) {
    const auto point = [&](const std::string& name) {
        auto* p = MakePoint(name, 30);
        p->waitTimeBeforeAction = 1000;  // shown, never started
        return p;
    };
    RedirectToMe* a1 = point("A1");
    RedirectToMe* a2 = point("A2");
    RedirectToMe* b = point("B");
    auto* manager = Prop("Points", true)->AddComponent<RedirectPointsManager>();
    // Each entry holds a group, a point and its wait. Groups can be interleaved in the list, as A,
    // B, A here, and a call picks out the entries of its own group.
    manager->redirectPoints = {{SubIdentity::A, a1, 1}, {SubIdentity::B, b, 1.5f}, {SubIdentity::A, a2, 2}};

    // Scene events call it by name with the group's number.
    const platform::MethodInfo* show = manager->GetType().FindMethod("ShowRedirectPoint");
    ASSERT_NE(show, nullptr);
    // Goes through the reflected method with a plain int, which has to convert to SubIdentity; the
    // next call uses the typed method directly.
    show->call(manager, platform::MethodArg{static_cast<int>(SubIdentity::A)});
    manager->ShowRedirectPoint(SubIdentity::B);
    EXPECT_TRUE(manager->isRoutineRunning);
    world().Step(0.5);
    manager->StopRedirectPoint(SubIdentity::A);
    // The flag goes false although B's show is still pending, so it cannot be used to tell whether
    // a particular group is running.
    EXPECT_FALSE(manager->isRoutineRunning) << "one flag for every group";
    // 2.5 s after the shows began, past the waits of 1, 1.5 and 2 s. Only b appears, because A was
    // stopped at 0.5 s.
    world().Step(2);
    EXPECT_FALSE(a1->gameObject().activeSelf());
    EXPECT_FALSE(a2->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf()) << "another group's show went on";

    manager->ShowRedirectPoint(SubIdentity::A);
    world().Step(1.1);
    EXPECT_TRUE(a1->gameObject().activeSelf());
    // Stopped at 1.1 s, between a1's wait of 1 s and a2's of 2 s, so one point of the group is
    // already out and the other still pending.
    manager->StopRedirectPoint(SubIdentity::A);
    world().Step(1.5);
    EXPECT_TRUE(a1->gameObject().activeSelf()) << "a show that has passed is not undone";
    EXPECT_FALSE(a2->gameObject().activeSelf());

    // Hiding takes a single point and works at once; it is the way to take back what
    // StopRedirectPoint leaves showing.
    manager->HideRedirectPointt(a1);
    EXPECT_FALSE(a1->gameObject().activeSelf());
}

}  // namespace
