#pragma once

#include "platform/ComponentBase.h"

/// A broken-off piece: at start it leaves its parent, takes a pose and may switch off later.
class PerishMeshBehaviour : public Behaviour {
    PL_COMPONENT(PerishMeshBehaviour, Behaviour)
    PL_FIELDS(setUnParent, getParentPosition, getParentRotation, disableAfterSometime, parent, disableTime)

    bool setUnParent = true;
    bool getParentPosition = true;
    bool getParentRotation = false;
    bool disableAfterSometime = false;
    /// The object whose pose it takes; none keeps its own.
    Ref<GameObject> parent;
    /// [Limit: >= 0]
    float disableTime = 1;

    void Start() override;

private:
    Routine DisableLater();
};
