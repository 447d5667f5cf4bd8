/*
 * Registers a component that only holds two audio source references.
 */
#include "level_content/devtest/EnvironmentSoundChange.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(EnvironmentSoundChange)
