#pragma once

#include "platform/ComponentBase.h"

namespace platform {
class Image;
}

/// At start, after a delay: a white border flash that fades in, holds and fades out.
class FadeInOut : public Behaviour {
    PL_COMPONENT(FadeInOut, Behaviour)
    PL_FIELDS(flash, inc, startDelay, speed, Border)

    Ref<platform::Image> flash;
    /// The current alpha.
    float inc = 0;
    /// Seconds. [Limit: >= 0]
    float startDelay = 2;
    /// Alpha per second. [Limit: > 0]
    float speed = 5;
    /// Switched on when the flash begins; it stays on.
    Ref<GameObject> Border;

    void Start() override;

private:
    void Apply();
    Routine Flash();
};
