/*
 * Registers the component with the platform and adds no behaviour.
 */
#include "level_content/devtest/MoveT.h"

#include "platform/core/Register.h"

PL_REGISTER(MoveT)
