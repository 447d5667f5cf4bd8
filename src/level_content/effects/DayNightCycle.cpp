/*
 * Turns an hour into a day fraction that drives both the sky and the material colours. setTime
 * updates both and stores the hour, which Timeline later reapplies to the sky alone.
 */
#include "level_content/effects/DayNightCycle.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/ProceduralSky.h"

PL_REGISTER(DayNightCycle)

namespace {

Color BlendDayColor(const Color& a, const Color& b, float t) {
    using platform::Mathf::Lerp;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

// Both halves blend by d itself, not by d rescaled to the half: the materials jump at 0.6.
Color DayNightCycle::ColorAt(const mColorValues& v, float d) {
    // Hour 12 gives d = 0.5, halfway from start to peak; hour 18 gives 0.75, three quarters of the
    // way from peak to end.
    return d <= 0.6f ? BlendDayColor(v.colorStartValue, v.colorPeakValue, d)
                     : BlendDayColor(v.colorPeakValue, v.colorEndValue, d);
}

void DayNightCycle::setTime(float time) {
    DayNightSlider = time;
    if (sky) sky->SetTimeOfDay(time);
    const float d = time / 24;
    for (mMaterialColor& entry : generalMaterialData)
        if (entry.Mat) entry.Mat.SetColor(ColorAt(entry.colorValues, d));
}

float DayNightCycle::Timeline() {
    if (sky) sky->SetTimeOfDay(DayNightSlider);
    return DayNightSlider / 24;
}
