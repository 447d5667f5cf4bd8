#pragma once

#include "platform/ComponentBase.h"

/// Blinks the image on its object, a second off and a second on, while the object is shown:
/// the thief's caution to get out once the gift box is taken.
class EscapeCaution : public Behaviour {
    PL_COMPONENT(EscapeCaution, Behaviour)

    /// Starts the blink again, from the image as it was left.
    void OnEnable() override;

private:
    Routine Blink();
};
