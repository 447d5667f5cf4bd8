/*
 * Chooses the next routine task and creates it from its template. GetNextTask first follows a
 * chain from the last created task, then looks for the level's entry for the new slot, and falls
 * back to a random draw. The list of created tasks is the memory behind all this: its last element
 * decides the chain, and its contents bar repeats in the draw. Start empties that list, so it has
 * to run before the first pick.
 */
#include "teacher/routine/TaskManager.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/TaskMeta.h"

PL_REGISTER(TaskManager)

void TaskManager::Start() { trackOfDoneTasks.clear(); }

void TaskManager::SetLevelSpecificTasks(std::vector<EnemyTasksInLevel> tasks) {
    specificTasksInLevel = std::move(tasks);
}

TaskMeta* TaskManager::Named(TaskName name) const {
    for (const Ref<TaskMeta>& meta : allTasksMeta)
        if (meta && meta->taskName == name) return meta.get();
    return nullptr;
}

TaskMeta* TaskManager::LevelEntryForSlot(int slot) const {
    for (const EnemyTasksInLevel& entry : specificTasksInLevel)
        if (entry.taskNumberInSequence == slot) return Named(entry.taskName);
    return nullptr;
}

bool TaskManager::NamedByLevel(TaskName name) const {
    for (const EnemyTasksInLevel& entry : specificTasksInLevel)
        if (entry.taskName == name) return true;
    return false;
}

bool TaskManager::CreatedBefore(TaskName name) const {
    for (const Ref<Task>& task : trackOfDoneTasks)
        if (task && task->taskName == name) return true;
    return false;
}

bool TaskManager::CheckTaskExistInDone(const TaskMeta& taskToCheck) const { return CreatedBefore(taskToCheck.taskName); }

// Tries as many random kinds as the list holds, with repeats possible, so null can come back
// although a suitable kind exists; an empty list gives null at once. Kinds belonging to a chain or
// named by the level are passed over, which keeps them for their own place.
TaskMeta* TaskManager::Draw(TaskName last, bool firstPick) const {
    const int n = static_cast<int>(allTasksMeta.size());
    for (int attempt = 0; attempt < n; ++attempt) {
        TaskMeta* meta = allTasksMeta[static_cast<std::size_t>(Random::Range(0, n))].get();
        if (!meta || !meta->IsStandAlone() || NamedByLevel(meta->taskName)) continue;
        // Nothing has been created yet, so the repeat checks below have nothing to compare with.
        if (firstPick) return meta;
        if (meta->taskName != last && (meta->isIterative || !CreatedBefore(meta->taskName))) return meta;
    }
    (void)CheckTaskPrefNearPlayerOnAILevelBase();
    return nullptr;
}

Task* TaskManager::GetNextTask() {
    taskToSend.Reset();
    TaskMeta* result = nullptr;
    if (trackOfDoneTasks.empty()) {
        // Raised before the lookup because level entries count from 1: the first call asks for
        // slot 1.
        ++taskNumber;
        TaskMeta* pick = LevelEntryForSlot(taskNumber);
        if (!pick) pick = Draw(TaskName::None, true);
        taskToSend = pick;
        // A pick that needs a predecessor yields the predecessor first. If slot 1 names B and B's
        // previousTask is A, A is created now, and the next call reaches B through A's nextTask
        // without opening slot 2.
        if (pick) result = pick->previousTask != TaskName::None ? Named(pick->previousTask) : pick;
    } else {
        const Task* last = trackOfDoneTasks.back().get();
        const TaskName lastName = last ? last->taskName : TaskName::None;
        const TaskMeta* lastMeta = Named(lastName);
        // A chain whose next task cannot be created ends here, so the routine moves on.
        const bool chainGoesOn = lastMeta && lastMeta->nextTask != TaskName::None &&
                                 world().content().HasTemplate("Tasks/" + platform::EnumName(lastMeta->nextTask));
        if (lastMeta && lastMeta->nextTask != TaskName::None && !chainGoesOn)
            platform::Log::Warning("TaskManager: no template Tasks/" + platform::EnumName(lastMeta->nextTask) +
                                   " for the task after " + platform::EnumName(lastName) + "; the chain ends");
        if (chainGoesOn) {
            // A chain fills one routine slot.
            for (const Ref<TaskMeta>& meta : allTasksMeta)
                if (meta && meta->taskName == lastName) taskToSend = Named(meta->nextTask);
            result = taskToSend.get();
        } else {
            ++taskNumber;
            TaskMeta* pick = LevelEntryForSlot(taskNumber);
            if (!pick) pick = Draw(lastName, false);
            // The predecessor is skipped when it is the task just created, since its condition is
            // already met.
            taskToSend = pick;
            if (pick)
                result = pick->previousTask == TaskName::None || pick->previousTask == lastName
                             ? pick
                             : Named(pick->previousTask);
        }
    }
    if (!result) {
        platform::Log::Warning("TaskManager: no task for slot " + std::to_string(taskNumber));
        return nullptr;
    }
    GameObject* created = world().Instantiate("Tasks/" + platform::EnumName(result->taskName));
    if (!created) return nullptr;
    // Beside the teacher rather than under her: a child would walk along with her, and she would
    // never reach it.
    created->transform().SetParent(transform().parent(), true);
    Task* task = created->GetComponent<Task>();
    if (!task) {
        platform::Log::Error("TaskManager: template Tasks/" + platform::EnumName(result->taskName) + " has no Task");
        return nullptr;
    }
    // Recorded only once the component is known to exist. The caller asks for the task's position
    // right after this, and the next call reads it as the last task.
    trackOfDoneTasks.push_back(task);
    return task;
}

// A null argument gives -1 even if the list holds an entry that reads as null.
int TaskManager::GetTaskNumberInSequence(const Task* task) const {
    for (std::size_t i = 0; i < trackOfDoneTasks.size(); ++i)
        if (trackOfDoneTasks[i].get() == task && task) return static_cast<int>(i);
    return -1;
}
