#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

/// Marks a layout whose size follows its content. Nothing is laid out here; the game only
/// switches it on and off.
class ContentSizeFitter : public Behaviour {
    PL_COMPONENT(ContentSizeFitter, Behaviour)
};

}  // namespace platform
