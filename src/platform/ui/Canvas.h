#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

/// The root of a user-interface tree. While disabled nothing under it is drawn or pressed.
class Canvas : public Behaviour {
    PL_COMPONENT(Canvas, Behaviour)
};

}  // namespace platform
