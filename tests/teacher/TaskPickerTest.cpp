/*
 * Checks how TaskManager draws the teacher's next task: from the level's slots, along a chain of
 * linked tasks, or from the stand-alone tasks, and what a draw gives when nothing fits. The
 * fixture registers one content template per task and links tasks through TaskMeta objects, then
 * runs a frame before the test adds metas of its own. Draws build on each other, because the
 * manager's taskNumber and trackOfDoneTasks carry over, so the order of the Next calls is part of
 * each test.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskManager.h"
#include "teacher/routine/TaskMeta.h"

namespace {

/// A house with a chain (grab, then place), two stand-alone tasks and the level's own task.
class TaskPicker : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager looks a template up as "Tasks/" plus the task's name, so these strings must
        // match the TaskName names exactly. A task left out here has a kind but no template, which
        // the last two tests rely on.
        for (const char* name : {"GrabNewsPaperFromGroundLevel", "PlaceNewsPaperOnTableLevel", "SitOnSofa1",
                                 "SitOnSofa2", "yawn"})
            w.content->AddTemplate(std::string("Tasks/") + name,
                                   std::string(R"({"object": {"name": ")") + name +
                                       R"(", "components": [{"type": "Task", "taskName": ")" + name + R"("}]}})");
        GameObject* teacher = w->CreateGameObject("Teacher");
        manager = teacher->AddComponent<TaskManager>();
        // The pair is linked in both directions, so a level entry that names the second half can
        // be led back to its head.
        Meta(TaskName::GrabNewsPaperFromGroundLevel, TaskName::None, TaskName::PlaceNewsPaperOnTableLevel);
        Meta(TaskName::PlaceNewsPaperOnTableLevel, TaskName::GrabNewsPaperFromGroundLevel, TaskName::None);
        w.Frame();
    }
    TaskMeta* Meta(TaskName name, TaskName previous, TaskName next, bool iterative = false) {
        auto* meta = w->CreateGameObject("Meta")->AddComponent<TaskMeta>();
        meta->taskName = name;
        meta->previousTask = previous;
        meta->nextTask = next;
        meta->isIterative = iterative;
        manager->allTasksMeta.push_back(meta);
        return meta;
    }
    // Turns a null task into None so that an empty draw compares like any other. This is no peek:
    // a successful call moves the manager on.
    TaskName Next() {
        Task* task = manager->GetNextTask();
        return task ? task->taskName : TaskName::None;
    }
    testing_support::TestWorld w;
    TaskManager* manager = nullptr;
};

TEST_F(TaskPicker, LevelTasksTakeTheirSlotsAndAChainFillsOneSlot) {
    Meta(TaskName::SitOnSofa1, TaskName::None, TaskName::None, true);
    // The level names the second half of the chain for slot 1 and a sofa task for slot 3.
    manager->SetLevelSpecificTasks({{TaskName::PlaceNewsPaperOnTableLevel, 1}, {TaskName::yawn, 3}});
    // Both yawn and SitOnSofa1 stand alone, but yawn is promised to slot 3, so the open slot 2 has
    // to go to the sofa.
    Meta(TaskName::yawn, TaskName::None, TaskName::None);

    EXPECT_EQ(Next(), TaskName::GrabNewsPaperFromGroundLevel) << "the chain starts from its head";
    EXPECT_EQ(manager->taskNumber, 1);
    EXPECT_EQ(Next(), TaskName::PlaceNewsPaperOnTableLevel);
    EXPECT_EQ(manager->taskNumber, 1) << "the chain fills one slot";
    EXPECT_EQ(Next(), TaskName::SitOnSofa1) << "slot 2 has no level entry: a stand-alone task not named by the level";
    EXPECT_EQ(Next(), TaskName::yawn);
    EXPECT_EQ(manager->taskNumber, 3);

    // Four tasks were drawn over three slots: grab and place share slot 1, so index 2 of the track
    // is SitOnSofa1 and belongs to slot 2.
    ASSERT_EQ(manager->trackOfDoneTasks.size(), 4u);
    EXPECT_EQ(manager->GetTaskNumberInSequence(manager->trackOfDoneTasks[2].get()), 2);
    EXPECT_EQ(manager->GetTaskNumberInSequence(nullptr), -1);
    // Created beside the teacher, where authored: she walks, the task stays.
    platform::Transform& task = manager->trackOfDoneTasks[0]->transform();
    EXPECT_EQ(task.parent(), manager->transform().parent());
    const platform::Vector3 authored = task.position();
    manager->transform().SetPosition(manager->transform().position() + platform::Vector3{3, 0, 3});
    EXPECT_EQ(task.position(), authored);
}

TEST_F(TaskPicker, ADoneTaskThatIsNotIterativeIsNotDrawnAgain) {
    // The fixture's chain is registered here too, yet neither half is drawn: without a level
    // entry, only a stand-alone task fills a slot.
    Meta(TaskName::SitOnSofa2, TaskName::None, TaskName::None);
    EXPECT_EQ(Next(), TaskName::SitOnSofa2);
    EXPECT_EQ(Next(), TaskName::None) << "nothing left to draw";
    EXPECT_TRUE(platform::Log::Contains("no task for slot 2"));
}

TEST_F(TaskPicker, AChainWhoseNextTaskHasNoTemplateEndsSoTheRoutineGoesOn) {
    // GrabCakeFromKitchen1's partner exists as a task kind but not as a template.
    Meta(TaskName::GrabCakeFromKitchen1, TaskName::None, TaskName::PlaceBlueCandleCakeOnTable);
    Meta(TaskName::PlaceBlueCandleCakeOnTable, TaskName::GrabCakeFromKitchen1, TaskName::None);
    Meta(TaskName::yawn, TaskName::None, TaskName::None);
    w.content->AddTemplate("Tasks/GrabCakeFromKitchen1",
                           R"({"object": {"name": "GrabCakeFromKitchen1", "components": [{"type": "Task", "taskName": "GrabCakeFromKitchen1"}]}})");
    manager->SetLevelSpecificTasks({{TaskName::GrabCakeFromKitchen1, 1}, {TaskName::yawn, 2}});
    EXPECT_EQ(Next(), TaskName::GrabCakeFromKitchen1);
    // This one call finds the partner's template missing, gives the chain up and moves on to slot
    // 2.
    EXPECT_EQ(Next(), TaskName::yawn) << "the next slot, not the missing half again and again";
    EXPECT_TRUE(platform::Log::Contains("no template Tasks/PlaceBlueCandleCakeOnTable"));
}

TEST_F(TaskPicker, AMissingTemplateYieldsNoTask) {
    Meta(TaskName::SitOnSofa3, TaskName::None, TaskName::None);
    // Asks the manager directly, because Next would hide the difference between a null task and
    // one named None. The failed draw must leave no entry in the track either.
    EXPECT_EQ(manager->GetNextTask(), nullptr);
    EXPECT_TRUE(manager->trackOfDoneTasks.empty());
}

}  // namespace
