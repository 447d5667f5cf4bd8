#pragma once

#include "platform/ComponentBase.h"

/// A button-bound switch of a second camera.
class EnvironmentTest : public Behaviour {
    PL_COMPONENT(EnvironmentTest, Behaviour)
    PL_FIELDS(secondaryCam)
    PL_METHODS(EnableDisableCam)

    Ref<GameObject> secondaryCam;

    void EnableDisableCam();
};
