#pragma once

#include "platform/ComponentBase.h"

class WayPointMovement;

/// A scene switch that listens to the teacher's arrivals once bound; its handler has no effect.
class DisableDetection : public Behaviour {
    PL_COMPONENT(DisableDetection, Behaviour)
    PL_FIELDS(isAlert, CineCam)
    PL_METHODS(BindEvent, DisableNeighborDetection)

    /// Read by no operation.
    bool isAlert = false;
    /// The teacher's navigator once bound.
    Ref<WayPointMovement> CineCam;

    /// Finds the teacher's navigator and adds the handler to her arrival event (bound to scene events).
    void BindEvent();
    void DisableNeighborDetection() {}
    /// Takes the handler off the arrival event again.
    void OnDisable() override;

private:
    std::uint64_t listener_ = 0;
};
