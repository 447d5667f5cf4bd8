#pragma once

#include "platform/ComponentBase.h"

/// Swings the scene's "LockerDoor" open whenever the player walks into its volume.
class LockerDoor : public Behaviour {
    PL_COMPONENT(LockerDoor, Behaviour)
    PL_FIELDS(lockerDoor)

    /// Found by name when it starts.
    Ref<GameObject> lockerDoor;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
