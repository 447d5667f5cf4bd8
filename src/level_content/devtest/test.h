#pragma once

#include "platform/ComponentBase.h"

/// At start pushes its rigid body forward.
class test : public Behaviour {
    PL_COMPONENT(test, Behaviour)

    static constexpr float kForce = 500;

    void Start() override;
};
