/*
 * Makes the component known to the platform, nothing more.
 */
#include "level_content/devtest/jghg.h"

#include "platform/core/Register.h"

PL_REGISTER(jghg)
