#pragma once

#include "platform/ComponentBase.h"

class WayPointMovement;

/// A scene switch that listens to the teacher's arrivals once bound; its handler has no effect.
class EnableDetection : public Behaviour {
    PL_COMPONENT(EnableDetection, Behaviour)
    PL_FIELDS(isAlert, CineCam)
    PL_METHODS(BindEvent, EnableNeighborDetection)

    /// Read by no operation.
    bool isAlert = false;
    /// The teacher's navigator once bound.
    Ref<WayPointMovement> CineCam;

    /// Finds the teacher's navigator and adds the handler to her arrival event (bound to scene events).
    void BindEvent();
    void EnableNeighborDetection() {}

private:
    std::uint64_t listener_ = 0;
};
