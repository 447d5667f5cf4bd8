#pragma once

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"

/// Scrolls a fireworks texture sideways, one texture width per second.
class Animate_PK_Fireworks : public Behaviour {
    PL_COMPONENT(Animate_PK_Fireworks, Behaviour)
    PL_FIELDS(materialForAnimating, newVal)

    platform::Material materialForAnimating;
    float newVal = 0;

    void Update() override;
};
