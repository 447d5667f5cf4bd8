#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"
#include "teacher/routine/TaskRecords.h"

class Task;
class TaskMeta;

/// Picks the teacher's next routine task: the level's own tasks in their slots, chains of
/// linked tasks, then random stand-alone tasks, each created from "Tasks/" + its name.
class TaskManager : public Behaviour {
    PL_COMPONENT(TaskManager, Behaviour)
    PL_FIELDS(maxDistanceFromPlayer, taskNumber, allTasksMeta, specificTasksInLevel)

    /// Read by no behaviour.
    float maxDistanceFromPlayer = 100;
    /// Routine slots opened so far.
    int taskNumber = 0;
    /// Every task kind available in this level.
    std::vector<Ref<TaskMeta>> allTasksMeta;
    /// The level's ordered tasks.
    std::vector<EnemyTasksInLevel> specificTasksInLevel;
    /// Every task created in this level, oldest first; the last is the current one.
    std::vector<Ref<Task>> trackOfDoneTasks;
    /// The last pick.
    Ref<TaskMeta> taskToSend;

    void SetLevelSpecificTasks(std::vector<EnemyTasksInLevel> tasks);
    /// Picks and creates the next task; null (with a log line) when none can be picked or created.
    Task* GetNextTask();
    /// The task's position in the done list from 0; -1 when absent.
    int GetTaskNumberInSequence(const Task* task) const;
    bool CheckTaskExistInDone(const TaskMeta& taskToCheck) const;
    /// Always true.
    bool CheckTaskPrefNearPlayerOnAILevelBase() const { return true; }

    void Start() override;

private:
    TaskMeta* Named(TaskName name) const;
    TaskMeta* LevelEntryForSlot(int slot) const;
    bool NamedByLevel(TaskName name) const;
    TaskMeta* Draw(TaskName last, bool firstPick) const;
    bool CreatedBefore(TaskName name) const;
};
