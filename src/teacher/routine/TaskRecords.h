#pragma once

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"

/// One teacher task of a level: the task for the n-th slot of her routine (counted from 1).
struct EnemyTasksInLevel {
    PL_RECORD(EnemyTasksInLevel, taskName, taskNumberInSequence)
    TaskName taskName = TaskName::None;
    int taskNumberInSequence = 0;
};
