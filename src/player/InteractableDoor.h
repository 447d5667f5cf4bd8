#pragma once

#include "platform/Engine.h"
#include "player/EnvironmentInteractable.h"

namespace Pranklore_5 {

/// A window, cabinet door or other hinged leaf set.
class InteractableDoor : public EnvironmentInteractable {
    PL_COMPONENT(InteractableDoor, EnvironmentInteractable)
    // Field list completed with the opening props.
    PL_FIELDS(ChockeyLocked, trapPlacingPoint)

    /// While set the door ignores the crosshair and does not open.
    bool ChockeyLocked = false;
    /// Where the window lock manager puts a bear trap; optional.
    Ref<GameObject> trapPlacingPoint;
};

}  // namespace Pranklore_5
