#pragma once

#include "platform/ComponentBase.h"

/// Bobs its object up and down about the height it started at.
class FloatingEffect : public Behaviour {
    PL_COMPONENT(FloatingEffect, Behaviour)
    PL_FIELDS(speed, height, tempPos)

    float speed = 0.3f;
    /// Units above and below the start.
    float height = 0.15f;
    /// The position when started.
    Vector3 tempPos{0.0f};

    void Start() override;
    void Update() override;
};
