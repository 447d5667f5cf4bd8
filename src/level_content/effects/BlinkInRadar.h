#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

/// A trap's mark on the match radar, shown and hidden by its trap; the sprites are data only.
class BlinkInRadar : public Behaviour {
    PL_COMPONENT(BlinkInRadar, Behaviour)
    PL_FIELDS(One, two, speed)

    platform::Sprite One, two;
    float speed = 0.2f;
};
