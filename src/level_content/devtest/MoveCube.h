#pragma once

#include "platform/ComponentBase.h"

/// A networking test: glides toward the object tagged "Respawn" and reports when it is there.
class MoveCube : public Behaviour {
    PL_COMPONENT(MoveCube, Behaviour)
    PL_FIELDS(smoothing, target)

    /// [Limit: > 0]
    float smoothing = 1;
    Ref<Transform> target;

    static constexpr float kReached = 0.05f;

    void Start() override;

private:
    Routine Glide();
};
