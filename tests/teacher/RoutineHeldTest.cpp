// What takes her over holds her routine. Each state that takes her over (the catch, a chase, a
// hit, a stun, a trap, a distraction, her walk to the pupil, the level's end) is begun inside each
// step her routine can leave pending (a stay, the set-off after her walk to the pupil, the resume
// after a chase, a trap's recovery), a second or so before that step comes due: no step of her
// routine runs while the state lasts. In the shipped house, she standing in the hall.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>

#include "game_core/hud/HUD.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "player/items/ItemKinds.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/StunnModule.h"
#include "support/LevelScene.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/distraction/RedirectToMe.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/EnemyObserveableItem.h"
#include "teacher/senses/EnemyObservence.h"
#include "teacher/senses/LineOfSight.h"

namespace routine_held {
namespace {

float Flat(const Vector3& a, const Vector3& b) { return platform::Distance(Vector3{a.x, 0, a.z}, Vector3{b.x, 0, b.z}); }

constexpr Vector3 kHer{-2, 0, -5};
/// Far off in the garden, out of her view and her reach for the few seconds looked at.
constexpr Vector3 kPupilAway{-25, 0, -25};

class RoutineHeld : public LevelScene {
public:
    RoutineHeld() { shippedHouse = true; }

    void BuildPastIntro() {
        Build(1, 2);
        ASSERT_NE(level(), nullptr);
        PastLevelStart();
        for (int i = 0; i < 400 && navigator().isCameraEnlarged; ++i) world().Step(0.1);
        ASSERT_FALSE(navigator().isCameraEnlarged) << "the intro cutaway ended";
        agent().Warp(kHer);
        PlacePupil(kPupilAway);
        world().Step(1.1);
    }
    NeighbourController& teacher() { return *hub->neighbourController; }
    WayPointMovement& navigator() { return *hub->wayPointMovement; }
    platform::NavMeshAgent& agent() { return *teacher().NavAgent; }
    PlayerController& pupil() { return *hub->playerController; }
    int Pose() { return teacher().EnemyAnimator->GetInteger("State"); }
    void PlacePupil(Vector3 at) {
        pupil().transform().SetPosition(at);
        Frames(1);
    }
    /// A trap she steps into, which holds her `wait` seconds.
    void StepIntoTrap(float wait) {
        GameObject* object = world().CreateGameObject("Trap");
        object->transform().SetPosition(teacher().transform().position());
        auto* trap = object->AddComponent<Pranklore_5::Trap>();
        trap->itemName = ItemName::BEAR_TRAP;
        trap->waitTimeOnEncounterWithMe = wait;
        trap->animationOnReachPointAndEncounterItem = Enemy_States::FootStepInAnimalTrap;
        auto* observence = teacher().GetComponentInChildren<EnemyObservence>();
        ASSERT_NE(observence, nullptr);
        navigator().ActionsOnEncounterItem(trap, observence);
    }

