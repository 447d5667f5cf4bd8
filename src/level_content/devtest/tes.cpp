/*
 * Contains just the component's registration with the platform.
 */
#include "level_content/devtest/tes.h"

#include "platform/core/Register.h"

PL_REGISTER(tes)
