/*
 * Clears the line-of-sight switch, which is static and so outlives any scene.
 */
#include "teacher/TeacherState.h"

#include "teacher/AlertComponent.h"

void ResetTeacherState() { LineOfSight::deactive = false; }
