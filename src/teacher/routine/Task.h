#pragma once

#include "teacher/TeacherEnums.h"
#include "teacher/routine/WayPoint.h"

/// One routine task of the teacher, created from the template "Tasks/" + its name.
class Task : public WayPoint {
    PL_COMPONENT(Task, WayPoint)
    PL_FIELDS(taskName, isIterative)

    /// Which routine task this is; equals the template's name.
    TaskName taskName = TaskName::None;
    /// Authored on the template; the picker reads the task kind's own flag instead.
    bool isIterative = false;
};
