#pragma once

#include "platform/ComponentBase.h"

/// Writes the name of whatever collides with its object to the debug log.
class ColliderCheck : public Behaviour {
    PL_COMPONENT(ColliderCheck, Behaviour)

    void OnCollisionEnter(const platform::Collision& collision) override;
};
