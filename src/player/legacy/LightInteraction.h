#pragma once

#include "platform/ComponentBase.h"
#include "player/legacy/Collectable.h"

/// A legacy light switch with its own button: the panel tilts as the lights go on and off.
class LightInteraction : public Collectable {
    PL_COMPONENT(LightInteraction, Collectable)
    PL_FIELDS(lights, panel, interactionBtn, isOn)
    PL_METHODS(lightOnOff)

    Ref<GameObject> lights;
    /// The switch that tilts.
    Ref<GameObject> panel;
    Ref<GameObject> interactionBtn;
    bool isOn = false;

    /// Finds no hub.
    void Start() override {}
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    /// Hides the button; grants no key.
    void onCollection() override;
    /// Switches the lights to the other state and tilts the panel over 1 s.
    void lightOnOff();
};
