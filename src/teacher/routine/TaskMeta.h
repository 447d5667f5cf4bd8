#pragma once

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"

/// One task kind the teacher can do in this level's house, with the tasks that must come before and after it.
class TaskMeta : public Behaviour {
    PL_COMPONENT(TaskMeta, Behaviour)
    PL_FIELDS(taskName, previousTask, nextTask, isIterative)

    TaskName taskName = TaskName::None;
    TaskName previousTask = TaskName::None;
    TaskName nextTask = TaskName::None;
    /// The task may be done again after it has been done once.
    bool isIterative = false;

    bool IsStandAlone() const { return previousTask == TaskName::None && nextTask == TaskName::None; }
};
