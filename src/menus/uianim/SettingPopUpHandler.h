#pragma once

#include "platform/ComponentBase.h"

/// A marker on a menu element; no behaviour.
class SettingPopUpHandler : public Behaviour {
    PL_COMPONENT(SettingPopUpHandler, Behaviour)
};
