#pragma once

#include "platform/ComponentBase.h"

/// A door whose volume comes on once its key card has been taken.
class DoorState : public Behaviour {
    PL_COMPONENT(DoorState, Behaviour)
    PL_FIELDS(doorCard, isCard)

    /// The object carrying the card's `CardState`.
    Ref<GameObject> doorCard;
    /// Not read.
    bool isCard = false;

    /// Every 0.02 s while its object is active: once the card is taken, enables the box collider
    /// on this object.
    Routine CheckCardState();

    void Start() override;
};
