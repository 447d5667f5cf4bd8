#pragma once

#include <string>

#include "platform/ComponentBase.h"

/// A while after it starts, shows the mesh of the scene object of a given name.
class EnableLevelObject : public Behaviour {
    PL_COMPONENT(EnableLevelObject, Behaviour)
    PL_FIELDS(LevelObjectName, WaitToEnableObject)

    /// Name (or path) of the object whose mesh renderer is enabled.
    std::string LevelObjectName;
    /// Seconds from the start to the switch. [Limit: >= 0]
    float WaitToEnableObject = 0;

    void Start() override;

private:
    Routine ShowAfterDelay();
};
