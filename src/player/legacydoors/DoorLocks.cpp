/*
 * Draws a count once at start, then activates that many padlocks picked at random.
 */
#include "player/legacydoors/DoorLocks.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(DoorLocks)

void DoorLocks::Start() {
    const int count = std::min(Random::Range(minlockedDoor, maxlockedDoor), static_cast<int>(doorLocks.size()));
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(doorLocks.size())));
        if (doorLocks[pick]) doorLocks[pick]->SetActive(true);
        // Removing the pick keeps it from being drawn twice; an unset entry still uses up one
        // turn.
        doorLocks.erase(doorLocks.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}
