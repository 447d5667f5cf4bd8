#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Pops its object from `StartScale` to `ScaleToAnimate` each time it is enabled.
class AnimateScale : public Behaviour {
    PL_COMPONENT(AnimateScale, Behaviour)
    PL_FIELDS(StartScale, ScaleToAnimate)

    Vector3 StartScale{1.0f};
    Vector3 ScaleToAnimate{1.0f};

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle pop_;
};
