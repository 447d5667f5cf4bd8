#pragma once

#include "player/legacy/Interactable.h"

/// A terminal whose interaction does nothing.
class ControlTerminal : public Interactable {
    PL_COMPONENT(ControlTerminal, Interactable)
    PL_FIELDS(DependencyObjectId)

    /// For the authors only.
    int DependencyObjectId = 0;

    void OnInteraction() override {}
};
