#pragma once

#include "platform/ComponentBase.h"

/// A marker on a menu element; no behaviour.
class ScaleManagementOfObject : public Behaviour {
    PL_COMPONENT(ScaleManagementOfObject, Behaviour)
};
