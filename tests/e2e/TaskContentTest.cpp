#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Enum.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/LevelScene.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/TaskMeta.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

/// The shipped teacher, her task kinds and the task templates the shipped levels and task kinds
/// name. The teacher picks a task by name and creates "Tasks/" + that name, so a name without a
/// template, a task kind or an animator state leaves her standing in her last pose.
class TaskContent : public LevelScene {
public:
    TaskContent() { shippedHouse = true; }
    void SetUp() override {
        LevelScene::SetUp();
        if (HasFatalFailure()) return;
        LoadGamePlay();
        if (HasFatalFailure()) return;
        if (GameObject* levelSpawner = SpawnerObject()) levelSpawner->SetActive(false);
        world().RunFrame();
        for (const auto& o : world().objects())
            if (!o->IsDestroyed())
                if (auto* found = o->GetComponent<TaskManager>()) manager = found;
        ASSERT_NE(manager, nullptr);
        for (const auto& o : world().objects())
            if (!o->IsDestroyed())
                if (auto* found = o->GetComponent<AnimationEvents>()) props = found;
        ASSERT_NE(props, nullptr);
    }

    /// The first task kind of that name, as the picker finds it.
    const TaskMeta* Meta(TaskName name) const {
        for (const Ref<TaskMeta>& meta : manager->allTasksMeta)
            if (meta && meta->taskName == name) return meta.get();
        return nullptr;
    }

    struct LevelTask {
        std::string level;
        std::string taskName;  // as written, so a misspelt name is reported as such
    };
    /// Every task entry of every level template under Levels/.
    std::vector<LevelTask> LevelTasks() const {
        std::vector<LevelTask> found;
        for (const std::string& path : content_->TemplatePaths()) {
            if (path.rfind("Levels/", 0) != 0) continue;
            const platform::Template* level = content_->LoadTemplate(path);
            if (!level) {
                ADD_FAILURE() << path << " does not load";
                continue;
            }
            for (const platform::Json& component : level->object.value("components", platform::Json::array()))
                for (const platform::Json& entry : component.value("enemyTasksInLevels", platform::Json::array()))
                    found.push_back({path, entry.value("taskName", std::string())});
        }
        return found;
    }

    /// Every task the game can create: those the levels name and those of the task kinds and their links.
    std::set<TaskName> AllTaskNames() const {
        std::set<TaskName> names;
        for (const LevelTask& entry : LevelTasks())
            if (auto name = platform::EnumParse<TaskName>(entry.taskName)) names.insert(*name);
        for (const Ref<TaskMeta>& meta : manager->allTasksMeta) {
            if (!meta) continue;
            for (TaskName name : {meta->taskName, meta->previousTask, meta->nextTask})
                if (name != TaskName::None) names.insert(name);
        }
        return names;
    }

    /// A fresh copy of the task's template, away from the teacher.
    Task* Create(TaskName name) {
        GameObject* created = world().Instantiate("Tasks/" + platform::EnumName(name));
        return created ? created->GetComponent<Task>() : nullptr;
    }

    TaskManager* manager = nullptr;
    AnimationEvents* props = nullptr;
};

TEST_F(TaskContent, EveryLevelTaskIsAKnownTaskKindOfTheTeacher) {
    const std::vector<LevelTask> entries = LevelTasks();
    ASSERT_FALSE(entries.empty());
    for (const LevelTask& entry : entries) {
        SCOPED_TRACE(entry.level + ": " + entry.taskName);
        auto name = platform::EnumParse<TaskName>(entry.taskName);
        ASSERT_TRUE(name) << "not a task name";
        EXPECT_NE(Meta(*name), nullptr) << "the teacher has no task kind of that name, so its slot stays empty";
    }
    for (const Ref<TaskMeta>& meta : manager->allTasksMeta) {
        ASSERT_TRUE(meta) << "a task kind reference reaches nothing";
        EXPECT_NE(meta->taskName, TaskName::None);
    }
}

