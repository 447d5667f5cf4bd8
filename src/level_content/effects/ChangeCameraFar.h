#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// Each time it is enabled: sets the far clip distance of a camera found by name.
class ChangeCameraFar : public Behaviour {
    PL_COMPONENT(ChangeCameraFar, Behaviour)
    PL_FIELDS(cameraNameForChangeFar, newFar)

    std::string cameraNameForChangeFar;
    int newFar = 1000;

    void OnEnable() override;
};
