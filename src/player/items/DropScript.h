#pragma once

#include "platform/ComponentBase.h"

/// A drop that was meant to fall from an object; it has no effect and nothing calls it.
class DropScript : public Behaviour {
    PL_COMPONENT(DropScript, Behaviour)
    PL_FIELDS(drop, dropCont)
    PL_METHODS(DropFalling, DropState)

    /// The object that would fall.
    Ref<GameObject> drop;
    /// The drop would go on falling while set.
    bool dropCont = false;

    /// Does nothing.
    void DropFalling() {}
    /// Clears `dropCont`.
    void DropState() { dropCont = false; }
};
