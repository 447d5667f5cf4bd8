/*
 * Registers the component; it has no other code to define.
 */
#include "game_core/prototype/DummyTeacher.h"

#include "platform/core/Register.h"

PL_REGISTER(DummyTeacher)
