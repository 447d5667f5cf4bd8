/*
 * Steps the image's alpha by 0.05 every 0.05 s, so a full fade takes about a second each way.
 */
#include "level_content/effects/FadeInOutScreen.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(FadeInOutScreen)

void FadeInOutScreen::OnEnable() { StartCoroutine(Fade()); }

Routine FadeInOutScreen::Fade() {
    if (!fadingImage) co_return;
    color = fadingImage->color;
    while (color.a < 0.95f) {
        color.a += 0.05f;
        fadingImage->color = color;
        co_await WaitForSeconds{0.05f};
    }
    co_await WaitForSeconds{0.5f};
    // The image may have gone during the hold; its colour is read afresh for the fade out.
    if (!fadingImage) co_return;
    color = fadingImage->color;
    while (color.a > 0) {
        color.a -= 0.05f;
        fadingImage->color = color;
        co_await WaitForSeconds{0.05f};
    }
}
