#pragma once

#include "platform/ComponentBase.h"

class DoorManual;

/// A trigger at a door that opens it while the teacher passes through: a fridge swings every
/// time; sliding and hinged doors share the open state of the player's door component.
class EnemyDoorInteraction : public Behaviour {
    PL_COMPONENT(EnemyDoorInteraction, Behaviour)
    PL_FIELDS(doorObj, doorPivot, doorPivot2, isSlider, isFridge)
    PL_METHODS(OpenDoor, CloseDoor, enableDoorCollider)

    /// The door's shared open state (`isOpen`).
    Ref<DoorManual> doorObj;
    Ref<GameObject> doorPivot;
    Ref<GameObject> doorPivot2;
    bool isSlider = false;
    bool isFridge = false;

    void OpenDoor();
    void CloseDoor();
    /// Does nothing: the hinged leaf's closing names this message, and the leaf's own
    /// `CallbackDoor` is what gives its collider back.
    void enableDoorCollider() {}

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    /// The shared open flag; a door without its component reads as closed and keeps no state.
    bool IsOpen() const;
    void SetOpen(bool open);
};
