#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Image;
}  // namespace platform

/// Steps its image through `sequenceSprites`, one every `waitBetweenSequence` seconds while enabled.
class CanvasSpriteSeq : public Behaviour {
    PL_COMPONENT(CanvasSpriteSeq, Behaviour)
    PL_FIELDS(img, sequenceSprites, waitBetweenSequence, duration, index)
    PL_METHODS(Animate, Hide)

    Ref<platform::Image> img;
    std::vector<platform::Sprite> sequenceSprites;
    /// [Limit: > 0]
    float waitBetweenSequence = 0.1f;
    /// Seconds after an enable at which one extra step is shown. [Limit: >= 0]
    float duration = 0;
    /// The next sprite to show.
    int index = 0;

    /// Shows sprite `index` and moves on, wrapping; with no sprites there is nothing to show.
    void Animate();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;
};
