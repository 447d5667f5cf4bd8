#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// Removes the listed scene objects as soon as its scene is created.
class DestroyUnusedObjects : public Behaviour {
    PL_COMPONENT(DestroyUnusedObjects, Behaviour)
    PL_FIELDS(unUsedObjects)
    PL_METHODS(ClearMemory)

    std::vector<Ref<GameObject>> unUsedObjects;

    /// Unloads unreferenced assets; nothing calls it.
    void ClearMemory();

    void Awake() override;
};