TEST_F(TaskContent, EveryTaskTheGameCanPickHasATemplateThatPlaysIt) {
    const std::vector<Ref<GameObject>>& held = props->holdingItemsList;
    struct TimedObjects {
        const char* list;
        const std::vector<Ref<GameObject>>& objects;
        const std::vector<float>& times;
    };
    struct TimedProps {
        const char* list;
        const std::vector<EnemyHoldingItems>& items;
        const std::vector<float>& times;
    };
    for (TaskName name : AllTaskNames()) {
        const std::string text = platform::EnumName(name);
        SCOPED_TRACE(text);
        Task* task = Create(name);
        ASSERT_NE(task, nullptr) << "Tasks/" << text << " is missing or has no Task";
        EXPECT_EQ(platform::EnumName(task->taskName), text);
        EXPECT_EQ(task->gameObject().tag(), "WayPoint");
        auto* box = task->GetComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->enabled());
        EXPECT_TRUE(box->isTrigger());
        EXPECT_GT(task->timeForDoingTask, 0.0f);
        EXPECT_FALSE(task->shouldLevelComplete) << "a routine task never ends the level";

        for (const TimedObjects& timed : {
                 TimedObjects{"objectsToEnableOnNavStart", task->objectsToEnableOnNavStart,
                              task->timeForEnableObjectsOnNavStart},
                 TimedObjects{"objectsToDisableOnNavStart", task->objectsToDisableOnNavStart,
                              task->timeForDisableObjectsOnNavStart},
                 TimedObjects{"objectsToEnableOnNavEnd", task->objectsToEnableOnNavEnd,
                              task->timeForEnableObjectsOnNavEnd},
                 TimedObjects{"objectsToDisableOnNavEnd", task->objectsToDisableOnNavEnd,
                              task->timeForDisableObjectsOnNavEnd}}) {
            EXPECT_GE(timed.times.size(), timed.objects.size()) << timed.list << " has objects without a delay";
            for (const Ref<GameObject>& object : timed.objects) EXPECT_TRUE(object) << timed.list << " reaches nothing";
        }
        for (const TimedProps& timed : {
                 TimedProps{"enemyObjectsToEnableOnNavStart", task->enemyObjectsToEnableOnNavStart,
                            task->timeForEnableEnemyObjectsOnNavStart},
                 TimedProps{"enemyObjectsToDisableOnNavStart", task->enemyObjectsToDisableOnNavStart,
                            task->timeForDisableEnemyObjectsOnNavStart},
                 TimedProps{"enemyObjectsToEnableOnNavEnd", task->enemyObjectsToEnableOnNavEnd,
                            task->timeForEnableEnemyObjectsOnNavEnd},
                 TimedProps{"enemyObjectsToDisableOnNavEnd", task->enemyObjectsToDisableOnNavEnd,
                            task->timeForDisableEnemyObjectsOnNavEnd}}) {
            EXPECT_GE(timed.times.size(), timed.items.size()) << timed.list << " has props without a delay";
            // The navigator skips a prop past the end of her held-prop list without a word.
            for (EnemyHoldingItems item : timed.items) {
                const auto index = static_cast<std::size_t>(item);
                EXPECT_TRUE(index < held.size() && held[index])
                    << timed.list << ": the teacher holds no " << platform::EnumName(item);
            }
        }
    }
}

TEST_F(TaskContent, EveryTaskPointIsWithinAUnitOfTheHousesFloor) {
    // A destination farther from the mesh is refused: she would stand where she is and never arrive.
    platform::NavMeshSystem& nav = world().GetOrAddSystem<platform::NavMeshSystem>();
    int points = 0;
    for (const std::string& path : content_->TemplatePaths()) {
        if (path.rfind("Tasks/", 0) != 0) continue;
        GameObject* created = world().Instantiate(path);
        ASSERT_NE(created, nullptr) << path;
        platform::NavMeshHit hit;
        EXPECT_TRUE(nav.SamplePosition(created->transform().position(), hit, 1.0f)) << path;
        ++points;
    }
    EXPECT_GT(points, 0);
}

TEST_F(TaskContent, ChainLinksAgreeInBothDirections) {
    for (const Ref<TaskMeta>& meta : manager->allTasksMeta) {
        if (!meta) continue;
        SCOPED_TRACE(platform::EnumName(meta->taskName));
        if (meta->nextTask != TaskName::None) {
            const TaskMeta* next = Meta(meta->nextTask);
            ASSERT_NE(next, nullptr) << "the next task has no task kind";
            EXPECT_EQ(platform::EnumName(next->previousTask), platform::EnumName(meta->taskName));
        }
        if (meta->previousTask != TaskName::None) {
            const TaskMeta* previous = Meta(meta->previousTask);
            ASSERT_NE(previous, nullptr) << "the previous task has no task kind";
            EXPECT_EQ(platform::EnumName(previous->nextTask), platform::EnumName(meta->taskName));
        }
    }
}

