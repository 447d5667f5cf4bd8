#pragma once

#include "platform/ComponentBase.h"

/// Each time it is enabled: a quick turn of a prop to an angle and back.
class AnimationOfObject : public Behaviour {
    PL_COMPONENT(AnimationOfObject, Behaviour)
    PL_FIELDS(ObjectToAnimate, AnimationAngle, PreviousAngle)

    Ref<GameObject> ObjectToAnimate;
    /// Local Euler angles of the turn.
    Vector3 AnimationAngle{0.0f};
    /// Local Euler angles turned back to.
    Vector3 PreviousAngle{0.0f};

    void OnEnable() override;

private:
    Routine Animate();
};
