#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Image;
}

/// Each time it is enabled: its image fades in by steps, holds half a second and fades out.
class FadeInOutScreen : public Behaviour {
    PL_COMPONENT(FadeInOutScreen, Behaviour)
    PL_FIELDS(color, fadingImage)

    /// The working colour.
    Color color;
    Ref<platform::Image> fadingImage;

    void OnEnable() override;

private:
    Routine Fade();
};
