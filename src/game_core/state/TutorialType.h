#pragma once

#include "platform/core/Enum.h"

namespace Pranklore_5 {

/// The step tutorials. Each name is also the preference key of that step's done-flag, so the
/// names (misspellings included) must not change.
PL_ENUM(TutorialType,
    NONE = 0,
    MOVEMENT_TUTORIAL = 1,
    LOOK_CAMERA_TUTORIAL = 2,
    INTERACT_OPEN_DOOR_TUTORIAL = 3,
    CUPBOARD_TUTORIAL = 4,
    COLLECT_ITEM_TUTORIAL = 5,
    PLACE_ITEM_TUTORIAL = 6,
    FOOTSTEP_TUTORIAL = 7,
    COVER_ITEM_TUTORIAL = 8,
    ENERGY_TUTORIAL = 9,
    STORE_TUTORIAL = 10,
    ITEM_EQUIP_TUTORIAL = 11,
    ITEM_PURCHASE_TUTORIAL = 12,
    DOOR_LOCK_TUTORIAL = 13,
    USE_ITEM_TUTORIIAL = 14,
    STAR_LEVEL = 15,
    STAR_COLLECT_TUTORIAL = 16,
    HINT_TUTORIAL = 17,
    REVEAL_HINT_TUTORIAL = 18,
    USE_HINT_TUTORIAL = 19,
    CLOSE_HINT_TUTORIAL = 20)

}  // namespace Pranklore_5
