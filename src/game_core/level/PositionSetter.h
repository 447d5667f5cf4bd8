#pragma once

#include "platform/ComponentBase.h"

/// Keeps its object on another object's position: after every component has updated in a
/// frame, its object takes the target's world position (the rotation stays its own).
class PositionSetter : public Behaviour {
    PL_COMPONENT(PositionSetter, Behaviour)
    PL_FIELDS(target)

    /// The object followed; without one nothing moves.
    Ref<GameObject> target;

    void LateUpdate() override;
};
