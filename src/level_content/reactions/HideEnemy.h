#pragma once

#include "platform/ComponentBase.h"

/// Her first arrival hides her and starts this object's animation.
class HideEnemy : public Behaviour {
    PL_COMPONENT(HideEnemy, Behaviour)
    PL_FIELDS(once)

    /// Set at the first arrival; later ones do nothing.
    bool once = false;

    void OnTriggerEnter(platform::Collider& other) override;
};
