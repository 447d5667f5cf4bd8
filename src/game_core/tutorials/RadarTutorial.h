#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Collider;
}

/// A tutorial volume that removes itself: the player walking in switches its object off, and
/// any collider leaving sets the time scale back to 1.
class RadarTutorial : public Behaviour {
    PL_COMPONENT(RadarTutorial, Behaviour)

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
