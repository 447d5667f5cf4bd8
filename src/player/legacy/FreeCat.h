#pragma once

#include "player/legacy/Interactable.h"

/// A legacy interactable whose interaction does nothing.
class FreeCat : public Interactable {
    PL_COMPONENT(FreeCat, Interactable)
    void OnInteraction() override {}
};
