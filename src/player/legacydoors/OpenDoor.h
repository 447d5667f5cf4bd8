#pragma once

#include "platform/ComponentBase.h"

/// A two-leaf door that the teacher toggles each time she walks into its volume.
class OpenDoor : public Behaviour {
    PL_COMPONENT(OpenDoor, Behaviour)
    PL_FIELDS(leftDoor, RightDoor, doorValue)
    PL_METHODS(DoorTrigger, DoorTriggerClose, DoorTriggerNeighbour, DoorTriggerCloseNeighbour)

    Ref<GameObject> leftDoor, RightDoor;
    /// 0 closed, 1 open; written by the callers of the swings.
    int doorValue = 0;

    /// The opening: the leaves turn 90 degrees apart about the world up axis over 1 s.
    void DoorTrigger();
    /// The closing, the opening's reverse from where the leaves are.
    void DoorTriggerClose();
    /// The same opening and closing, as the teacher's entry calls them.
    void DoorTriggerNeighbour();
    void DoorTriggerCloseNeighbour();

    void OnTriggerEnter(platform::Collider& other) override;
};
