#pragma once

#include "platform/ComponentBase.h"

/// A marker on a menu element; no behaviour.
class VideoNotAvailableHandler : public Behaviour {
    PL_COMPONENT(VideoNotAvailableHandler, Behaviour)
};
