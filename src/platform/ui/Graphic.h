#pragma once

#include "platform/core/GameObject.h"

namespace platform {

/// Something drawn on a canvas, with a colour.
class Graphic : public Behaviour {
    PL_COMPONENT(Graphic, Behaviour)
    PL_FIELDS(color)

    Color color;

protected:
    Graphic() = default;
};

}  // namespace platform
