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

/// Keeps the door on the same object on, except the knockable doors of episode 5, level 4.
class KnockableDoor : public Behaviour {
    PL_COMPONENT(KnockableDoor, Behaviour)
    PL_FIELDS(IsDoorKnockable)

    bool IsDoorKnockable = false;

    void OnEnable() override;
};

/// Gives the level hub one key of the older key set when it starts.
class AddKeyForDoorOpen : public Behaviour {
    PL_COMPONENT(AddKeyForDoorOpen, Behaviour)
    PL_FIELDS(keyId)

    int keyId = 0;

    void Start() override;
};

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
