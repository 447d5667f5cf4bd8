#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Image;
}

/// The pin detector's test HUD: a button to show and hide and an image that empties.
class TestHud : public Behaviour {
    PL_COMPONENT(TestHud, Behaviour)
    PL_FIELDS(interactionBtn, filledImage, amount)
    PL_METHODS(ShowInteractionBtn, HideInteractionBtn, ImageFilling)

    Ref<GameObject> interactionBtn;
    /// Emptied by ImageFilling.
    Ref<platform::Image> filledImage;
    /// Not read.
    float amount = 0;

    void ShowInteractionBtn();
    void HideInteractionBtn();
    /// Lowers the image's fill by 0.01 every 0.01 s while it is above 0.001.
    void ImageFilling();

private:
    Routine Empty();
};
