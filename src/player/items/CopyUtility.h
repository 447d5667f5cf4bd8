#pragma once

#include "platform/ComponentBase.h"

/// How a level-template placer hands its object lists to the scene placer it overlaps.
class CopyUtility : public Behaviour {
    PL_COMPONENT(CopyUtility, Behaviour)
    PL_FIELDS(isCopyOnPlacementEnableHandling, isCopyOnPlaceDisableHandling, isCopyAll, deActiveObjec)

    /// The placement object lists are copied too.
    bool isCopyOnPlacementEnableHandling = false;
    /// Not read.
    bool isCopyOnPlaceDisableHandling = false;
    /// Every setting is copied.
    bool isCopyAll = true;
    /// Not read.
    bool deActiveObjec = false;
};
