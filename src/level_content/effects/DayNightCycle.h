#pragma once

#include <vector>

#include "level_content/effects/EffectRecords.h"
#include "platform/ComponentBase.h"

namespace platform {
class ProceduralSky;
}

/// Sets the hour of the day: the sky, and a blend of colours on the listed materials.
class DayNightCycle : public Behaviour {
    PL_COMPONENT(DayNightCycle, Behaviour)
    PL_FIELDS(generalMaterialData, sky, DayNightSlider)
    PL_METHODS(setTime)

    std::vector<mMaterialColor> generalMaterialData;
    Ref<platform::ProceduralSky> sky;
    /// The hour, 0 to 24.
    float DayNightSlider = 0;

    /// Sets the hour (a slider's value, bound in data).
    void setTime(float time);
    /// Sets the sky to the stored hour and returns it as a fraction of the day.
    float Timeline();

    /// A material's colour at day value `d` (the hour / 24).
    static Color ColorAt(const mColorValues& values, float d);
};
