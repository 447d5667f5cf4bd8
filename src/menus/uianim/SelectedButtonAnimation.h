#pragma once

#include "platform/ComponentBase.h"
#include "platform/tween/TweenHandle.h"

/// Grows the selected button to 1.2 in a loop, from its start on; held while disabled.
class SelectedButtonAnimation : public Behaviour {
    PL_COMPONENT(SelectedButtonAnimation, Behaviour)
    PL_FIELDS(anim)

    /// Not read.
    bool anim = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle grow_;
};
