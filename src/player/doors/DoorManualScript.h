#pragma once

#include "player/doors/DoorManual.h"

namespace Pranklore_5 {

/// A door the teacher flips on every entry and every exit of its volume, silently and without lists.
class DoorManualScript : public DoorManual {
    PL_COMPONENT(DoorManualScript, DoorManual)

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace Pranklore_5
