#pragma once

#include "platform/ComponentBase.h"

/// Marks a door that enters its volume with the "KeyUnlockDoor" tag as closed for level scripts.
class DisableDoor : public Behaviour {
    PL_COMPONENT(DisableDoor, Behaviour)
    PL_FIELDS(doorObject, Hud)

    /// Not read.
    Ref<GameObject> doorObject;
    /// Found by its tag when the component starts; not read.
    Ref<GameObject> Hud;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
