#pragma once

#include "platform/ComponentBase.h"

/// The player stepping in switches a distraction point on, which draws the teacher to the trap;
/// the trigger then switches itself off.
class TriggerForTrapReaction : public Behaviour {
    PL_COMPONENT(TriggerForTrapReaction, Behaviour)
    PL_FIELDS(RedirectPoint)

    /// The distraction point switched on.
    Ref<GameObject> RedirectPoint;

    void OnTriggerEnter(platform::Collider& other) override;
};
