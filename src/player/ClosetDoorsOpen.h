#pragma once

#include "platform/Engine.h"
#include "player/EnvironmentInteractable.h"

namespace Pranklore_5 {

class ChockeyLocked;

/// A closet or fridge with one or more hinged leaves.
class ClosetDoorsOpen : public EnvironmentInteractable {
    PL_COMPONENT(ClosetDoorsOpen, EnvironmentInteractable)
    // Field list completed with the opening props.
    PL_FIELDS(LockOnChockey, ChockeyLocked)

    /// The closet's padlock, placed in the scene and switched off until a level locks the closet.
    Ref<Pranklore_5::ChockeyLocked> LockOnChockey;
    /// Set by the closet lock manager: the closet ignores the crosshair and does not open.
    bool ChockeyLocked = false;
};

}  // namespace Pranklore_5
