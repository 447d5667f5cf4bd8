#pragma once

#include "platform/ComponentBase.h"

/// The basement's key volume: the basement door registers itself by entering it (tagged
/// "KeyUnlockBasement"); a bound call then opens that door once.
class OpenDoorBasement : public Behaviour {
    PL_COMPONENT(OpenDoorBasement, Behaviour)
    PL_FIELDS(doorObject, key)
    PL_METHODS(OpenDoor)

    /// The door that entered last; it carries an `OpenDoor`.
    Ref<GameObject> doorObject;
    /// Cleared by the opening; not read.
    bool key = true;

    /// Opens the registered door when it is closed.
    void OpenDoor();

    void OnTriggerEnter(platform::Collider& other) override;
};
