#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

/// The on-screen movement stick. Its axes follow a drag from the press point, a full
/// deflection at `handleRange` pixels, or are set by the input scripts. A disabled stick reads 0.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    PL_COMPONENT(Joystick, Behaviour)
    PL_FIELDS(handleRange)

    /// Pixels of drag for a full deflection [Limit: > 0].
    float handleRange = 100;

    /// -1 (left) .. 1 (right).
    float Horizontal() const { return axes_.x; }
    /// -1 (back) .. 1 (forward).
    float Vertical() const { return axes_.y; }
    Vector2 Direction() const { return axes_; }
    /// Sets the deflection, each axis clamped to -1..1. Ignored while the stick is not active and enabled.
    void SetAxes(float horizontal, float vertical);
    /// Back to the centre.
    void Release() { axes_ = Vector2{0.0f}; }

    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    Vector2 axes_{0.0f};
};

}  // namespace platform
