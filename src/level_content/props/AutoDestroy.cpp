/*
 * Schedules its object's removal on enabling, treating a negative delay as zero.
 */
#include "level_content/props/AutoDestroy.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(AutoDestroy)

void AutoDestroy::OnEnable() { world().Destroy(&gameObject(), static_cast<float>(std::max(destroyTime, 0))); }
