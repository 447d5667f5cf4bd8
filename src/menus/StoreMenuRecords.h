#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

/// The store's open tab or popup.
PL_ENUM(MenuTab, NONE = 0, COINS_MENU = 1, STARS_MENU = 2, ENERGY_MENU = 3, NOT_ENOUGH_COINS_MENU = 4,
        NOT_ENOUGH_STARS_MENU = 5)

/// The normal and pressed faces of a tab button.
struct SpriteHolder {
    PL_RECORD(SpriteHolder, normalState, pressedState)
    platform::Sprite normalState;
    platform::Sprite pressedState;
};
