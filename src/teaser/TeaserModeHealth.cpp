#include "teaser/TeaserModeHealth.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(TeaserModeHealth)

void TeaserModeHealth::Start() {
    health = teacherInitialHealth;
    StartCoroutine(Regenerate());
    StartCoroutine(ClearFootCounters());
}

Routine TeaserModeHealth::Regenerate() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        if (health < teacherInitialHealth) ++health;
    }
}

// The cycle runs from the scene start and never restarts on a tap, so the five taps of a high
// foot hit must fall within one window.
Routine TeaserModeHealth::ClearFootCounters() {
    for (;;) {
        co_await WaitForSeconds{2.0f};
        leftFootHitCount = 0;
        rightFootHitCount = 0;
    }
}

void TeaserModeHealth::ResetStatics() {
    teacherInitialHealth = 40;
    health = 40;
    leftFootHitCount = 0;
    rightFootHitCount = 0;
    faceHitDamage = 5;
    bodyHitDamage = 3;
    footHitDamage = 1;
}
