#pragma once

#include "platform/ComponentBase.h"

/// Spins its object about its own axes every frame.
class Rotate : public Behaviour {
    PL_COMPONENT(Rotate, Behaviour)
    PL_FIELDS(rotateAngle, speed)

    /// Degrees per second about each axis.
    Vector3 rotateAngle{0.0f};
    float speed = 0;

    void Update() override;
};
