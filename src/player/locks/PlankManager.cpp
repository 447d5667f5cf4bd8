/*
 * Brings a window's collider back when its last plank is counted off.
 */
#include "player/locks/PlankManager.h"

#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

namespace Pranklore_5 {
PL_REGISTER(PlankManager)

void PlankManager::CheckPlankCount() {
    // Tested before the decrement: from 3, the third call sees 1.
    if (ActivePlankCount == 1)
        if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    --ActivePlankCount;
}

}  // namespace Pranklore_5
