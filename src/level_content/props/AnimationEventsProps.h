#pragma once

#include "platform/ComponentBase.h"

/// Animation events of a prop that switch it, or a parent it names, off and on.
class AnimationEventsProps : public Behaviour {
    PL_COMPONENT(AnimationEventsProps, Behaviour)
    PL_FIELDS(parentToTurnOff)
    PL_METHODS(DeActiveObject, TOObject, TurnParenObject)

    /// Switched by the events; empty means the own object for `TOObject`.
    Ref<GameObject> parentToTurnOff;

    /// Runs `TOObject` after `time` seconds.
    void DeActiveObject(float time);
    /// Deactivates `parentToTurnOff`, or the own object when it is empty.
    void TOObject();
    /// `parentToTurnOff` active when `i` is 1, inactive otherwise.
    void TurnParenObject(int i);
};
