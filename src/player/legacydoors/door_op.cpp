/*
 * Turns the door to a fixed local angle, so repeated calls don't add up.
 */
#include "player/legacydoors/door_op.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(door_op)

void door_op::open() {
    if (door) platform::Tween::LocalRotateTo(door->transform(), {0, 90, 0}, 1.0f);
}
