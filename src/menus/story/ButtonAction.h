#pragma once

#include "platform/ComponentBase.h"

/// On a story page dot: tells the scene's Paging which dot was pressed.
class ButtonAction : public Behaviour {
    PL_COMPONENT(ButtonAction, Behaviour)
    PL_METHODS(CallParentFunction)

    /// Jumps to the page this dot's object name stands for.
    void CallParentFunction();
};
