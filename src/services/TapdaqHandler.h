#pragma once

#include "platform/ComponentBase.h"

/// A marker that sits with the second ad service's objects; it has no behaviour. A declined
/// privacy consent switches its object on.
class TapdaqHandler : public Behaviour {
    PL_COMPONENT(TapdaqHandler, Behaviour)
};
