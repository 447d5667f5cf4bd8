#pragma once

#include "platform/ComponentBase.h"

/// An older rematch popup that no match flow opens: OK sends the invitation from its own
/// object, Cancel only closes it.
class ReplayPopUp : public Behaviour {
    PL_COMPONENT(ReplayPopUp, Behaviour)
    PL_METHODS(OkPressed, CancelPressed)

    void OkPressed();
    void CancelPressed();
};
