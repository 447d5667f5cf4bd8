#pragma once

#include "player/energy/EnergyMeter.h"

/// The stock panel's bar: also offers the refill-by-video button at low energy when enabled.
class EnergyExtensive : public EnergyMeter {
    PL_COMPONENT(EnergyExtensive, EnergyMeter)

    void OnEnable() override;
};
