/*
 * Starts a relative move on enabling, optionally followed by removal of the component.
 */
#include "level_content/effects/MovePosition.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(MovePosition)

void MovePosition::OnEnable() {
    if (nullifyParent) transform().SetParent(nullptr);
    // The offset is added to the current position, so enabling again moves further.
    platform::Tween::MoveTo(transform(), transform().position() + positionOffset, moveTime).SetEase(easeType);
    if (destroyAfterTime) world().Destroy(this, std::max(destroyTime, 0.0f));
}
