#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

/// The HUD elements that step tutorials show and make pulse (names spelled as the game spells them).
PL_ENUM(HUDElementsID, NONE = 0, INTERACTION_BTN = 1, DROP_BTN = 2, CROUCH_BTN = 3, JUMP_BTN = 4, INVENTORY_TRAY = 5,
        HINTS_BTN = 6, JOYSTICK = 7, STORE_BUTTON = 8, TOUCH_PAD = 9, ALL_ELEMENTS = 10, REVEAL_HINT = 11,
        CLOSE_HINTS = 12, PAUSE_BTN = 13, ENENRGYBAR = 14, STARPANEL = 15, ENERGYREFILLBUTTON = 16, CROSSHAIR = 17,
        STORE_ENERGY_PACAKGE = 18)

/// The sprites the HUD swaps on its buttons and tray slots.
struct HUDSprites {
    PL_RECORD(HUDSprites, inventoryPrimitiveSprite, crouchStateSprite, standStateSprite, toggleCamSimpleDisableSprite,
              toggleCamSimpleEnableSprite, ptoggleCamSimpleDisableSprite, ptoggleCamSimpleEnableSprite)
    /// An empty tray slot.
    platform::Sprite inventoryPrimitiveSprite;
    platform::Sprite crouchStateSprite, standStateSprite;
    platform::Sprite toggleCamSimpleDisableSprite, toggleCamSimpleEnableSprite;
    /// The camera toggle's pressed faces.
    platform::Sprite ptoggleCamSimpleDisableSprite, ptoggleCamSimpleEnableSprite;
};
