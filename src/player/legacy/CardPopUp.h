#pragma once

#include "platform/ComponentBase.h"

/// A legacy lab-door check; nothing reads what it records.
class CardPopUp : public Behaviour {
    PL_COMPONENT(CardPopUp, Behaviour)
    PL_FIELDS(door, oneCheck)

    /// An object with a box collider.
    Ref<GameObject> door;
    bool oneCheck = false;

    void OnTriggerEnter(platform::Collider& other) override;
};
