#pragma once

#include "platform/ComponentBase.h"

/// A door that a bound call swings open.
class door_op : public Behaviour {
    PL_COMPONENT(door_op, Behaviour)
    PL_FIELDS(door)
    PL_METHODS(open)

    Ref<GameObject> door;

    /// Turns `door` to the local angles (0, 90, 0) over 1 s.
    void open();
};
