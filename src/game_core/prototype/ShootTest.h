#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Rigidbody;
}

/// A shooting prototype: it faces its target and notes a hit on something "Destructable".
class ShootTest : public Behaviour {
    PL_COMPONENT(ShootTest, Behaviour)
    PL_FIELDS(Target, isFindTarget, rgb)

    Ref<GameObject> Target;
    /// Set by a collision with an object tagged "Destructable"; not read.
    bool isFindTarget = false;
    /// Its own body, taken when it starts.
    Ref<platform::Rigidbody> rgb;

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
};