    /// What shows a step of her routine running: a new task picked, the distraction let go, her
    /// task's trigger armed again, her agent sent to her task, her task's walk pose, or her agent
    /// asked to move while she is switched off.
    struct Routine {
        const Task* task = nullptr;
        std::size_t tasks = 0;
        bool distracted = false;
        bool taskArmed = false;
        Vector3 destination{0.0f};
        int pose = 0;
    };
    Routine Look() {
        Routine r;
        r.task = navigator().nextTask.get();
        r.tasks = navigator().taskManager->trackOfDoneTasks.size();
        r.distracted = navigator().isDistracted;
        if (r.task)
            if (auto* box = r.task->GetComponent<platform::BoxCollider>()) r.taskArmed = box->enabled();
        r.destination = agent().destination();
        r.pose = Pose();
        return r;
    }
    /// "" while nothing shows a step of her routine since `before`, else what did.
    std::string StepSince(const Routine& before) {
        const Routine now = Look();
        if (now.task != before.task || now.tasks != before.tasks) return "she took her next task";
        if (now.distracted != before.distracted) return "the distraction let her go";
        if (now.taskArmed && !before.taskArmed) return "she set off for her task again";
        const Vector3 taskAt = now.task ? now.task->transform().position() : Vector3{0.0f};
        if (now.task && Flat(now.destination, taskAt) < 0.5f && Flat(before.destination, taskAt) >= 0.5f)
            return "her agent was sent to her task";
        if (now.task && now.pose != before.pose && now.pose == static_cast<int>(now.task->animationOnStartNavigation) &&
            before.pose != now.pose)
            return "she took her task's walk pose";
        return "";
    }
};

/// A step of her routine left pending, due `due` seconds after it is set up.
struct Pending {
    const char* name;
    void (*setUp)(RoutineHeld&);
    RoutineStep step;
    double due;
};

/// A state that takes her over and the seconds it lasts at least.
struct State {
    const char* name;
    void (*begin)(RoutineHeld&);
    double lasts;
};

const Pending kPending[] = {
    {"AStay",
     [](RoutineHeld& t) {
         Task* task = t.navigator().nextTask.get();
         ASSERT_NE(task, nullptr);
         task->timeForDoingTask = 2.5f;
         t.agent().Warp(task->transform().position());
         t.Frames(1);
         t.navigator().DoActionOnEndNavigation(task);
     },
     RoutineStep::Stay, 2.5},
    {"ASetOffAfterHerWalkToThePupil",
     [](RoutineHeld& t) {
         // Close behind her, her sight off: she walks to him and stops, and does not see him.
         LineOfSight::deactive = true;
         t.PlacePupil(kHer + Vector3{-3, 0, 0});
         t.navigator().isMovingToPlayer = true;
         t.navigator().StartMovementToPlayer();
         for (int i = 0; i < 40 && !t.navigator().routineSteps().IsPending(RoutineStep::SetOff); ++i) t.world().Step(0.1);
         ASSERT_TRUE(t.navigator().routineSteps().IsPending(RoutineStep::SetOff))
             << "her walk to him ended";
         t.PlacePupil(kPupilAway);
     },
     RoutineStep::SetOff, 2.9},
    {"AResumeAfterAChase",
     [](RoutineHeld& t) {
         t.teacher().Alert(&t.pupil().gameObject(), false);
         t.Frames(1);
         t.teacher().OnPlayerEscapeTheRange();
     },
     RoutineStep::Resume, 5.0},
    {"ATrapsRecovery", [](RoutineHeld& t) { t.StepIntoTrap(2.5f); }, RoutineStep::Resume, 2.5},
};

const State kStates[] = {
    {"TheCatch", [](RoutineHeld& t) { t.teacher().onLevelFailed(); }, 3.5},
    {"AChase", [](RoutineHeld& t) { t.teacher().Alert(&t.pupil().gameObject(), true); }, 3.0},
    {"AHit", [](RoutineHeld& t) { t.teacher().EnemyActionsOnItemHitting(7); }, 6.5},
    {"AStun",
     [](RoutineHeld& t) {
         LineOfSight::deactive = true;
         t.PlacePupil(t.teacher().transform().position() + Vector3{0, 0, -9});
         ASSERT_NE(t.hub->stunnModule.get(), nullptr);
         t.hub->stunnModule->Stunned();
         ASSERT_TRUE(t.teacher().stunned) << "the gun caught her";
         t.PlacePupil(kPupilAway);
     },
     12.0},
    {"ATrap", [](RoutineHeld& t) { t.StepIntoTrap(6.0f); }, 5.5},
    {"ADistraction",
     [](RoutineHeld& t) {
         GameObject* object = t.world().CreateGameObject("Point");
         object->SetActive(false);
         object->transform().SetPosition(kHer + Vector3{3, 0, 2});
         auto* point = object->AddComponent<RedirectToMe>();
         point->animationOnStartNavigation = Enemy_States::Idle;
         t.navigator().DistractStart(point);
     },
     4.0},
    {"HerWalkToThePupil",
     [](RoutineHeld& t) {
         t.navigator().isMovingToPlayer = true;
         t.navigator().StartMovementToPlayer();
     },
     4.0},
    {"TheLevelsEnd", [](RoutineHeld& t) { t.hud->ShowLevelWin(); }, 6.0},
};

class HeldRoutine : public RoutineHeld, public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(HeldRoutine, NoStepOfHerRoutineRunsWhileTheStateHoldsHer) {
    const Pending& pending = kPending[std::get<0>(GetParam())];
    const State& state = kStates[std::get<1>(GetParam())];
    BuildPastIntro();
    if (HasFatalFailure()) return;
    pending.setUp(*this);
    if (HasFatalFailure()) return;
    world().Step(pending.due - 1.0);
    ASSERT_TRUE(navigator().routineSteps().IsPending(pending.step)) << "the step is still to come";
    const std::size_t warnings = platform::Log::Count("cannot set a destination");
    state.begin(*this);
    if (HasFatalFailure()) return;
    Frames(2);
    const Routine before = Look();
    for (double at = 0; at < state.lasts; at += 0.1) {
        world().Step(0.1);
        std::string step = StepSince(before);
        if (step.empty() && platform::Log::Count("cannot set a destination") != warnings)
            step = "her agent was sent while she is off";
        ASSERT_EQ(step, "") << at + 0.1 << " s into it";
    }
}

std::string CellName(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
    return std::string(kStates[std::get<1>(info.param)].name) + "Inside" + kPending[std::get<0>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryStateInsideEveryPendingStep, HeldRoutine,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kPending)),
                                            ::testing::Range<std::size_t>(0, std::size(kStates))),
                         CellName);

}  // namespace
}  // namespace routine_held
