#pragma once

#include "platform/ComponentBase.h"

/// On a door leaf: gives the leaf its collider back when the teacher's door hook has shut it.
class CallbackDoor : public Behaviour {
    PL_COMPONENT(CallbackDoor, Behaviour)
    PL_METHODS(enableDoorCollider)

    /// Enables the collider on this object.
    void enableDoorCollider();
};