TEST_F(TaskContent, EveryPoseATaskOrTheRoutineAsksForHasAStateInTheTeachersAnimator) {
    // The routine and the chase choose these themselves; the tasks choose the rest.
    std::set<Enemy_States> states{Enemy_States::Idle, Enemy_States::Walk, Enemy_States::Run, Enemy_States::Attack,
                                  Enemy_States::LookAround};
    std::set<Enemy_Face_States> faces{Enemy_Face_States::IdleFace};
    std::set<Enemy_Hold_Item_WithTwoHands> holds{Enemy_Hold_Item_WithTwoHands::OneItem};
    for (TaskName name : AllTaskNames()) {
        Task* task = Create(name);
        ASSERT_NE(task, nullptr) << platform::EnumName(name);
        states.insert({task->animationOnStartNavigation, task->animationOnReachNavigationPoint});
        faces.insert({task->faceAnimationOnStartNavigation, task->faceAnimationOnEndNavigation});
        holds.insert({task->enemyHoldItemsTwoHandsOnNavStart, task->enemyHoldItemsTwoHandsOnNavEnd});
    }

    auto* animator = world().CreateGameObject("AnimatorProbe")->AddComponent<platform::Animator>();
    animator->SetController({"Teacher"});
    ASSERT_NE(animator->runtimeController(), nullptr);
    // The driver writes layer weights by these indexes.
    for (AnimationLayerNames layer : platform::EnumValues<AnimationLayerNames>())
        EXPECT_EQ(animator->GetLayerIndex(platform::EnumName(layer)), static_cast<int>(layer));

    struct Parameter {
        const char* name;
        AnimationLayerNames layer;
        std::vector<std::pair<int, std::string>> values;
    };
    std::vector<Parameter> parameters{{"State", AnimationLayerNames::MainLayer, {}},
                                      {"FaceState", AnimationLayerNames::FaceLayer, {}},
                                      {"HoldItemTwoHandsState", AnimationLayerNames::TwoArmLayer, {}}};
    for (Enemy_States s : states) parameters[0].values.emplace_back(static_cast<int>(s), platform::EnumName(s));
    for (Enemy_Face_States f : faces) parameters[1].values.emplace_back(static_cast<int>(f), platform::EnumName(f));
    for (Enemy_Hold_Item_WithTwoHands h : holds)
        parameters[2].values.emplace_back(static_cast<int>(h), platform::EnumName(h));
    for (const Parameter& parameter : parameters)
        for (const auto& [value, state] : parameter.values) {
            animator->SetInteger(parameter.name, value);
            world().Step(0.05);
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(static_cast<int>(parameter.layer)).name, state)
                << parameter.name << " = " << value;
        }
}

TEST_F(TaskContent, EachLevelsTeacherSetsOffForTheTaskOfItsFirstSlot) {
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(number));
        platform::Log::Clear();
        Build(1, number);
        ASSERT_NE(level(), nullptr);
        TaskName first = TaskName::None;
        for (const EnemyTasksInLevel& entry : level()->enemyTasksInLevels)
            if (entry.taskNumberInSequence == 1) first = entry.taskName;
        ASSERT_NE(first, TaskName::None) << BuiltName() << " names no task for slot 1";
        PastLevelStart();
        auto* teacher = Object("Neighbour");
        ASSERT_NE(teacher, nullptr);
        auto* routine = teacher->GetComponent<WayPointMovement>();
        ASSERT_NE(routine, nullptr);
        ASSERT_TRUE(routine->nextTask) << "no task was created";
        EXPECT_EQ(platform::EnumName(routine->nextTask->taskName), platform::EnumName(first));
        EXPECT_FALSE(platform::Log::Contains("no task for slot"));
        // On her way in the task's walking state, or already there in its action (a level may
        // start her beside her first task).
        const std::string state = teacher->GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).name;
        EXPECT_THAT(state, ::testing::AnyOf(platform::EnumName(routine->nextTask->animationOnStartNavigation),
                                            platform::EnumName(routine->nextTask->animationOnReachNavigationPoint)));
    }
}

}  // namespace
