/*
 * Locks the closets named in a list of records, giving each padlock its key dependency and the
 * material of the same colour. Each record passes its checks before anything is changed, so one
 * that fails leaves its closet as it was and the loop goes on.
 */
#include "player/locks/ChockeyLockManager.h"

#include <string>

#include "game_core/level/LevelData.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/doors/ClosetDoorsOpen.h"
#include "player/locks/ChockeyLocked.h"
#include "player/locks/LockManagerSupport.h"

PL_REGISTER(ChockeyLockManager)

using Pranklore_5::ChockeyLocked;
using Pranklore_5::ClosetDoorsOpen;

void ChockeyLockManager::LockChockeys(const std::vector<ChockeyLockInfo>& chockeysToLock) {
    for (const ChockeyLockInfo& info : chockeysToLock) {
        ClosetDoorsOpen* closet = lock_managers::Entry(allChockeys, info.chockeyIndex, "closet");
        if (!closet) continue;
        // One colour indexes both lists, so dependencies and materials must be kept in the same
        // order.
        const auto colour = static_cast<std::size_t>(info.chockeykeyColor);
        if (!lock_managers::HasColour(colour, chockeyLockDependency.size(), chockeyLockMaterials.size(), "closet",
                                      info.chockeyIndex))
            continue;
        ChockeyLocked* padlock = closet->LockOnChockey.get();
        if (!padlock) {
            // A locked closet without its padlock could never be opened again.
            platform::Log::Error("Closet " + closet->gameObject().name() + " has no padlock; its record is skipped");
            continue;
        }
        closet->ChockeyLocked = true;
        padlock->gameObject().SetActive(true);
        // Added to what the padlock already depends on; earlier entries stay.
        padlock->dependencyItems.push_back(chockeyLockDependency[colour]);
        lock_managers::Paint(padlock->transform(), 0, chockeyLockMaterials[colour]);
    }
}
