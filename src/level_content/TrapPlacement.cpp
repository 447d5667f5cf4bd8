#include "level_content/TrapPlacement.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(TrapPlacement)

void TrapPlacement::MarkBearTrapUsed() {
    isInteractable = false;
    CanDamage = false;
    world().Destroy(&gameObject(), 2.0f);
}

}  // namespace Pranklore_5
