#pragma once

#include "platform/ComponentBase.h"

class HUD;

/// A legacy switch of two lights whose panel tilts with them.
class LightOnOFF : public Behaviour {
    PL_COMPONENT(LightOnOFF, Behaviour)
    PL_FIELDS(mHud, pointLight, pointLight2, panel, isOn)
    PL_METHODS(LightOnOff)

    /// Found by the "HUD" tag when it starts; not used further.
    Ref<HUD> mHud;
    Ref<GameObject> pointLight, pointLight2;
    /// The switch that tilts.
    Ref<GameObject> panel;
    bool isOn = false;

    void Start() override;
    /// Flips `isOn`, switches both lights to it and tilts the panel over 1 s.
    void LightOnOff();
};
