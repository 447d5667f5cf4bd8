/*
 * Declares a stateless component whose two answers are listed by name in PL_METHODS.
 */
#pragma once

#include "platform/ComponentBase.h"

/// The rematch invitation's two answers.
class RematchConfirmationPopup : public Behaviour {
    PL_COMPONENT(RematchConfirmationPopup, Behaviour)
    PL_METHODS(RematchAccept, RematchDecline)

    void RematchAccept();
    void RematchDecline();
};
