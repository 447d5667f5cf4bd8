/*
 * Registers a component that only carries a scene reference and has no behaviour.
 */
#include "level_content/LinkEnvironmentUtility.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LinkEnvironmentUtility)
