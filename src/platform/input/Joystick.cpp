/*
 * Turns a drag, measured from its press point, or a script's values into the stick's axes; a press
 * and a lift both centre it.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/Register.h"
#include "platform/input/TouchControlsSupport.h"

namespace platform {

PL_REGISTER(Joystick)

void Joystick::SetAxes(float horizontal, float vertical) {
    if (isActiveAndEnabled()) axes_ = ClampAxes(horizontal, vertical);
}

void Joystick::OnPointerDown(const PointerEventData&) { Release(); }

void Joystick::OnDrag(const PointerEventData& data) {
    Vector2 d = (data.position - data.pressPosition) / std::max(handleRange, Mathf::Epsilon);
    // The handle stays inside its circle.
    const float length = glm::length(d);
    // At a range of 100, a drag of (300, 400) gives (3, 4), length 5, and ends as (0.6, 0.8).
    if (length > 1) d /= length;
    axes_ = d;
}

void Joystick::OnPointerUp(const PointerEventData&) { Release(); }

}  // namespace platform
