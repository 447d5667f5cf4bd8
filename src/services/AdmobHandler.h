#pragma once

#include "platform/ComponentBase.h"

/// A marker that sits with the first ad service's objects; it has no behaviour.
class AdmobHandler : public Behaviour {
    PL_COMPONENT(AdmobHandler, Behaviour)
};
