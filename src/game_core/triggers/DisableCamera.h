#pragma once

#include "platform/ComponentBase.h"

/// Switches a camera object off when the teacher walks into its volume.
class DisableCamera : public Behaviour {
    PL_COMPONENT(DisableCamera, Behaviour)
    PL_FIELDS(CameraReference)

    Ref<GameObject> CameraReference;

    void OnTriggerEnter(platform::Collider& other) override;
};
