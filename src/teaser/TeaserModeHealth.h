#pragma once

#include "platform/ComponentBase.h"

/// The seated teacher's health and foot-tap counters in the teaser scene. Every value is
/// class-wide: one set for the scene, read and written directly by touch input, props and the
/// reaction controller. Health comes back one point a second; the foot counters clear every 2 s.
class TeaserModeHealth : public Behaviour {
    PL_COMPONENT(TeaserModeHealth, Behaviour)

    /// Full health.
    inline static int teacherInitialHealth = 40;
    /// Current health; full when the component starts.
    inline static int health = 40;
    /// Damaging taps on each foot since the last counter reset.
    inline static int leftFootHitCount = 0;
    inline static int rightFootHitCount = 0;
    /// Damage per tap; a slap costs `bodyHitDamage`.
    inline static int faceHitDamage = 5;
    inline static int bodyHitDamage = 3;
    inline static int footHitDamage = 1;

    /// Fills health and starts the regeneration and foot-counter cycles.
    void Start() override;

    /// Back to what a fresh application start has.
    static void ResetStatics();

private:
    Routine Regenerate();
    Routine ClearFootCounters();
};
