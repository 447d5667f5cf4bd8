#pragma once

#include "platform/ComponentBase.h"

/// A trigger that sends the teacher walking into it on to a final point.
class HitVexa : public Behaviour {
    PL_COMPONENT(HitVexa, Behaviour)
    PL_FIELDS(FinalPoint)

    Ref<GameObject> FinalPoint;

    void OnTriggerEnter(platform::Collider& other) override;
};
