/*
 * Makes the task-kind record that TaskManager picks from known to the engine.
 */
#include "teacher/routine/TaskMeta.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TaskMeta)
