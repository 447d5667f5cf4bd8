#pragma once

#include "platform/ComponentBase.h"

/// A knock on a door: when enabled it plays, switches the next point on, and a second later
/// switches off the object two levels above it.
class DoorKnock : public Behaviour {
    PL_COMPONENT(DoorKnock, Behaviour)
    PL_FIELDS(audio, NextPoint)
    PL_METHODS(Disable)

    /// Taken from the same object when enabled.
    Ref<AudioSource> audio;
    Ref<GameObject> NextPoint;

    /// Switches off the grandparent object.
    void Disable();

    void OnEnable() override;
};
