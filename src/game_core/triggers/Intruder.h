#pragma once

#include "platform/ComponentBase.h"

/// A solid body that fails the level, a second later, whenever the teacher touches it.
class Intruder : public Behaviour {
    PL_COMPONENT(Intruder, Behaviour)

    void OnCollisionEnter(const platform::Collision& collision) override;
};
