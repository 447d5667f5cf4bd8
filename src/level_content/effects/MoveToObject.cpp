/*
 * Starts a tween toward the target on enabling, with optional detaching and self-removal.
 */
#include "level_content/effects/MoveToObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/tween/Tween.h"

PL_REGISTER(MoveToObject)

void MoveToObject::OnEnable() {
    if (nullifyParent) transform().SetParent(nullptr);
    if (targetObject)
        platform::Tween::MoveTo(transform(), targetObject->transform().position(), moveTime).SetEase(easeType);
    if (destroyAfterTime) world().Destroy(this, std::max(destroyTime, 0.0f));
}
