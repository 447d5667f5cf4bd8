#pragma once

#include "platform/ComponentBase.h"

/// Moves the instruction step forward when it is enabled.
class HintUpdateUtility : public Behaviour {
    PL_COMPONENT(HintUpdateUtility, Behaviour)
    PL_FIELDS(hintToUpdate, alterContextUpdation, waitBeforeHintUpdation)
    PL_METHODS(UpdateHint)

    /// The instruction step to move to; 0 or less moves nothing.
    int hintToUpdate = 0;
    /// Stops later step changes once this one is made.
    bool alterContextUpdation = false;
    float waitBeforeHintUpdation = 0;

    void UpdateHint();

    void OnEnable() override;
};
