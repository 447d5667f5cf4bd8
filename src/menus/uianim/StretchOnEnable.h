#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Stretches its object's x scale once when enabled, then keeps it settled at 0.29.
class StretchOnEnable : public Behaviour {
    PL_COMPONENT(StretchOnEnable, Behaviour)
    PL_METHODS(ReturnToOrignalScale, ReturnToOrignal)

    /// Calls `ReturnToOrignal` 0.2 s later.
    void ReturnToOrignalScale();
    /// Scales x to 0.29 and comes back into `ReturnToOrignalScale`.
    void ReturnToOrignal();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle stretch_;
};
