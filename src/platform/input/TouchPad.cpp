/*
 * Gates the pad's axes on a pressed flag, which also keeps a repeated press or release from firing
 * its event twice.
 */
#include "platform/input/TouchPad.h"

#include "platform/core/Register.h"
#include "platform/input/TouchControlsSupport.h"

namespace platform {

PL_REGISTER(TouchPad)

void TouchPad::Press() {
    if (pressed_ || !isActiveAndEnabled()) return;
    pressed_ = true;
    onFingerDown.Invoke();
}

void TouchPad::Release() {
    if (!pressed_) return;
    pressed_ = false;
    axes_ = Vector2{0.0f};
    // The state is cleared first, so a handler already reads the pad as lifted.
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
