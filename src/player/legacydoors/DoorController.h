#pragma once

#include "platform/ComponentBase.h"

class HUD;

/// The teacher's two-leaf door, on the doorway's trigger volume: the leaves swing apart as she
/// walks in and close 4 s after she leaves. Their colliders are off while she is inside.
class DoorController : public Behaviour {
    PL_COMPONENT(DoorController, Behaviour)
    PL_FIELDS(LeftDoor, RightDoor, DoorOpenState, DoorCloseButtonState, DoorOpenButtonState, _hudView)
    PL_METHODS(DoorOpen, DoorClose)

    /// The two leaves, each with a collider.
    Ref<GameObject> LeftDoor, RightDoor;
    /// Open; it changes when a swing starts.
    bool DoorOpenState = false;
    /// Set while the player stands in the doorway (the one for the door's state); nothing reads them.
    bool DoorCloseButtonState = false, DoorOpenButtonState = false;
    /// Found at start; not read further.
    Ref<HUD> _hudView;

    /// Only while closed: the leaves turn 90 degrees apart about the world up axis over 1 s.
    void DoorOpen();
    /// Only while open: the leaves turn back by 90 degrees over 1 s, from where they are.
    void DoorClose();

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void SetLeafColliders(bool on);
};
