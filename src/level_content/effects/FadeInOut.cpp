/*
 * Drives one alpha value up and then down in a single coroutine, copying it to the image after
 * each change.
 */
#include "level_content/effects/FadeInOut.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(FadeInOut)

void FadeInOut::Start() { StartCoroutine(Flash()); }

void FadeInOut::Apply() {
    if (flash) flash->color = Color{1, 1, 1, inc};
}

Routine FadeInOut::Flash() {
    co_await WaitForSeconds{startDelay};
    if (Border) Border->SetActive(true);
    // At speed 5 each fade takes about 0.2 s, whatever the frame rate.
    while (inc < 1) {
        inc += platform::Time::deltaTime() * speed;
        Apply();
        co_await NextFrame{};
    }
    co_await WaitForSeconds{0.4f};
    while (inc >= 0) {
        inc -= platform::Time::deltaTime() * speed;
        Apply();
        co_await NextFrame{};
    }
}
