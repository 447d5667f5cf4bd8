/*
 * Keeps the axes of a drag stick and of a pad that is gated by a press. The stick takes them from
 * a drag or from SetAxes, the pad from SetAxes alone, between Press and Release. Values from
 * SetAxes are clamped axis by axis, while a drag is limited by its length.
 */
#include "platform/input/TouchControls.h"

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Joystick)
PL_REGISTER(TouchPad)

namespace {
Vector2 ClampAxes(float h, float v) { return {Mathf::Clamp(h, -1.0f, 1.0f), Mathf::Clamp(v, -1.0f, 1.0f)}; }
}  // namespace

void Joystick::SetAxes(float horizontal, float vertical) {
    if (isActiveAndEnabled()) axes_ = ClampAxes(horizontal, vertical);
}

void Joystick::OnPointerDown(const PointerEventData&) { Release(); }

void Joystick::OnDrag(const PointerEventData& data) {
    // The floor under the range keeps a zero or negative handleRange from dividing by zero or
    // turning the direction round.
    Vector2 d = (data.position - data.pressPosition) / std::max(handleRange, Mathf::Epsilon);
    // The handle stays inside its circle.
    const float length = glm::length(d);
    if (length > 1) d /= length;
    axes_ = d;
}

void Joystick::OnPointerUp(const PointerEventData&) { Release(); }

void TouchPad::Press() {
    if (pressed_ || !isActiveAndEnabled()) return;
    // Set before the event, so a handler that calls Press again returns at once.
    pressed_ = true;
    onFingerDown.Invoke();
}

void TouchPad::Release() {
    if (!pressed_) return;
    pressed_ = false;
    axes_ = Vector2{0.0f};
    onFingerUp.Invoke();
}

void TouchPad::SetAxes(float horizontal, float vertical) {
    if (pressed_) axes_ = ClampAxes(horizontal, vertical);
}

void TouchPad::OnDisable() {
    pressed_ = false;
    axes_ = Vector2{0.0f};
}

}  // namespace platform
