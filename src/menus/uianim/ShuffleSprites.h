#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Image;
}  // namespace platform

/// Every `waitTime` seconds shows one of `sprites` at random, while enabled.
class ShuffleSprites : public Behaviour {
    PL_COMPONENT(ShuffleSprites, Behaviour)
    PL_FIELDS(waitTime, myImage, sprites)

    /// [Limit: > 0]
    float waitTime = 1;
    Ref<platform::Image> myImage;
    std::vector<platform::Sprite> sprites;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Shuffle();
    RoutineHandle shuffle_;
};
