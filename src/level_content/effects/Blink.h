#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

/// While enabled: the image on its object alternates between two sprites.
class Blink : public Behaviour {
    PL_COMPONENT(Blink, Behaviour)
    PL_FIELDS(One, two, speed)

    platform::Sprite One, two;
    /// Seconds between changes. [Limit: > 0]
    float speed = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Alternate();
};
