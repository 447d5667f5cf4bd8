#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Image;
}  // namespace platform

class ScaleAnim;

/// On the HUD's hint button: makes it blink while a hint is waiting.
class HintBlinking : public Behaviour {
    PL_COMPONENT(HintBlinking, Behaviour)
    PL_FIELDS(timetoWaitBeforeCheck, timeForBlinkingDelay, hintBtnImage, hintSprite1, hintSprite2,
              hintBlinkingAudioSource, isHintAvailable)

    /// Seconds between availability checks. [Limit: >= 0]
    int timetoWaitBeforeCheck = 5;
    /// Length of each half of a blink, in seconds. [Limit: > 0]
    float timeForBlinkingDelay = 0.2f;
    Ref<platform::Image> hintBtnImage;
    /// The normal and the blinking face.
    platform::Sprite hintSprite1, hintSprite2;
    Ref<AudioSource> hintBlinkingAudioSource;
    /// The result of the last availability check.
    bool isHintAvailable = false;

    /// Stops blinking and starts checking again.
    void ResetHintBlinking();

    void OnEnable() override;

private:
    Routine CheckAvailability();
    Routine Blink(float d);
    void RestFace();
    ScaleAnim* Scale();
    RoutineHandle check_, blink_;
};
