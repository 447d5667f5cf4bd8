#pragma once

#include "platform/ComponentBase.h"

class TrapSelect;

/// One switch of the trap selection: arms or disarms trap `id`, unless the selection is full.
class ToggleButton : public Behaviour {
    PL_COMPONENT(ToggleButton, Behaviour)
    PL_FIELDS(id, state, enableState, disableState, mTrapSelect)
    PL_METHODS(onTap)

    /// The trap index, 0 to 9.
    int id = 0;
    /// Armed.
    bool state = false;
    /// The armed and the unarmed looks.
    Ref<GameObject> enableState, disableState;
    Ref<TrapSelect> mTrapSelect;

    /// A full selection ignores arming another trap; an armed one can always be disarmed.
    void onTap();
};
