/*
 * Registers a component that holds two authored references and no logic.
 */
#include "teacher/hooks/TeacherIK.h"

#include "platform/animation/Animator.h"
#include "platform/core/Register.h"

PL_REGISTER(TeacherIK)
