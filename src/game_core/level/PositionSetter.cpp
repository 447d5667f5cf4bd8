/*
 * Copies the position in LateUpdate, so movement from this frame's updates is included.
 */
#include "game_core/level/PositionSetter.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(PositionSetter)

void PositionSetter::LateUpdate() {
    if (!target) return;
    transform().SetPosition(target->transform().position());
}
