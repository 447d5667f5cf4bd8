#pragma once

#include "platform/ComponentBase.h"

/// A marker without behaviour.
class CollectAbleObjects : public Behaviour {
    PL_COMPONENT(CollectAbleObjects, Behaviour)
};
