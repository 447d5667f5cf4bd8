#pragma once

#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

namespace platform {

/// The faces a selectable shows in its states, beside its image's own sprite.
struct SpriteState {
    PL_RECORD(SpriteState, pressedSprite, disabledSprite)
    Sprite pressedSprite;
    Sprite disabledSprite;
};

}  // namespace platform
