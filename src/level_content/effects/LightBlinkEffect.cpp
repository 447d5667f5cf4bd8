/*
 * Toggles the light object in an endless coroutine, making one full cycle last 0.4 s.
 */
#include "level_content/effects/LightBlinkEffect.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LightBlinkEffect)

void LightBlinkEffect::Start() { StartCoroutine(Flicker()); }

Routine LightBlinkEffect::Flicker() {
    while (true) {
        // Waiting first leaves the light as it was for the first interval.
        co_await WaitForSeconds{kBlinkSeconds};
        if (Light) Light->SetActive(false);
        co_await WaitForSeconds{kBlinkSeconds};
        if (Light) Light->SetActive(true);
    }
}
