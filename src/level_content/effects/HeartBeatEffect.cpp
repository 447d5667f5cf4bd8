/*
 * Registers a component that holds distances and audio sources only.
 */
#include "level_content/effects/HeartBeatEffect.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(HeartBeatEffect)
