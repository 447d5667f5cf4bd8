#pragma once

#include "platform/ComponentBase.h"
#include "platform/physics/ForceMode.h"

/// Each time it is enabled: after a delay the trap leaves its parent and is flung toward a point.
class AddForceOnMouseTrap : public Behaviour {
    PL_COMPONENT(AddForceOnMouseTrap, Behaviour)
    PL_FIELDS(ForceDirection, DelayToThrow, fmode)

    /// The point it is flung toward.
    Ref<GameObject> ForceDirection;
    /// [Limit: >= 0]
    float DelayToThrow = 0;
    platform::ForceMode fmode = platform::ForceMode::Force;

    static constexpr float kForce = 220;

    void OnEnable() override;

private:
    Routine Throw();
};
