#pragma once

#include "platform/ComponentBase.h"

class WayPoint;

/// A scene hook of the sauna. Switching it on changes nothing: the teacher keeps her way.
class RedirectVexaOnEnable : public Behaviour {
    PL_COMPONENT(RedirectVexaOnEnable, Behaviour)
    PL_FIELDS(SaunaWaypoint)

    Ref<WayPoint> SaunaWaypoint;
};
