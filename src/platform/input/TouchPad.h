#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// The look pad: a finger rests on it or not, and while it does its axes (-1..1) say how it
/// moves, as the input scripts set them. Pointer presses on it put a finger down and up.
class TouchPad : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    PL_COMPONENT(TouchPad, Behaviour)
    PL_FIELDS(onFingerDown, onFingerUp)

    /// Runs when a finger touches the pad.
    Event<> onFingerDown;
    /// Runs when the finger lifts.
    Event<> onFingerUp;

    bool isPressed() const { return pressed_; }
    /// 0 unless a finger is down.
    float Horizontal() const { return pressed_ ? axes_.x : 0.0f; }
    float Vertical() const { return pressed_ ? axes_.y : 0.0f; }

    /// A finger touches the pad. Ignored while the pad is not active and enabled, or already touched.
    void Press();
    /// The finger lifts; the axes go back to 0.
    void Release();
    /// Sets the finger's movement, each axis clamped to -1..1. Ignored while no finger is down.
    void SetAxes(float horizontal, float vertical);

    /// A disabled pad forgets its finger without telling anyone: the release is never delivered.
    void OnDisable() override;
    void OnPointerDown(const PointerEventData&) override { Press(); }
    void OnPointerUp(const PointerEventData&) override { Release(); }

private:
    bool pressed_ = false;
    Vector2 axes_{0.0f};
};

}  // namespace platform
