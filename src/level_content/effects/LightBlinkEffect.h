#pragma once

#include "platform/ComponentBase.h"

/// From start: a light that flickers off and on every 0.2 s.
class LightBlinkEffect : public Behaviour {
    PL_COMPONENT(LightBlinkEffect, Behaviour)
    PL_FIELDS(Light)

    Ref<GameObject> Light;

    static constexpr float kBlinkSeconds = 0.2f;

    void Start() override;

private:
    Routine Flicker();
};
