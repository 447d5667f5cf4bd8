#pragma once

#include "platform/ComponentBase.h"

/// A marker on a menu element; no behaviour.
class SpriteChanger : public Behaviour {
    PL_COMPONENT(SpriteChanger, Behaviour)
};
