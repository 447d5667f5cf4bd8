/*
 * Switches the interaction button on and off, and drains the image in a coroutine: a full image
 * takes about 100 steps, so at least a second.
 */
#include "game_core/prototype/TestHud.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/ui/Image.h"

PL_REGISTER(TestHud)

void TestHud::ShowInteractionBtn() {
    if (interactionBtn) interactionBtn->SetActive(true);
}

void TestHud::HideInteractionBtn() {
    if (interactionBtn) interactionBtn->SetActive(false);
}

void TestHud::ImageFilling() { StartCoroutine(Empty()); }

Routine TestHud::Empty() {
    // The limit just above 0 absorbs float rounding left by the repeated subtraction. The image is
    // tested again each round, so losing it ends the loop.
    while (filledImage && filledImage->fillAmount() > 0.001f) {
        filledImage->SetFillAmount(filledImage->fillAmount() - 0.01f);
        co_await WaitForSeconds{0.01f};
    }
}
