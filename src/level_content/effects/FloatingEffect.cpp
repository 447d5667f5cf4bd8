/*
 * Sets the height each frame from a sine of the global time.
 */
#include "level_content/effects/FloatingEffect.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(FloatingEffect)

void FloatingEffect::Start() { tempPos = transform().position(); }

void FloatingEffect::Update() {
    Vector3 p = transform().position();
    // Only y is replaced, so sideways movement by other code survives.
    p.y = tempPos.y + height * std::sin(speed * platform::Time::time());
    transform().SetPosition(p);
}
