#pragma once

#include "platform/ComponentBase.h"

/// A trigger volume on one face of a door: the door opens away from whoever comes from this side.
class OppositeSideDoorOpen : public Behaviour {
    PL_COMPONENT(OppositeSideDoorOpen, Behaviour)
    PL_FIELDS(doorOpen)

    /// The opening angles of the door for an approach from this side; a second leaf takes them negated.
    Vector3 doorOpen{};

    void OnTriggerEnter(platform::Collider& other) override;
};
