#pragma once

#include "platform/ComponentBase.h"

namespace Pranklore_5 {

/// The boarding spot of a window.
class PlankManager : public Behaviour {
    PL_COMPONENT(PlankManager, Behaviour)
    PL_FIELDS(LockParent, ActivePlankCount, isInteractAlready)

    /// Where the boarding goes; an object named "3" asks for the third plank.
    Ref<GameObject> LockParent;
    int ActivePlankCount = 3;
    /// Not read.
    bool isInteractAlready = false;

    /// Counts one plank off; when it was the last, the window's box collider comes on.
    void CheckPlankCount();
};

}  // namespace Pranklore_5
