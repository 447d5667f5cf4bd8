/*
 * Holds only the registration of a component without logic.
 */
#include "level_content/devtest/testscript.h"

#include "platform/core/Register.h"

PL_REGISTER(testscript)
