#pragma once

#include "platform/ComponentBase.h"

/// A button-bound copy of a panel template at the scene root.
class LoadTestPanel : public Behaviour {
    PL_COMPONENT(LoadTestPanel, Behaviour)
    PL_FIELDS(panel)
    PL_METHODS(InstantaitePanel)

    TemplateRef panel;

    void InstantaitePanel();
};
