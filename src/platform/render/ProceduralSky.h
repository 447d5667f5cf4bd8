#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

/// A sky drawn from the hour of the day: the sun's height and the light follow `timeOfDay`.
class ProceduralSky : public Behaviour {
    PL_COMPONENT(ProceduralSky, Behaviour)
public:
    using FieldsOwner = Self;
    template <typename B>
    static void ReflectFields(B& b) {
        b.template Add<&ProceduralSky::timeOfDay_>("timeOfDay");
    }

    /// Hours, 0 to 24.
    float timeOfDay() const { return timeOfDay_; }
    /// Values outside 0..24 are held at the nearest end; not-a-number leaves the hour as it is.
    void SetTimeOfDay(float hours);

private:
    float timeOfDay_ = 12;
};

}  // namespace platform
